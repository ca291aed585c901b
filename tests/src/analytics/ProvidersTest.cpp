/*
 * Sends events through the real providers and SDK classes and checks the lines they write to each
 * service's log. MetricsServiceManager is reached from the game-events manager;
 * AdsTargetingAnalyticsManager fans its static LOG_EVENT calls out to the social, back-end and
 * attribution providers. StartAdsTargeting sets up that second path and keeps the back-end's
 * permission callback in pendingCheck, so a test decides when the answer comes and what it is. Log
 * files are read only after a flush, through Read or Names.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <thread>

#include "AnalyticsFixture.h"
#include "sdk/analytics/AnalyticsBackendSdk.h"
#include "sdk/analytics/AttributionSdk.h"
#include "sdk/analytics/MetricsSdk.h"
#include "sdk/analytics/SocialSdk.h"
#include "sdk/core/EventLog.h"
#include "src/analytics/AttributionController.h"
#include "src/analytics/SocialAnalyticsProvider.h"
#include "src/analytics/adstargeting/AdsTargetingAnalyticsManager.h"
#include "src/analytics/adstargeting/AnalyticsBackendManager.h"
#include "src/analytics/gameevents/MetricsServiceManager.h"
#include "tests/support/LogCapture.h"

namespace analytics_test {
namespace {

using namespace quorvane::analytics;
using adstargeting::AdsTargetingAnalyticsManager;
using adstargeting::AnalyticsBackendManager;
using gameevents::MetricsServiceManager;
using json = nlohmann::json;

// The four service logs of one data folder, and what each holds.
class ProvidersTest : public AnalyticsFixture {
protected:
    // The logs are declared before the SDKs because members are built in this order and each SDK
    // is given its log.
    sdk::EventLog metricsLog{dir.Path(), "metrics", clock};
    sdk::EventLog socialLog{dir.Path(), "social", clock};
    sdk::EventLog backendLog{dir.Path(), "analytics", clock};
    sdk::EventLog attributionLog{dir.Path(), "attribution", clock};
    sdk::MetricsSdk metrics{metricsLog};
    sdk::SocialSdk social{socialLog};
    sdk::AnalyticsBackendSdk backend{backendLog};
    sdk::AttributionSdk attribution{attributionLog};
    std::function<void(bool)> pendingCheck;  // the back-end's answer, given when the test says

    void SetUp() override {
        AnalyticsFixture::SetUp();
        AdsTargetingAnalyticsManager::ResetForTests();
        AttributionController::ResetForTests();
    }
    void TearDown() override {
        // The managers in the runtime use the SDK members and the static state, so the runtime
        // goes before the resets.
        rt.reset();
        AdsTargetingAnalyticsManager::ResetForTests();
        AttributionController::ResetForTests();
        AnalyticsFixture::TearDown();
    }
    // Flushes the log and parses one JSON object per line. If the file can't be opened the result
    // is an empty list, which is what the tests for silence compare with.
    static std::vector<json> Read(sdk::EventLog& log) {
        log.Flush();
        std::vector<json> events;
        std::ifstream in(log.Path());
        for (std::string line; std::getline(in, line);) {
            events.push_back(json::parse(line));
        }
        return events;
    }
    static std::vector<std::string> Names(sdk::EventLog& log) {
        std::vector<std::string> names;
        for (const auto& e : Read(log)) {
            names.push_back(e["event"]);
        }
        return names;
    }
    // Starts attribution first, then the fan-out manager, and runs one frame. The back-end's
    // permission stays unanswered, and the social SDK is left as the test set it, started or not.
    AdsTargetingAnalyticsManager& StartAdsTargeting() {
        auto& attributionNode = rt->CreateNode("AttributionController");
        auto& controller = attributionNode.AddBehaviour<AttributionController>();
        controller.SetupDI(&attribution, {.devKey = "k3yK3yk3yK3yk3yK3yk3yK", .appId = "app"});
        rt->Tasks().Start(controller.InitService({}));
        auto& node = rt->CreateNode("AdsTargetingAnalyticsManager");
        auto& targeting = node.AddBehaviour<AdsTargetingAnalyticsManager>();
        // The check only stores the callback. Until a test calls pendingCheck, the back-end
        // provider is left waiting.
        targeting.SetupDI({.social = &social,
                           .backend = &backend,
                           .checkCanUseBackend = [this](auto answer) { pendingCheck = answer; }});
        rt->Tasks().Start(targeting.InitService({}));
        Frames(1);
        return targeting;
    }
};

TEST_F(ProvidersTest, MetricsGetsMergedMapsAndSendsItsBufferAfterTheEventsThatMatter) {
    auto& node = rt->CreateNode("MetricsServiceManager");
    auto& metricsManager = node.AddBehaviour<MetricsServiceManager>();
    metricsManager.SetupDI(&metrics);
    // Replaces the recording provider, so events from the static builders now reach the metrics
    // SDK.
    manager->SetupDI({&metricsManager});
    // Sent before the service turn: nothing is written yet, but the event is kept and comes out
    // later, right after the activation line.
    metricsManager.SendEvent(gameevents::GameEventsNames::popup_show, {{"type", "gdpr"}}, {});
    EXPECT_TRUE(Read(metricsLog).empty());  // not started before its service turn
    rt->Tasks().Start(metricsManager.InitService({}));
    InitManager();
    // Both maps carry ab_group_main with different values. They are merged into one, and the
    // event's own parameter wins over the additional one.
    metricsManager.SendEvent(gameevents::GameEventsNames::settings,
                             {{"type", "music"}, {"ab_group_main", "mine"}},
                             {{"ab_group_main", "theirs"}, {"extra", 1}});
    EXPECT_EQ(Names(metricsLog), (std::vector<std::string>{"sdk_activate"}));  // still buffered
    // A level finish makes the SDK send its buffer, so the file now holds activation, popup,
    // setting and finish in the order they were raised.
    gameevents::GameEventsAnalyticsManager::SendEvent__level_finish({.level_number = 3});
    auto events = Read(metricsLog);
    ASSERT_EQ(events.size(), 4u);
    EXPECT_EQ(events[1]["event"], "popup_show");
    EXPECT_EQ(events[2]["params"],
              (json{{"type", "music"}, {"ab_group_main", "mine"}, {"extra", 1}}));
    EXPECT_EQ(events[3]["event"], "level_finish");
    EXPECT_EQ(events[3]["params"]["level_number"], 3);
}

TEST_F(ProvidersTest, SocialRevenueIsRaisedToACentAndEventsWaitForTheSdk) {
    StartAdsTargeting();
    // An amount above zero but below a cent becomes 0.01, so 0.004 is raised. Zero stays zero and
    // 0.02 passes unchanged.
    for (double revenue : {0.004, 0.0, 0.02}) {
        AdsTargetingAnalyticsManager::LOG_EVENT_AD_REVENUE(revenue, "USD", "unit", "NetA", "DE");
    }
    AdsTargetingAnalyticsManager::LOG_EVENT_ADS_VIEW(1);
    Frames(2);
    auto events = Read(socialLog);
    ASSERT_EQ(events.size(), 3u);  // the SDK had not started: the view waits, revenue does not
    EXPECT_FLOAT_EQ(events[0]["params"]["amount"].get<float>(), 0.01f);
    EXPECT_FLOAT_EQ(events[1]["params"]["amount"].get<float>(), 0.f);
    EXPECT_FLOAT_EQ(events[2]["params"]["amount"].get<float>(), 0.02f);
    EXPECT_EQ(events[0]["params"]["currency"], "USD");
    EXPECT_EQ(
        events[0]["params"]["parameters"],
        (json{{"fb_num_items", 1}, {"fb_content_type", "ad_revenue"}, {"fb_content_id", "NetA"}}));
}

TEST_F(ProvidersTest, AnInitialisedSocialSdkGetsViewsWithCountAndMilestonesWithValueToSum) {
    // Starting the SDK writes its own line first, so the events under test begin at index 1.
    social.Initialize();
    StartAdsTargeting();
    AdsTargetingAnalyticsManager::LOG_EVENT_ADS_VIEW(20);
    AdsTargetingAnalyticsManager::LOG_EVENT_ADS_VIEWS_COUNT_20();
    Frames(1);
    auto events = Read(socialLog);
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[1]["event"], "custom_ad_view");
    // A view carries its count inside a nested parameters object, while the milestone has just a
    // value to sum of 1.
    EXPECT_EQ(events[1]["params"], (json{{"parameters", {{"count", 20}}}}));
    EXPECT_EQ(events[2]["event"], "custom_ads_views_count_20");
    EXPECT_EQ(events[2]["params"], (json{{"value_to_sum", 1.0}}));
}

TEST_F(ProvidersTest, AdmobRevenueReachesAttributionInUnitsAndNoPayloadIsLogged) {
    test_support::LogCapture log;
    StartAdsTargeting();
    struct Row {
        const char* network;
        double sent;
        double reported;
    };
    // A network counts as AdMob when its name contains that word in upper or lower case, with
    // spaces or other text around it. Its amounts arrive in millionths, so 2500000 becomes 2.5 and
    // 1000 becomes 0.001. Other networks are passed on as they are.
    const Row rows[] = {{" AdMob ", 2'500'000.0, 2.5},
                        {"googleADMOB-bidding", 1'000.0, 0.001},
                        {"OtherNet", 0.3, 0.3}};
    for (const auto& row : rows) {
        AdsTargetingAnalyticsManager::LOG_EVENT_AD_REVENUE(row.sent, "USD", "u", row.network, "");
    }
    std::vector<json> revenue;
    for (const auto& e : Read(attributionLog)) {
        // The log also holds the SDK's own lines, so only the revenue entries are picked out.
        if (e["event"] == "ad_revenue") {
            revenue.push_back(e["params"]);
        }
    }
    ASSERT_EQ(revenue.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_DOUBLE_EQ(revenue[i]["revenue"].get<double>(), rows[i].reported) << rows[i].network;
        EXPECT_EQ(revenue[i]["additional"], (json{{"af_quantity", "1"}}));
        // The name is reported exactly as it came, spaces included; the loose matching only
        // decides the amount.
        EXPECT_EQ(revenue[i]["network"], rows[i].network);
    }
    EXPECT_TRUE(log.Contains("[AttributionController] onConversionDataSuccess: success"));
    EXPECT_FALSE(log.Contains("Organic"));  // the conversion payload itself
    for (const auto& e : Read(attributionLog)) {
        EXPECT_EQ(e.dump().find("k3yK3y"), std::string::npos);  // the key is never written
    }
}

TEST_F(ProvidersTest, BackendEventsWaitForItsAnswerAndAreDroppedWhenItIsNo) {
    StartAdsTargeting();
    // The view and the milestone are held until the answer comes. The revenue of 0.5 is not, so
    // the purchase found at the end is the later one of 0.25.
    AdsTargetingAnalyticsManager::LOG_EVENT_ADS_VIEW(5);
    AdsTargetingAnalyticsManager::LOG_EVENT_ADS_VIEWS_COUNT_5();
    AdsTargetingAnalyticsManager::LOG_EVENT_AD_REVENUE(0.5, "USD", "u", "n", "");  // dropped
    Frames(2);
    EXPECT_TRUE(Read(backendLog).empty());
    ASSERT_TRUE(pendingCheck);
    // A yes first turns collection on, which writes sdk_collection, and then the two held events
    // follow in their order.
    pendingCheck(true);
    AdsTargetingAnalyticsManager::LOG_EVENT_AD_REVENUE(0.25, "EUR", "u", "n", "");
    Frames(1);
    auto events = Read(backendLog);
    ASSERT_EQ(events.size(), 4u);
    EXPECT_EQ(events[0]["event"], "sdk_collection");
    EXPECT_EQ(events[1]["event"], "custom_ad_view");
    EXPECT_EQ(events[1]["params"], (json{{"count", 5}}));
    EXPECT_EQ(events[2]["event"], "custom_ads_views_count_5");
    EXPECT_EQ(events[3]["event"], "purchase");
    EXPECT_EQ(events[3]["params"], (json{{"value", 0.25}, {"currency", "EUR"}}));
}

TEST_F(ProvidersTest, ABackendThatMayNotBeUsedNeverLogs) {
    StartAdsTargeting();
    AdsTargetingAnalyticsManager::LOG_EVENT_ADS_VIEW(1);
    // A no discards the view already held. Even the line for switching collection on must be
    // missing.
    pendingCheck(false);
    Frames(3);
    EXPECT_TRUE(Read(backendLog).empty());
}

TEST_F(ProvidersTest, BackendValuesOfUnsupportedKindsAreDroppedWithoutALogLine) {
    backend.SetAnalyticsCollectionEnabled(true);
    test_support::LogCapture log;
    // Null and boolean values have no matching kind in the back-end, so these two are dropped and
    // leave no log line either.
    AnalyticsBackendEvent("a", "v", json()).Log(backend);
    AnalyticsBackendEvent("b", "v", json(true)).Log(backend);
    // Five billion doesn't fit in 32 bits, so it shows that integers travel at 64 bits.
    AnalyticsBackendEvent("c", "v", json(5'000'000'000LL)).Log(backend);
    AnalyticsBackendEvent("d", "v", json("text")).Log(backend);
    auto events = Read(backendLog);
    ASSERT_EQ(events.size(), 3u);  // the collection switch, then c and d
    EXPECT_EQ(events[1]["params"]["v"], 5'000'000'000LL);
    EXPECT_EQ(events[2]["params"]["v"], "text");
    EXPECT_FALSE(log.Contains("] a"));
    EXPECT_FALSE(log.Contains("] b"));
}

TEST_F(ProvidersTest, RevenueFromAnAdThreadIsFannedOutOnTheMainThreadInOrder) {
    social.Initialize();
    StartAdsTargeting();
    std::thread sdkThread([] {
        AdsTargetingAnalyticsManager::LOG_EVENT_AD_REVENUE(0.5, "USD", "u", "OtherNet", "");
    });
    // The join makes sure the revenue is queued before the main thread raises its view, so the
    // order checked below doesn't depend on timing.
    sdkThread.join();
    EXPECT_EQ(Names(socialLog), (std::vector<std::string>{"sdk_initialize"}));  // only queued
    AdsTargetingAnalyticsManager::LOG_EVENT_ADS_VIEW(3);  // main thread: after what was queued
    Frames(1);
    EXPECT_EQ(Names(socialLog),
              (std::vector<std::string>{"sdk_initialize", "purchase", "custom_ad_view"}));
}

TEST_F(ProvidersTest, FanOutWithoutAManagerDoesNothing) {
    // Raised before any manager exists. These calls must neither crash nor be remembered for the
    // manager started next.
    AdsTargetingAnalyticsManager::LOG_EVENT_AD_REVENUE(1.0, "USD", "u", "n", "");
    AdsTargetingAnalyticsManager::LOG_EVENT_ADS_VIEW(1);
    auto& targeting = StartAdsTargeting();
    // Social, back-end and attribution, one provider for each.
    EXPECT_EQ(targeting.Providers().size(), 3u);
    Frames(2);
    for (auto* log : {&socialLog, &attributionLog}) {
        for (const auto& e : Read(*log)) {
            // Only the SDKs' own start lines may be there; an ad event would mean that one of the
            // early calls had been kept.
            EXPECT_TRUE(e["event"].get<std::string>().starts_with("sdk_")) << e.dump();
        }
    }
}

}  // namespace
}  // namespace analytics_test

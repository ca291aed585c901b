/*
 * Checks the milestone events sent for ad targeting: levels completed, and time passed since the
 * first run. StartCustom puts the handler manager on a node with two recording senders, and both
 * write tagged names into one list, so a test sees what was sent, by whom and in what order.
 * Whether a player is followed depends on the stored values a test plants before StartCustom. Time
 * moves only through Seconds, which steps whole frames.
 */
#include <gtest/gtest.h>

#include "AnalyticsFixture.h"
#include "src/analytics/AttributionController.h"
#include "src/analytics/adstargeting/custom/AttributionCustomEventSender.h"
#include "src/analytics/adstargeting/custom/CustomEventsHandlerManager.h"

namespace analytics_test {
namespace {

using namespace quorvane::analytics::adstargeting::custom;
using quorvane::analytics::AttributionController;

// Writes each name as tag:name, so the entries of two senders stay apart in one shared list.
class RecordingSender final : public ICustomEventSender {
public:
    explicit RecordingSender(std::vector<std::string>& sent, std::string tag)
        : sent_(sent), tag_(std::move(tag)) {}
    // Completes at once, so the manager never has to wait for this sender.
    void Init(std::function<void()> complete) override { complete(); }

protected:
    void SendEvent(std::string_view name) override {
        sent_.push_back(tag_ + ":" + std::string(name));
    }

private:
    // Refers to the fixture's list, which therefore keeps its entries after the manager and its
    // senders are gone.
    std::vector<std::string>& sent_;
    std::string tag_;
};

class CustomEventsHandlerManagerTest : public AnalyticsFixture {
protected:
    std::vector<std::string> sent;
    CustomEventsHandlerManager* custom = nullptr;

    void TearDown() override {
        rt.reset();
        AttributionController::ResetForTests();
        AnalyticsFixture::TearDown();
    }
    void StartCustom() {
        auto& node = rt->CreateNode("CustomEventsHandlerManager");
        custom = &node.AddBehaviour<CustomEventsHandlerManager>();
        // The manager gets a factory, not the senders themselves. The order built here, backend
        // then attribution, is the order seen in the expected lists.
        custom->SetupDI([this] {
            std::vector<std::unique_ptr<ICustomEventSender>> senders;
            senders.push_back(std::make_unique<RecordingSender>(sent, "backend"));
            senders.push_back(std::make_unique<RecordingSender>(sent, "attribution"));
            return senders;
        });
        rt->Tasks().Start(custom->InitService({}));
        Frames(1);
    }
    // Sixty frames a second, with part frames cut off: 4.9 s is 294 frames.
    void Seconds(double s) { Frames(static_cast<int>(s * 60.0)); }
    // A stored app version is what makes a run count as a later one, so it must be set before
    // StartCustom.
    void MarkNotFirstRun() { store->SetString("quorvane_tessary_app_ver", "1.0.0").value(); }
};

TEST_F(CustomEventsHandlerManagerTest, AFirstRunIsFollowedAndLevelSixSendsThroughEverySender) {
    StartCustom();
    EXPECT_TRUE(custom->Followed());
    EXPECT_EQ(store->GetInt(CustomEventsHandlerManager::SAVEDATA_NEED_COLLECT), 1);
    // The start date is taken when the service turn starts. StartCustom then runs one frame, so
    // the clock is already 1/60 s past it.
    EXPECT_EQ(store->GetString(CustomEventsHandlerManager::SAVEDATA_START_DATE),
              clock.UtcNow().AddSeconds(-1.0 / 60.0).ToTicksString());
    // Names run one level behind, since reaching level 6 means level 5 is complete; likewise 81
    // gives complete_level_80. Level 50 adds nothing to the list.
    for (int level : {6, 7, 12, 50, 11, 81}) {
        GlobalGameData::SetLevel(level);
    }
    EXPECT_EQ(sent, (std::vector<std::string>{
                        "backend:complete_level_5", "attribution:complete_level_5",
                        "backend:complete_level_10", "attribution:complete_level_10",
                        "backend:complete_level_80", "attribution:complete_level_80"}));
}

TEST_F(CustomEventsHandlerManagerTest, APlayerWhoseFirstRunWasNotFollowedIsNeverFollowed) {
    MarkNotFirstRun();
    StartCustom();
    EXPECT_FALSE(custom->Followed());
    // Level 6 and 30 s of checks give a followed player something to send; here both must stay
    // silent.
    GlobalGameData::SetLevel(6);
    Seconds(30);
    EXPECT_TRUE(sent.empty());
    EXPECT_FALSE(store->HasKey(CustomEventsHandlerManager::SAVEDATA_NEED_COLLECT));
}

TEST_F(CustomEventsHandlerManagerTest, ElapsedTimeMilestonesGoOneACheckAndOnlyOnceEach) {
    MarkNotFirstRun();
    // The stored flag alone keeps a player followed on a later run. With a start date 3000 s back,
    // the 1200 s and 2100 s milestones are already due and 3300 s is not.
    store->SetInt(CustomEventsHandlerManager::SAVEDATA_NEED_COLLECT, 1).value();
    store
        ->SetString(CustomEventsHandlerManager::SAVEDATA_START_DATE,
                    clock.UtcNow().AddSeconds(-3000.0).ToTicksString())
        .value();
    StartCustom();
    // Checks come every five seconds. With the frame from StartCustom this makes 295 frames, just
    // short of 300; the next 12 frames cross it.
    Seconds(4.9);
    EXPECT_TRUE(sent.empty());
    Seconds(0.2);
    EXPECT_EQ(sent,
              (std::vector<std::string>{"backend:playtime_1200", "attribution:playtime_1200"}));
    // The second check sends 2100, although it was due at the first one too: one check sends one
    // milestone, and each adds two entries, one per sender.
    Seconds(5);
    EXPECT_EQ(sent.size(), 4u);
    EXPECT_EQ(sent[2], "backend:playtime_2100");
    EXPECT_EQ(store->GetInt(CustomEventsHandlerManager::SAVEDATA_PLAYTIME_2100), 1);
    Seconds(200);  // 3000 s + 210 s: not yet 3300 s
    EXPECT_EQ(sent.size(), 4u);
    // About 310 s have now been played, so the elapsed time is near 3310 s and the last milestone
    // goes out.
    Seconds(100);
    EXPECT_EQ(sent.size(), 6u);
    EXPECT_EQ(sent[4], "backend:playtime_3300");

    // This list belongs to the fixture, and RestartProcess clears only provider.sent.
    sent.clear();
    RestartProcess();  // a later run: every flag is stored
    MarkNotFirstRun();
    StartCustom();
    Seconds(20);
    EXPECT_TRUE(sent.empty());
}

TEST_F(CustomEventsHandlerManagerTest, AMissingStartDateCountsFromTwoDaysAgo) {
    MarkNotFirstRun();
    store->SetInt(CustomEventsHandlerManager::SAVEDATA_NEED_COLLECT, 1).value();
    StartCustom();
    // Two days are 172800 s, past all three milestones, but at one per check it takes the checks
    // at 5, 10 and 15 s to send them.
    Seconds(15.1);
    EXPECT_EQ(sent,
              (std::vector<std::string>{"backend:playtime_1200", "attribution:playtime_1200",
                                        "backend:playtime_2100", "attribution:playtime_2100",
                                        "backend:playtime_3300", "attribution:playtime_3300"}));
}

TEST_F(CustomEventsHandlerManagerTest, TheAttributionSenderWaitsForItsSdkToStart) {
    bool done = false;
    AttributionCustomEventSender sender(nullptr);
    sender.Init([&] { done = true; });
    EXPECT_FALSE(done);
    // Raising the event stands for the SDK's start. It must both complete the waiting Init and end
    // the sender's subscription, as the last check shows.
    AttributionController::OnInitEvent().Raise(true);
    EXPECT_TRUE(done);
    EXPECT_FALSE(AttributionController::OnInitEvent().Contains(&sender));
}

}  // namespace
}  // namespace analytics_test

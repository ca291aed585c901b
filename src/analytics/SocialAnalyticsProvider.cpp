/*
 * Queues app events for the social SDK and drains them in Update. The milestone methods append a
 * name with a sum of 1, the ad-view method a name with a count parameter, and Update turns either
 * shape into the SDK's optional arguments. Ad revenue skips the queue and goes through
 * SocialAdRevenueLogger. SetupDI has to come before Init, which reads the SDK pointer to decide
 * whether Update may send.
 */
#include "src/analytics/SocialAnalyticsProvider.h"

#include <optional>

#include "engine/core/Log.h"
#include "src/analytics/SocialAdRevenueLogger.h"

namespace quorvane::analytics {

// With a null SDK inited becomes false, and Update then leaves the events in the queue.
void SocialAnalyticsProvider::Init() {
    inited = mSdk && mSdk->IsInitialized();
}

void SocialAnalyticsProvider::LOG_EVENT_TUTORIAL_END() {
    Counted("custom_tutorial_end");
}
void SocialAnalyticsProvider::LOG_EVENT_ADS_VIEWS_COUNT_1() {
    Counted("custom_ads_views_count_1");
}
void SocialAnalyticsProvider::LOG_EVENT_ADS_VIEWS_COUNT_5() {
    Counted("custom_ads_views_count_5");
}
void SocialAnalyticsProvider::LOG_EVENT_ADS_VIEWS_COUNT_10() {
    Counted("custom_ads_views_count_10");
}
void SocialAnalyticsProvider::LOG_EVENT_ADS_VIEWS_COUNT_20() {
    Counted("custom_ads_views_count_20");
}
void SocialAnalyticsProvider::LOG_EVENT_ADS_VIEWS_COUNT_40() {
    Counted("custom_ads_views_count_40");
}
// The count travels as a parameter; the sum of 0 makes Update leave the sum out.
void SocialAnalyticsProvider::LOG_EVENT_ADS_VIEW(std::int32_t cnt) {
    queueEvents.emplace_back("custom_ad_view", "count", nlohmann::json(cnt), 0.f);
}
void SocialAnalyticsProvider::LOG_EVENT_LEVEL_COMPLETED_5() {
    Counted("custom_level_completed_5");
}
void SocialAnalyticsProvider::LOG_EVENT_LEVEL_COMPLETED_10() {
    Counted("custom_level_completed_10");
}
void SocialAnalyticsProvider::LOG_EVENT_LEVEL_COMPLETED_20() {
    Counted("custom_level_completed_20");
}
void SocialAnalyticsProvider::LOG_EVENT_LEVEL_COMPLETED_40() {
    Counted("custom_level_completed_40");
}

void SocialAnalyticsProvider::LOG_EVENT_AD_REVENUE(double revenue, const std::string& /*currency*/,
                                                   const std::string& adUnitIdentifier,
                                                   const std::string& networkName,
                                                   const std::string& countryCode) {
    // Does not look at inited; only a null SDK drops the revenue.
    if (mSdk) {
        SocialAdRevenueLogger::LogAdRevenue(*mSdk, adUnitIdentifier, networkName, revenue,
                                            countryCode);
    }
}

void SocialAnalyticsProvider::Update() {
    if (!inited || !mSdk) {
        return;
    }
    while (!queueEvents.empty()) {
        SocialEvent e = std::move(queueEvents.front());
        queueEvents.pop_front();
        std::optional<nlohmann::json> parameters;
        // Events built from a name and a sum have an empty paramName and go out without
        // parameters.
        if (!e.paramName.empty()) {
            parameters = nlohmann::json{{e.paramName, e.paramValue}};
        }
        std::optional<float> sum;
        if (e.valueToSum > 0.f) {
            sum = e.valueToSum;
        }
        mSdk->LogAppEvent(e.eventName, sum, parameters);
        engine::Log::Info("[SocialAnalyticsProvider] {} param:{} sum:{}", e.eventName, e.paramName,
                          e.valueToSum);
    }
}

}  // namespace quorvane::analytics

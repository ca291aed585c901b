#pragma once
// An ad-targeting analytics service: ad views, view-count milestones and ad
// revenue, fanned out by the ad-targeting manager. Called on the main thread.

#include <cstdint>
#include <string>

namespace quorvane::analytics {

class IAnlyticsProvider {
public:
    virtual ~IAnlyticsProvider() = default;
    virtual void Init() = 0;
    virtual void LOG_EVENT_TUTORIAL_END() = 0;
    virtual void LOG_EVENT_ADS_VIEWS_COUNT_1() = 0;
    virtual void LOG_EVENT_ADS_VIEWS_COUNT_5() = 0;
    virtual void LOG_EVENT_ADS_VIEWS_COUNT_10() = 0;
    virtual void LOG_EVENT_ADS_VIEWS_COUNT_20() = 0;
    virtual void LOG_EVENT_ADS_VIEWS_COUNT_40() = 0;
    // cnt: ads watched so far.
    virtual void LOG_EVENT_ADS_VIEW(std::int32_t cnt) = 0;
    virtual void LOG_EVENT_LEVEL_COMPLETED_5() = 0;
    virtual void LOG_EVENT_LEVEL_COMPLETED_10() = 0;
    virtual void LOG_EVENT_LEVEL_COMPLETED_20() = 0;
    virtual void LOG_EVENT_LEVEL_COMPLETED_40() = 0;
    virtual void LOG_EVENT_AD_REVENUE(double revenue, const std::string& currencyCode,
                                      const std::string& adUnitIdentifier,
                                      const std::string& networkName,
                                      const std::string& countryCode) = 0;
};

}  // namespace quorvane::analytics

/*
 * Declares one object that answers both event interfaces of the ad layer, so that code raising ad
 * events depends on the interfaces alone. It fits both the events and the targeting pointer of
 * AdsManagerDeps.
 */
#pragma once
// The ad layer's events handed to the game events and the ad-targeting events.

#include "src/ads/IAdsGameEvents.h"

namespace quorvane::ads {

// Has no fields, so one instance can fill both pointers. They are plain pointers that AdsManager
// does not delete, so the instance must outlive their use.
class AdsAnalyticsBridge final : public IAdsGameEvents, public IAdsTargetingEvents {
public:
    void SendEvent__video_ads_available(AdTypes adType, PlacementId placement,
                                        VideoAdsAvailableResultTypes result,
                                        const std::string& networkName,
                                        const std::string& creativeId, bool connection) override;
    void SendEvent__video_ads_started(AdTypes adType, PlacementId placement,
                                      const std::string& networkName, const std::string& creativeId,
                                      bool connection) override;
    void SendEvent__video_ads_watch(const VideoAdsWatchParams& p) override;
    // AdsManager calls this one when the application loses focus during a show, with the result
    // set to Canceled.
    void SendEventLate__video_ads_watch(const VideoAdsWatchParams& p) override;
    void SendEvent__ads_error(AdsError_AdType adsType, AdsError_Type errorType, int errorCode,
                              const std::string& errorCodeDescr, const std::string& errorMsg,
                              const std::string& networkName) override;
    void SendEvent__remove_ads_popup_show(int adsWatched, PopupShowStatus status) override;
    void LOG_EVENT_ADS_VIEW(int cnt) override;
    void LOG_EVENT_ADS_VIEWS_COUNT_5() override;
    void LOG_EVENT_ADS_VIEWS_COUNT_10() override;
    void LOG_EVENT_ADS_VIEWS_COUNT_20() override;
    void LOG_EVENT_ADS_VIEWS_COUNT_40() override;
    void LOG_EVENT_AD_REVENUE(double revenue, const std::string& currencyCode,
                              const std::string& adUnitIdentifier, const std::string& networkName,
                              const std::string& countryCode) override;
};

}  // namespace quorvane::ads

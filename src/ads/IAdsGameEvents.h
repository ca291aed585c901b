#pragma once
// The game events the ad layer sends (their builders belong to the analytics).

#include <string>

#include "src/ads/AdsTypes.h"

namespace quorvane::ads {

// The values the game events carry (the same numbers as the analytics' own enums).
enum class VideoAdsAvailableResultTypes {
    success = 0,
    not_available = 1,
    no_internet = 2,
    min_interval_interstitital = 3,
    min_interval_rewarded = 4,
    game_design = 5,
};
enum class AdsError_AdType { Banner = 0, Interstitial = 1, Rewarded = 2 };
enum class AdsError_Type { LoadError = 0, ShowError = 1 };
enum class PopupShowStatus { show = 0, close = 1, accept = 2, autoshow = 3 };

struct VideoAdsWatchParams {
    AdTypes adType = AdTypes::Interstitial;
    PlacementId placement = PlacementId::banner;
    int levelNumber = 0;
    int levelLoop = 0;
    std::string levelName;
    int playedLevelsCount = 0;
    int levelDiff = 0;
    AdShowResTypes result = AdShowResTypes::Canceled;
    std::string networkName;
    std::string creativeId;
    bool connection = true;
};

class IAdsGameEvents {
public:
    virtual ~IAdsGameEvents() = default;
    virtual void SendEvent__video_ads_available(AdTypes adType, PlacementId placement,
                                                VideoAdsAvailableResultTypes result,
                                                const std::string& networkName,
                                                const std::string& creativeId, bool connection) = 0;
    // The result sent is always "start".
    virtual void SendEvent__video_ads_started(AdTypes adType, PlacementId placement,
                                              const std::string& networkName,
                                              const std::string& creativeId, bool connection) = 0;
    virtual void SendEvent__video_ads_watch(const VideoAdsWatchParams& p) = 0;
    // Stored and sent at the next start unless a video_ads_watch is sent first.
    virtual void SendEventLate__video_ads_watch(const VideoAdsWatchParams& p) = 0;
    virtual void SendEvent__ads_error(AdsError_AdType adsType, AdsError_Type errorType,
                                      int errorCode, const std::string& errorCodeDescr,
                                      const std::string& errorMsg,
                                      const std::string& networkName) = 0;
    virtual void SendEvent__remove_ads_popup_show(int adsWatched, PopupShowStatus status) = 0;
};

// The ad-targeting events of ad views and revenue.
class IAdsTargetingEvents {
public:
    virtual ~IAdsTargetingEvents() = default;
    virtual void LOG_EVENT_ADS_VIEW(int cnt) = 0;
    virtual void LOG_EVENT_ADS_VIEWS_COUNT_5() = 0;
    virtual void LOG_EVENT_ADS_VIEWS_COUNT_10() = 0;
    virtual void LOG_EVENT_ADS_VIEWS_COUNT_20() = 0;
    virtual void LOG_EVENT_ADS_VIEWS_COUNT_40() = 0;
    virtual void LOG_EVENT_AD_REVENUE(double revenue, const std::string& currencyCode,
                                      const std::string& adUnitIdentifier,
                                      const std::string& networkName,
                                      const std::string& countryCode) = 0;
};

}  // namespace quorvane::ads

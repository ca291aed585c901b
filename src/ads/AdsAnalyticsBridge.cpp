/*
 * Passes each ad event on to a static method of the same name, on the game events manager for the
 * SendEvent calls and on the ad-targeting manager for the LOG_EVENT calls. Ad type, placement and
 * watch result travel as names, while the other enums are cast by number, which the compile-time
 * checks at the top guard. Nothing is stored, filtered or counted here, so timing and order are
 * the caller's business.
 */
#include "src/ads/AdsAnalyticsBridge.h"

#include "src/ads/AdsTypeNames.h"
#include "src/analytics/adstargeting/AdsTargetingAnalyticsManager.h"
#include "src/analytics/gameevents/GameEventsAnalyticsManager.h"

namespace quorvane::ads {

using analytics::adstargeting::AdsTargetingAnalyticsManager;
using analytics::gameevents::GameEventsAnalyticsManager;
namespace ge = analytics::gameevents;

namespace {

// Same numbers on both sides, so the values pass through unchanged.
static_assert(static_cast<int>(ge::VideoAdsAvailableResultTypes::game_design) ==
              static_cast<int>(VideoAdsAvailableResultTypes::game_design));
// The conversion goes by number, not by name, so an enumerator inserted or renumbered in one of
// the two enums must be matched in the other, or events would carry the wrong result.
static_assert(static_cast<int>(ge::VideoAdsAvailableResultTypes::min_interval_rewarded) ==
              static_cast<int>(VideoAdsAvailableResultTypes::min_interval_rewarded));
static_assert(static_cast<int>(ge::AdsError_AdType::Rewarded) ==
              static_cast<int>(AdsError_AdType::Rewarded));
static_assert(static_cast<int>(ge::AdsError_Type::ShowError) ==
              static_cast<int>(AdsError_Type::ShowError));
static_assert(static_cast<int>(ge::PopupShowStatus::autoshow) ==
              static_cast<int>(PopupShowStatus::autoshow));
static_assert(static_cast<int>(ge::PopupShowStatus::close) ==
              static_cast<int>(PopupShowStatus::close));

// Yields the To value with the same number as v. No range check is made, so use it just for pairs
// of enums that are numbered alike.
template <typename To, typename From>
To As(From v) {
    return static_cast<To>(static_cast<int>(v));
}

}  // namespace

void AdsAnalyticsBridge::SendEvent__video_ads_available(AdTypes adType, PlacementId placement,
                                                        VideoAdsAvailableResultTypes result,
                                                        const std::string& networkName,
                                                        const std::string& creativeId,
                                                        bool connection) {
    GameEventsAnalyticsManager::SendEvent__video_ads_available(
        AdTypeName(adType), PlacementName(placement), As<ge::VideoAdsAvailableResultTypes>(result),
        networkName, creativeId, connection);
}

void AdsAnalyticsBridge::SendEvent__video_ads_started(AdTypes adType, PlacementId placement,
                                                      const std::string& networkName,
                                                      const std::string& creativeId,
                                                      bool connection) {
    // The result is fixed to start: the outcome of the show is told later by the watch event.
    GameEventsAnalyticsManager::SendEvent__video_ads_started(
        AdTypeName(adType), PlacementName(placement),
        analytics::gameevents::VideoAdsStartedResult::start, networkName, creativeId, connection);
}

void AdsAnalyticsBridge::SendEvent__video_ads_watch(const VideoAdsWatchParams& p) {
    // Arguments go by position, and neighbours such as network name and creative id are both text,
    // so a swapped pair would compile unnoticed.
    GameEventsAnalyticsManager::SendEvent__video_ads_watch(
        AdTypeName(p.adType), PlacementName(p.placement), p.levelNumber, p.levelLoop, p.levelName,
        p.playedLevelsCount, p.levelDiff, AdShowResName(p.result), p.networkName, p.creativeId,
        p.connection);
}

// Takes the same record in the same order as SendEvent__video_ads_watch and differs just in the
// method called, so a field added to one belongs in the other too.
void AdsAnalyticsBridge::SendEventLate__video_ads_watch(const VideoAdsWatchParams& p) {
    GameEventsAnalyticsManager::SendEventLate__video_ads_watch(
        AdTypeName(p.adType), PlacementName(p.placement), p.levelNumber, p.levelLoop, p.levelName,
        p.playedLevelsCount, p.levelDiff, AdShowResName(p.result), p.networkName, p.creativeId,
        p.connection);
}

void AdsAnalyticsBridge::SendEvent__ads_error(AdsError_AdType adsType, AdsError_Type errorType,
                                              int errorCode, const std::string& errorCodeDescr,
                                              const std::string& errorMsg,
                                              const std::string& networkName) {
    GameEventsAnalyticsManager::SendEvent__ads_error(As<ge::AdsError_AdType>(adsType),
                                                     As<ge::AdsError_Type>(errorType), errorCode,
                                                     errorCodeDescr, errorMsg, networkName);
}

void AdsAnalyticsBridge::SendEvent__remove_ads_popup_show(int adsWatched, PopupShowStatus status) {
    GameEventsAnalyticsManager::SendEvent__remove_ads_popup_show(adsWatched,
                                                                 As<ge::PopupShowStatus>(status));
}

// The count is sent as given. The four milestone methods below carry no number, so the caller must
// pick the right one, as AdsManager::CountView does at 5, 10, 20 and 40.
void AdsAnalyticsBridge::LOG_EVENT_ADS_VIEW(int cnt) {
    AdsTargetingAnalyticsManager::LOG_EVENT_ADS_VIEW(cnt);
}
void AdsAnalyticsBridge::LOG_EVENT_ADS_VIEWS_COUNT_5() {
    AdsTargetingAnalyticsManager::LOG_EVENT_ADS_VIEWS_COUNT_5();
}
void AdsAnalyticsBridge::LOG_EVENT_ADS_VIEWS_COUNT_10() {
    AdsTargetingAnalyticsManager::LOG_EVENT_ADS_VIEWS_COUNT_10();
}
void AdsAnalyticsBridge::LOG_EVENT_ADS_VIEWS_COUNT_20() {
    AdsTargetingAnalyticsManager::LOG_EVENT_ADS_VIEWS_COUNT_20();
}
void AdsAnalyticsBridge::LOG_EVENT_ADS_VIEWS_COUNT_40() {
    AdsTargetingAnalyticsManager::LOG_EVENT_ADS_VIEWS_COUNT_40();
}
// Revenue is not converted or rounded here, so it must already be in the currency that
// currencyCode names.
void AdsAnalyticsBridge::LOG_EVENT_AD_REVENUE(double revenue, const std::string& currencyCode,
                                              const std::string& adUnitIdentifier,
                                              const std::string& networkName,
                                              const std::string& countryCode) {
    AdsTargetingAnalyticsManager::LOG_EVENT_AD_REVENUE(revenue, currencyCode, adUnitIdentifier,
                                                       networkName, countryCode);
}

}  // namespace quorvane::ads

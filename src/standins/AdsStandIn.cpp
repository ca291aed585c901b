/*
 * Refuses ad requests on the spot: readiness is answered with false, and showing or watching an ad
 * reports failure through the callback. Banner calls are only logged.
 */
#include "src/standins/AdsStandIn.h"

#include "engine/core/Log.h"

namespace quorvane::ads {

bool AdsManagerStandIn::AdIsReady(PlacementId placement, bool) {
    engine::Log::Info("[stand-in] AdsManager.AdIsReady {}: no", static_cast<int>(placement));
    return false;
}

void AdsManagerStandIn::ShowAd(PlacementId placement,
                               std::function<void(AdShowResTypes)> complete) {
    engine::Log::Info("[stand-in] AdsManager.ShowAd {}: no ad", static_cast<int>(placement));
    // The callback runs before ShowAd returns, so the caller's state must be ready for the answer
    // before it calls.
    if (complete) {
        complete(AdShowResTypes::NotReady);
    }
}

void AdsManagerStandIn::ShowBannerAd() {
    engine::Log::Info("[stand-in] AdsManager.ShowBannerAd");
}

void AdsManagerStandIn::HideBannerAd() {
    engine::Log::Info("[stand-in] AdsManager.HideBannerAd");
}

void TryWatchRewardAdStandIn::TryWatch(IAdPreloader*, PlacementId placement,
                                       std::function<void(bool)> complete) {
    engine::Log::Info("[stand-in] TryWatchRewardAd {}: no reward", static_cast<int>(placement));
    // False means no reward; it too arrives inside the call.
    if (complete) {
        complete(false);
    }
}

}  // namespace quorvane::ads

#pragma once
// Ads until the ad layer lands: no ad is ever ready, no reward is ever earned.
// Every stand-in of the game lives in this folder, so none survives unnoticed.

#include "engine/core/Behaviour.h"
#include "src/ads/IAdsManager.h"
#include "src/ads/ITryWatchRewardAd.h"

namespace quorvane::ads {

class AdsManagerStandIn final : public engine::Behaviour, public IAdsManager {
public:
    bool AdIsReady(PlacementId placement, bool dontShowWarning) override;
    void ShowAd(PlacementId placement, std::function<void(AdShowResTypes)> complete) override;
    bool NowShow() const override { return false; }
    void ShowBannerAd() override;
    void HideBannerAd() override;
};

class TryWatchRewardAdStandIn final : public engine::Behaviour, public ITryWatchRewardAd {
public:
    void TryWatch(IAdPreloader* preloader, PlacementId placement,
                  std::function<void(bool)> complete) override;
};

}  // namespace quorvane::ads

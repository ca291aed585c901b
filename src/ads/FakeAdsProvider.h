#pragma once
// The test provider: always ready, shows a local dialog instead of an ad.

#include "engine/core/Behaviour.h"
#include "engine/core/Node.h"
#include "src/ads/FakeAdView.h"
#include "src/ads/IAdsProvider.h"

namespace quorvane::ads {

class FakeAdsProvider final : public engine::Behaviour, public IAdsProvider {
public:
    void Init(std::function<void()> complete) override;
    void ShowDebug() override {}
    std::string GetNetworkName(AdTypes) override { return {}; }
    std::string GetCreativeID(AdTypes) override { return {}; }
    bool AdIsReady(PlacementId, AdTypes) override { return true; }
    // The view goes under the node named "FakeAdsContainer"; without one the ad
    // reports Watched at once.
    void ShowAd(PlacementId needPlacement, AdTypes needAdType,
                std::function<void(AdShowResTypes)> completeShowCallback) override;
    void ShowBanner() override {}
    void HideBanner() override {}

    FakeAdView* LastView() const { return lastView_.Get(); }

private:
    engine::Ref<FakeAdView> lastView_;
};

}  // namespace quorvane::ads

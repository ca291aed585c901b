#pragma once
// The interstitial unit: a dismissed ad reports ClickAndWatch when it was
// clicked, else Watched.

#include "src/ads/MediationFullscreenAd.h"

namespace quorvane::ads {

class MediationAdInterstitial final : public MediationFullscreenAd {
public:
    explicit MediationAdInterstitial(MediationUnitDeps deps)
        : MediationFullscreenAd(std::move(deps), sdk::ads::AdFormat::Interstitial) {}

protected:
    void OnClicked() override { mShowRes = AdShowResTypes::Clicked; }
    AdShowResTypes OnHidden() override {
        return mShowRes == AdShowResTypes::Clicked ? AdShowResTypes::ClickAndWatch
                                                   : AdShowResTypes::Watched;
    }
    std::shared_ptr<BidTicket> RequestBid() override;
};

}  // namespace quorvane::ads

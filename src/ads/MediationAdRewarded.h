#pragma once
// The rewarded unit: clicked and rewarded → ClickAndWatch, clicked only →
// Clicked, rewarded only → Watched; a plain dismissal → Canceled; a display
// failure or no ad → NotReady.

#include "src/ads/MediationFullscreenAd.h"

namespace quorvane::ads {

class MediationAdRewarded final : public MediationFullscreenAd {
public:
    explicit MediationAdRewarded(MediationUnitDeps deps)
        : MediationFullscreenAd(std::move(deps), sdk::ads::AdFormat::Rewarded) {}

protected:
    void OnShowStarted() override {
        mWasClick = false;
        mWasReward = false;
    }
    void OnClicked() override { mWasClick = true; }
    void OnRewarded() override { mWasReward = true; }
    AdShowResTypes OnHidden() override {
        return !mWasClick && !mWasReward ? AdShowResTypes::Canceled : mShowRes;
    }
    AdShowResTypes FinalResult() const override {
        if (mWasClick && mWasReward) {
            return AdShowResTypes::ClickAndWatch;
        }
        if (mWasClick) {
            return AdShowResTypes::Clicked;
        }
        if (mWasReward) {
            return AdShowResTypes::Watched;
        }
        return mShowRes;
    }
    std::shared_ptr<BidTicket> RequestBid() override;

private:
    bool mWasClick = false;
    bool mWasReward = false;
};

}  // namespace quorvane::ads

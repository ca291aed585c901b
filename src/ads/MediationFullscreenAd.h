#pragma once
// What the interstitial and rewarded units share: loading with the bid step
// first, retries after failed loads (2, 4, 8, 16, 32, 64, 64, ... seconds of
// unscaled time, reset by a success), the show routine and revenue.
//
// Threads: the service's callbacks only queue into `events_`; Update drains
// the queue on the main thread, sends events, schedules loads and reports
// revenue. A show whose result never arrives ends as Canceled once no ad has
// been on screen for `lostResultSecs`, so nothing waits for it for ever.

#include <functional>
#include <memory>
#include <string>

#include "engine/core/Behaviour.h"
#include "src/ads/IMediationAd.h"
#include "src/ads/MediationUnitDeps.h"
#include "src/ads/MediationUnitEvents.h"

namespace quorvane::ads {

class MediationFullscreenAd : public engine::Behaviour, public IMediationAd {
public:
    MediationFullscreenAd(MediationUnitDeps deps, sdk::ads::AdFormat format);

    std::string NetworkName() const override;
    std::string CreativeID() const override;
    bool CanShow() const override;
    void Show(const std::string& placement, std::function<void(AdShowResTypes)> complete) override;
    void Hide() override {}
    void Init() override;

    int RetryAttempt() const { return mRetryAttempt; }
    // Delay of the next load after `failures` failed loads in a row.
    static float RetryDelaySecs(int failures);
    const std::string& AdUnitId() const { return adUnitId_; }

protected:
    void Update() override;
    // Hooks of the two kinds.
    virtual void OnShowStarted() {}
    virtual void OnClicked() = 0;
    virtual void OnRewarded() {}
    // The result once the ad was dismissed.
    virtual AdShowResTypes OnHidden() = 0;
    virtual AdShowResTypes FinalResult() const { return mShowRes; }
    virtual std::shared_ptr<struct BidTicket> RequestBid() = 0;

    void load(float delay);
    void Finish(AdShowResTypes result);

    MediationUnitDeps deps_;
    sdk::ads::AdFormat format_;
    std::string adUnitId_;
    AdsError_AdType errorAdType_;
    std::shared_ptr<MediationUnitEvents> events_ = std::make_shared<MediationUnitEvents>();
    int mRetryAttempt = 0;
    bool mShowDone = true;
    AdShowResTypes mShowRes = AdShowResTypes::NotReady;
    std::string mNetworkName;
    std::string mCreativeID;

private:
    engine::Task LoadTask(float delay);
    engine::Task ShowTask(std::string placement, std::function<void(AdShowResTypes)> complete);

    engine::TaskHandle loadTask_;
    bool showing_ = false;
};

}  // namespace quorvane::ads

/*
 * Loads, shows and reloads one full-screen ad unit; subclasses supply the bid and turn clicks,
 * rewards and dismissals into a result. SDK callbacks push events into a queue that Update drains,
 * storing ad details, starting reloads and handing outcomes to Finish. ShowTask waits for the
 * mShowDone flag set there and then answers the caller. Init must come first, as it registers the
 * callbacks and starts the first load.
 */
#include "src/ads/MediationFullscreenAd.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "src/ads/HeaderBidAds.h"

namespace quorvane::ads {

using Kind = MediationUnitEvent::Kind;

// deps is moved from first, so the other members read deps_; it must stay declared ahead of them,
// since members are initialised in declaration order.
MediationFullscreenAd::MediationFullscreenAd(MediationUnitDeps deps, sdk::ads::AdFormat format)
    : deps_(std::move(deps)),
      format_(format),
      adUnitId_(format == sdk::ads::AdFormat::Rewarded ? deps_.settings.rewardedUnitId
                                                       : deps_.settings.interstitialUnitId),
      errorAdType_(format == sdk::ads::AdFormat::Rewarded ? AdsError_AdType::Rewarded
                                                          : AdsError_AdType::Interstitial) {}

// Doubles per failure up to a cap: 1 failure gives 2 s, 3 give 8 s, and 6 or more give 64 s.
float MediationFullscreenAd::RetryDelaySecs(int failures) {
    return std::pow(2.f, static_cast<float>(std::clamp(failures, 0, 6)));
}

// The stored name outlives the ad it came from, so it is given out only while an ad is ready.
std::string MediationFullscreenAd::NetworkName() const {
    return CanShow() ? mNetworkName : std::string{};
}

std::string MediationFullscreenAd::CreativeID() const {
    return CanShow() ? mCreativeID : std::string{};
}

bool MediationFullscreenAd::CanShow() const {
    return deps_.sdk->IsAdReady(adUnitId_);
}

void MediationFullscreenAd::Init() {
    // Called on the service's thread: queue only.
    auto q = events_;
    auto push = [q](Kind kind) {
        return [q, kind](const sdk::ads::AdInfo& ad) { q->Push({kind, ad, {}}); };
    };
    deps_.sdk->SetFullscreenCallbacks(
        adUnitId_, format_,
        {.onLoaded = push(Kind::Loaded),
         .onLoadFailed =
             [q](const std::string& unit, const sdk::ads::ErrorInfo& e) {
                 // This callback brings only the unit id and the error, so the ad info for the
                 // queue is filled in by hand.
                 sdk::ads::AdInfo ad;
                 ad.adUnitId = unit;
                 q->Push({Kind::LoadFailed, ad, e});
             },
         .onDisplayed = push(Kind::Displayed),
         .onClicked = push(Kind::Clicked),
         .onHidden = push(Kind::Hidden),
         .onDisplayFailed =
             [q](const sdk::ads::ErrorInfo& e, const sdk::ads::AdInfo& ad) {
                 q->Push({Kind::DisplayFailed, ad, e});
             },
         .onRevenuePaid = push(Kind::Revenue),
         .onRewardReceived = push(Kind::Reward)});
    load(0.f);
}

void MediationFullscreenAd::load(float delay) {
    // Stops a retry or bid wait still in progress, so a new load replaces the old one instead of
    // running beside it.
    loadTask_.Stop();
    loadTask_ = StartTask(LoadTask(delay));
}

engine::Task MediationFullscreenAd::LoadTask(float delay) {
    if (delay > 0.f) {
        // Unscaled: a paused game must not hold the ad layer's retries.
        co_await engine::WaitRealSeconds(delay);
    }
    // Each load asks for its own bid, which has to be attached before LoadAd to take part in that
    // load.
    std::shared_ptr<BidTicket> ticket = RequestBid();
    // By reference: GCC 12 destroys a by-value capture inside a co_await expression twice.
    co_await engine::WaitUntil([&ticket] { return ticket->done.load(); });
    HeaderBidAds::Attach(*ticket, *deps_.sdk);
    deps_.sdk->LoadAd(adUnitId_);
}

void MediationFullscreenAd::Update() {
    for (MediationUnitEvent& e : events_->Drain()) {
        switch (e.kind) {
            case Kind::Loaded:
                mNetworkName = e.ad.networkName;
                mCreativeID = e.ad.creativeId;
                // The next failure starts again at a 2 s wait instead of continuing the earlier
                // series.
                mRetryAttempt = 0;
                break;
            case Kind::LoadFailed:
                if (deps_.events) {
                    deps_.events->SendEvent__ads_error(errorAdType_, AdsError_Type::LoadError,
                                                       static_cast<int>(e.error.code),
                                                       sdk::ads::ErrorCodeName(e.error.code),
                                                       e.error.message, e.error.waterfallName);
                }
                // Counted before the delay is computed, so the first failure passes 1 and waits 2
                // s.
                ++mRetryAttempt;
                load(RetryDelaySecs(mRetryAttempt));
                break;
            case Kind::Displayed:
                break;
            case Kind::Clicked:
                OnClicked();
                break;
            case Kind::Reward:
                OnRewarded();
                break;
            case Kind::Hidden:
                load(0.f);
                // OnHidden runs before Finish overwrites mShowRes, so the interstitial can still
                // find the Clicked it stored there.
                Finish(OnHidden());
                break;
            case Kind::DisplayFailed:
                if (deps_.events) {
                    deps_.events->SendEvent__ads_error(
                        errorAdType_, AdsError_Type::ShowError, static_cast<int>(e.error.code),
                        sdk::ads::ErrorCodeName(e.error.code), e.error.message, e.ad.networkName);
                }
                load(0.f);
                Finish(AdShowResTypes::NotReady);
                break;
            case Kind::Revenue:
                if (deps_.targeting) {
                    deps_.targeting->LOG_EVENT_AD_REVENUE(
                        e.ad.revenue, "USD", e.ad.adUnitId, e.ad.networkName,
                        deps_.countryCode ? deps_.countryCode() : std::string{});
                }
                break;
        }
    }
}

// Only records the outcome; the caller's callback runs later in ShowTask. The first result of a
// show wins.
void MediationFullscreenAd::Finish(AdShowResTypes result) {
    if (!showing_ || mShowDone) {
        return;  // a late answer to a show that already ended
    }
    mShowRes = result;
    mShowDone = true;
}

void MediationFullscreenAd::Show(const std::string& placement,
                                 std::function<void(AdShowResTypes)> complete) {
    // One show at a time: a second request is answered at once and leaves the running one
    // untouched.
    if (showing_) {
        if (complete) {
            complete(AdShowResTypes::NotReady);
        }
        return;
    }
    StartTask(ShowTask(placement, std::move(complete)));
}

engine::Task MediationFullscreenAd::ShowTask(std::string placement,
                                             std::function<void(AdShowResTypes)> complete) {
    showing_ = true;
    mShowDone = false;
    // Each show starts clean: a click on an earlier ad must not mark this one.
    mShowRes = AdShowResTypes::NotReady;
    // Precedes ShowAd, so resetting the subclass's flags cannot wipe out a click or reward from
    // this show.
    OnShowStarted();
    if (deps_.sdk->IsAdReady(adUnitId_)) {
        deps_.sdk->ShowAd(adUnitId_, placement);
    } else {
        // Sets mShowDone, so the loop below is skipped and the caller gets NotReady without
        // waiting a frame.
        Finish(AdShowResTypes::NotReady);
    }
    // Seconds in a row without a full-screen ad on screen, including the wait before it appears.
    // With a limit of 5 s, 4 s away and then a frame with the ad showing starts the count again
    // from 0.
    float away = 0.f;
    while (!mShowDone) {
        co_await engine::NextFrame();
        // Update may have ended the show during the wait; the result it recorded then stands and
        // no more time is counted.
        if (mShowDone) {
            break;
        }
        if (deps_.sdk->IsFullscreenAdShowing()) {
            away = 0.f;
            continue;
        }
        away += GetRuntime().GetTime().UnscaledDeltaTime();
        if (away >= deps_.lostResultSecs) {
            engine::Log::Error("[{}] no result {:.1f} s after the ad left the screen: Canceled",
                               adUnitId_, away);
            Finish(AdShowResTypes::Canceled);
            // No Hidden or DisplayFailed event came to start the next load, so it is started here.
            load(0.f);
        }
    }
    // Cleared before the callback, so the callback may start another show. The result is copied
    // first because a new show resets mShowRes.
    showing_ = false;
    // Read only now, so a reward drained in the same Update but after Hidden still counts: the
    // rewarded unit's flags turn Canceled into Watched.
    AdShowResTypes result = FinalResult();
    if (complete) {
        complete(result);
    }
}

}  // namespace quorvane::ads

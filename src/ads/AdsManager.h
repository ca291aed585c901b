#pragma once
// The one gate through which the game asks for ads. Knows the kind of ad of
// each placement, decides whether one may be shown now (level thresholds,
// minimum intervals, the remove-ads period), asks the provider whether one is
// loaded, shows it, counts completed views (stored under
// "tessary_ads_views_count") and reports every step to the game events.
//
// Clocks: the minimum intervals run on the monotonic, unscaled clock (a moved
// device clock or a paused game changes nothing); the remove-ads period is a
// UTC rule of its own. Threads: main thread only; the provider's callbacks
// reach it through the provider's own per-frame polling.
// Lifetime: the first manager is the instance; a later one destroys itself.

#include <functional>
#include <memory>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/CancellationToken.h"
#include "engine/core/Event.h"
#include "src/ads/AdsProviderTypes.h"
#include "src/ads/IAdsGameEvents.h"
#include "src/ads/IAdsManager.h"
#include "src/ads/IAdsProvider.h"
#include "src/ads/IAdsProviderFactory.h"
#include "src/ads/IAdsWatchDispatcher.h"

namespace quorvane::ads {

struct AdsManagerDeps {
    IAdsProviderFactory* factory = nullptr;  // null: no provider, no ads
    AdsProviderTypes providerType = AdsProviderTypes::Mediation;
    IAdsGameEvents* events = nullptr;
    IAdsTargetingEvents* targeting = nullptr;
    std::function<bool()> internetAvailable;  // empty: online
    // Tells the player no video is available ("key_no_internet_panel_no_ads").
    std::function<void()> showNoAdsWarning;
    // The screen shown before the pause-resume interstitial; `complete` once it is up.
    std::function<void(std::function<void()> complete)> showPreloader;
    std::function<void()> hidePreloaderImmediate;
    // Monotonic seconds; empty: the runtime's unscaled time.
    std::function<double()> monotonicSeconds;
    // Starts InitService itself when first started; off where the start-up order starts it.
    bool initOnStart = true;
};

class AdsManager final : public engine::Behaviour, public IAdsManager, public IAdsWatchDispatcher {
public:
    static constexpr const char* ADS_VIEWS_COUNT_PLAYER_PREFS = "tessary_ads_views_count";

    explicit AdsManager(AdsManagerDeps deps) : deps_(std::move(deps)) {}
    ~AdsManager() override;

    static AdsManager* Instance() { return instance; }
    static engine::Event<>& OnAdStartedEvent();
    static engine::Event<>& OnAdFinishedEvent();
    // Completed non-banner views over the life of the installation (read once, lazily).
    static int AdsViewsCount();
    static void ResetForTests();

    // Creates the provider and waits for its start-up (or the token).
    engine::Task InitService(engine::CancellationToken token);
    IAdsProvider* Provider() const { return currentAdsProvider; }

    bool AdIsReady(PlacementId needPlacement, bool dontShowWarning) override;
    void ShowAd(PlacementId needPlacement,
                std::function<void(AdShowResTypes)> completeShowCallback) override;
    // Passes pacing and no show runs, but nothing is loaded (no fill).
    bool CheckIsNoFill(PlacementId needPlacement);
    bool NowShow() const override { return nowShow; }
    void ShowBannerAd() override;
    void HideBannerAd() override;
    // A cross-promotion offer took an interstitial's slot: it counts for the interval.
    void UpdateInterstitalLastShowDT();
    void ShowDebug();
    engine::Event<>& OnAdWatchEvent() override { return onAdWatch_; }

    PlacementId CurrentPlacement() const { return mCurPlacement; }
    bool PreloaderShowed() const { return mPreloaderShowed; }

protected:
    void Awake() override;
    void Start() override;
    void OnApplicationFocus(bool focused) override;

private:
    double Now() const;
    bool Internet() const;
    bool RemoveAdsPeriodRuns() const;
    // Level gate, remove-ads period and intervals; sends the refusal's event.
    bool PassesPacing(PlacementId placement);
    void SendAvailable(AdTypes kind, PlacementId placement, VideoAdsAvailableResultTypes result);
    VideoAdsWatchParams WatchParams(AdTypes kind, PlacementId placement, AdShowResTypes result);
    void CountView();
    engine::Task ShowSequence(PlacementId placement, std::function<void(AdShowResTypes)> complete);

    static inline AdsManager* instance = nullptr;
    static inline int adsViewsCount = -1;

    AdsManagerDeps deps_;
    IAdsProvider* currentAdsProvider = nullptr;
    double mLastInterstitialShowTime = 0.0;
    double mLastRewardedShowTime = 0.0;
    bool clocksSet_ = false;
    bool initStarted_ = false;
    PlacementId mCurPlacement = PlacementId::AddTimeForAd;
    std::string mCurNetworkName;
    std::string mCurCreativeID;
    bool nowShow = false;
    bool mPreloaderShowed = false;
    engine::Event<> onAdWatch_;
};

}  // namespace quorvane::ads

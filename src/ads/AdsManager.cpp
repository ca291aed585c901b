/*
 * Runs an ad from question to result. Callers ask AdIsReady, which applies the pacing rules and
 * then the provider's own answer, and then call ShowAd, which starts ShowSequence as a task;
 * ShowAd itself checks neither pacing nor readiness. The flag nowShow joins the two: while it is
 * set, AdIsReady says no and ShowAd cancels at once. When a show ends, the sequence stamps the
 * interval clocks that the next pacing check reads. InitService has to create the provider first,
 * since without one nothing is shown. ShowBannerAd and HideBannerAd go straight to the provider,
 * outside this path.
 */
#include "src/ads/AdsManager.h"

#include "src/ads/AdsTypeNames.h"

#include "engine/core/Completion.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Runtime.h"
#include "src/ads/RemoveAdsPopupController.h"
#include "src/data/DataContext.h"
#include "src/data/GlobalGameData.h"

namespace quorvane::ads {

namespace {

using modules::rempveadspopup::RemoveAdsPopupController;

// How far in the past the last shows are placed at first use. It must stay larger than the
// configured intervals to keep the first interstitial free.
constexpr double kClockHeadStartSecs = 1000.0;

// The configured first level of an interstitial placement, or -1 for none.
int LevelThreshold(PlacementId p) {
    switch (p) {
        case PlacementId::start_level_start:
            return GlobalGameData::ADStartShowOnLevel_StartLevelStart();
        case PlacementId::game_restart:
            return GlobalGameData::ADStartShowOnLevel_GameRestart();
        case PlacementId::game_next_level_before:
        case PlacementId::game_next_level:
            return GlobalGameData::ADStartShowOnLevel_GameNextLevel();
        case PlacementId::pause_restart:
        case PlacementId::pause_resume:
            return GlobalGameData::ADStartShowOnLevel_PauseResumeRestart();
        default:
            // PassesPacing reads a negative threshold as no level gate at all.
            return -1;
    }
}

}  // namespace

// A static local exists from first use, so listeners can subscribe before any manager is created.
engine::Event<>& AdsManager::OnAdStartedEvent() {
    static engine::Event<> e;
    return e;
}

engine::Event<>& AdsManager::OnAdFinishedEvent() {
    static engine::Event<> e;
    return e;
}

AdsManager::~AdsManager() {
    // A duplicate being destroyed must not clear the pointer to the first manager.
    if (instance == this) {
        instance = nullptr;
    }
}

void AdsManager::ResetForTests() {
    instance = nullptr;
    // Back to "not read yet", so the next AdsViewsCount reads the store again.
    adsViewsCount = -1;
    OnAdStartedEvent().Clear();
    OnAdFinishedEvent().Clear();
}

void AdsManager::Awake() {
    if (instance && instance != this) {
        engine::Log::Info("[AdsManager] a second manager destroys itself");
        GetNode().Destroy();
        return;
    }
    instance = this;
}

int AdsManager::AdsViewsCount() {
    if (adsViewsCount < 0) {
        adsViewsCount = DataContext::Current().GetInt(ADS_VIEWS_COUNT_PLAYER_PREFS, 0);
    }
    return adsViewsCount;
}

// The first call also seeds both show clocks. At now = 12 they become -988, so 1000 seconds seem
// to have passed since either kind of ad.
double AdsManager::Now() const {
    double now = deps_.monotonicSeconds ? deps_.monotonicSeconds()
                                        : GetRuntime().GetTime().UnscaledTotalTime();
    if (!clocksSet_) {
        // The first interstitial after start is never held back by an interval.
        auto* self = const_cast<AdsManager*>(this);
        self->mLastInterstitialShowTime = now - kClockHeadStartSecs;
        self->mLastRewardedShowTime = now - kClockHeadStartSecs;
        self->clocksSet_ = true;
    }
    return now;
}

bool AdsManager::Internet() const {
    return !deps_.internetAvailable || deps_.internetAvailable();
}

bool AdsManager::RemoveAdsPeriodRuns() const {
    return GlobalGameData::cfg().RemoveAdsPopup_Active == 1 &&
           RemoveAdsPopupController::IsInTimerNow();
}

void AdsManager::Start() {
    // The instance check keeps a duplicate from starting a provider here.
    if (deps_.initOnStart && !initStarted_ && instance == this) {
        StartTask(InitService({}));
    }
}

engine::Task AdsManager::InitService(engine::CancellationToken token) {
    if (initStarted_ || !deps_.factory) {
        co_return;
    }
    // Set before the first wait, so a second call returns at once instead of creating another
    // provider; it does not wait for the first call to end.
    initStarted_ = true;
    currentAdsProvider = deps_.factory->CreateAdsProvider(deps_.providerType, GetNode());
    if (!currentAdsProvider) {
        engine::Log::Error("[AdsManager::InitService] no provider of type {}",
                           AdsProviderTypeName(deps_.providerType));
        co_return;
    }
    Now();
    engine::Completion<> inited;
    currentAdsProvider->Init(inited.Callback());
    // Polled once a frame rather than awaited, so that a cancelled token can end the wait too.
    while (!inited.Done() && !token.IsCancellationRequested()) {
        co_await engine::NextFrame();
    }
    // ShowBannerAd refuses during the remove-ads period, but a banner already on screen has to be
    // taken down when the period starts.
    RemoveAdsPopupController::OnTimerStartedEvent().Add(this, [this] { HideBannerAd(); });
}

void AdsManager::SendAvailable(AdTypes kind, PlacementId placement,
                               VideoAdsAvailableResultTypes result) {
    if (!deps_.events) {
        return;
    }
    // Before a provider exists, both names are sent empty.
    std::string network = currentAdsProvider ? currentAdsProvider->GetNetworkName(kind) : "";
    std::string creative = currentAdsProvider ? currentAdsProvider->GetCreativeID(kind) : "";
    deps_.events->SendEvent__video_ads_available(kind, placement, result, network, creative,
                                                 Internet());
}

bool AdsManager::PassesPacing(PlacementId placement) {
    AdTypes kind = PlacementAdType(placement);
    int threshold = LevelThreshold(placement);
    // The threshold level itself passes: with 5 configured, level 4 is refused and level 5 is
    // allowed.
    bool levelOk = threshold < 0 || GlobalGameData::Level() >= threshold;
    // Other kinds stop here: they have no interval or remove-ads check, and a refusal by level
    // sends no event.
    if (kind != AdTypes::Interstitial) {
        return levelOk;
    }
    if (!levelOk) {
        SendAvailable(kind, placement, VideoAdsAvailableResultTypes::game_design);
        return false;
    }
    // Never over running play: an interstitial waits for a pause, a finish or a screen.
    if (GlobalGameData::CurrentGameState == GlobalGameData::GameStates::InGame &&
        !GlobalGameData::Pause) {
        engine::Log::Info("[AdsManager] {} refused: the level is being played",
                          PlacementName(placement));
        return false;
    }
    // This refusal and the one for running play send no availability event.
    if (RemoveAdsPeriodRuns()) {
        return false;
    }
    double now = Now();
    double sinceInterstitial = now - mLastInterstitialShowTime;
    double sinceRewarded = now - mLastRewardedShowTime;
    bool byRewarded = sinceRewarded <= GlobalGameData::AdShowIntervalInterstitialByRewarded();
    // Reaching the interval exactly still refuses. With intervals of 60 for interstitials and 30
    // after a rewarded ad, shows 40 and 20 seconds ago break both, and the rewarded reason is the
    // one reported.
    if (sinceInterstitial <= GlobalGameData::AdShowIntervalInterstitial() || byRewarded) {
        SendAvailable(kind, placement,
                      byRewarded ? VideoAdsAvailableResultTypes::min_interval_rewarded
                                 : VideoAdsAvailableResultTypes::min_interval_interstitital);
        return false;
    }
    return true;
}

// dontShowWarning silences the final availability event as well as the warning, though refusals
// inside PassesPacing may still send theirs.
bool AdsManager::AdIsReady(PlacementId needPlacement, bool dontShowWarning) {
    if (nowShow || !PassesPacing(needPlacement)) {
        return false;
    }
    AdTypes kind = PlacementAdType(needPlacement);
    bool loaded = currentAdsProvider && currentAdsProvider->AdIsReady(needPlacement, kind);
    bool internet = Internet();
    // A loaded ad counts as success even when offline; the connection just decides which reason is
    // given for a missing one.
    VideoAdsAvailableResultTypes result = loaded     ? VideoAdsAvailableResultTypes::success
                                          : internet ? VideoAdsAvailableResultTypes::not_available
                                                     : VideoAdsAvailableResultTypes::no_internet;
    if (!loaded && kind == AdTypes::Rewarded && internet && !dontShowWarning &&
        deps_.showNoAdsWarning) {
        deps_.showNoAdsWarning();
    }
    if (!dontShowWarning) {
        SendAvailable(kind, needPlacement, result);
    }
    return loaded;
}

// A false answer does not mean an ad is loaded: a running show or a pacing refusal gives false
// too. Without a provider the answer is true once pacing passes.
bool AdsManager::CheckIsNoFill(PlacementId needPlacement) {
    if (nowShow || !PassesPacing(needPlacement)) {
        return false;
    }
    AdTypes kind = PlacementAdType(needPlacement);
    return !(currentAdsProvider && currentAdsProvider->AdIsReady(needPlacement, kind));
}

void AdsManager::UpdateInterstitalLastShowDT() {
    Now();
    // The rewarded interval is not restarted by this.
    mLastInterstitialShowTime = Now();
}

void AdsManager::ShowDebug() {
    if (currentAdsProvider) {
        currentAdsProvider->ShowDebug();
    }
}

void AdsManager::ShowAd(PlacementId needPlacement,
                        std::function<void(AdShowResTypes)> completeShowCallback) {
    if (!currentAdsProvider || nowShow) {
        // The callback runs before ShowAd returns, so callers must be ready for an immediate
        // answer.
        if (completeShowCallback) {
            completeShowCallback(AdShowResTypes::Canceled);
        }
        return;
    }
    // Both are set before the task starts, so a second request is turned away and a loss of focus
    // reports the right placement.
    mCurPlacement = needPlacement;
    nowShow = true;
    StartTask(ShowSequence(needPlacement, std::move(completeShowCallback)));
}

VideoAdsWatchParams AdsManager::WatchParams(AdTypes kind, PlacementId placement,
                                            AdShowResTypes result) {
    // Without a difficulty row the level name is empty and the difficulty is 0.
    const auto& row = GlobalGameData::LevelDifficulty();
    return {.adType = kind,
            .placement = placement,
            .levelNumber = GlobalGameData::Level(),
            .levelLoop = GlobalGameData::CurrentLevelLoop(),
            .levelName = row ? row->GetSceneName() : std::string{},
            .playedLevelsCount = GlobalGameData::PlayedLevelsCount(),
            .levelDiff = row ? row->GetDiff() : 0,
            .result = result,
            .networkName = mCurNetworkName,
            .creativeId = mCurCreativeID,
            .connection = Internet()};
}

// The new total is stored and saved before listeners hear of it. As it grows by one, each
// milestone matches on one view: going from 4 to 5 sends the general event with 5, then the event
// for 5.
void AdsManager::CountView() {
    int count = AdsViewsCount() + 1;
    adsViewsCount = count;
    DataContext::Current().SetInt(ADS_VIEWS_COUNT_PLAYER_PREFS, count);
    DataContext::Current().Save();
    if (deps_.targeting) {
        deps_.targeting->LOG_EVENT_ADS_VIEW(count);
        switch (count) {
            case 5:
                deps_.targeting->LOG_EVENT_ADS_VIEWS_COUNT_5();
                break;
            case 10:
                deps_.targeting->LOG_EVENT_ADS_VIEWS_COUNT_10();
                break;
            case 20:
                deps_.targeting->LOG_EVENT_ADS_VIEWS_COUNT_20();
                break;
            case 40:
                deps_.targeting->LOG_EVENT_ADS_VIEWS_COUNT_40();
                break;
            default:
                break;
        }
    }
    onAdWatch_.Raise();
}

engine::Task AdsManager::ShowSequence(PlacementId placement,
                                      std::function<void(AdShowResTypes)> complete) {
    AdTypes kind = PlacementAdType(placement);
    OnAdStartedEvent().Raise();
    const GameConfig& cfg = GlobalGameData::cfg();
    if (placement == PlacementId::pause_resume && cfg.ShowPreloaderBeforeInterstitial == 1 &&
        deps_.showPreloader) {
        mPreloaderShowed = true;
        engine::Completion<> shown;
        deps_.showPreloader(shown.Callback());
        // The configured duration starts counting once the screen is up, not when it is requested.
        co_await shown.Wait();
        // Unscaled: the pause that precedes this interstitial stops game time.
        co_await engine::WaitRealSeconds(cfg.ShowPreloaderBeforeInterstitial_DurationSecs);
    }
    // Read once and kept, so the started event and the final watch event name the same network and
    // creative.
    mCurNetworkName = currentAdsProvider->GetNetworkName(kind);
    mCurCreativeID = currentAdsProvider->GetCreativeID(kind);
    if (deps_.events) {
        deps_.events->SendEvent__video_ads_started(kind, placement, mCurNetworkName, mCurCreativeID,
                                                   Internet());
    }
    engine::Completion<AdShowResTypes> shown;
    currentAdsProvider->ShowAd(placement, kind, shown.Callback());
    co_await shown.Wait();
    AdShowResTypes result = shown.Value();
    // An aborted view still gets its watch event below but leaves the count alone.
    if (IsCompletedView(result) && kind != AdTypes::Banner) {
        CountView();
    }
    if (deps_.events) {
        deps_.events->SendEvent__video_ads_watch(WatchParams(kind, placement, result));
    }
    // Taken after the ad closes and whatever the result, so the interval runs from the end of the
    // show. An ad opened at 100 and closed at 130 with an interval of 60 blocks the next until
    // just after 190.
    double now = Now();
    if (kind == AdTypes::Interstitial) {
        mLastInterstitialShowTime = now;
    } else if (kind == AdTypes::Rewarded) {
        mLastRewardedShowTime = now;
    }
    if (kind == AdTypes::Interstitial && mPreloaderShowed) {
        if (deps_.hidePreloaderImmediate) {
            deps_.hidePreloaderImmediate();
        }
        mPreloaderShowed = false;
    }
    // Cleared before the callback, so that the callback may ask for another ad; with the flag
    // still set, ShowAd would answer Canceled.
    nowShow = false;
    if (complete) {
        complete(result);
    }
    OnAdFinishedEvent().Raise();
}

// ShowSequence still sends its own watch event when the show ends, so one show can produce both
// this late event and the normal one.
void AdsManager::OnApplicationFocus(bool focused) {
    if (!focused && nowShow && deps_.events) {
        AdTypes kind = PlacementAdType(mCurPlacement);
        deps_.events->SendEventLate__video_ads_watch(
            WatchParams(kind, mCurPlacement, AdShowResTypes::Canceled));
    }
}

void AdsManager::ShowBannerAd() {
    // Nothing is queued: a refused banner appears only if this is called again later.
    if (!currentAdsProvider || RemoveAdsPeriodRuns() || !GlobalGameData::CanShowBanner()) {
        return;
    }
    currentAdsProvider->ShowBanner();
    engine::Log::Info("[AdsManager] Show Banner");
}

void AdsManager::HideBannerAd() {
    if (currentAdsProvider) {
        currentAdsProvider->HideBanner();
    }
}

}  // namespace quorvane::ads

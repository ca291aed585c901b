#pragma once
// The watch-to-remove-ads popup: watching the configured number N of rewarded
// ads starts a period (UTC start and end, stored as tick text) during which
// no interstitial is shown and the banner is hidden. Only one popup at a time;
// it opens itself at most once per run of the application.
//
// N ≤ 0 means the feature is off: no popup, no period, no division by zero.
// Times compare in UTC (moving the device clock moves the period's end).

#include <functional>

#include "engine/core/Behaviour.h"
#include "engine/core/Clock.h"
#include "engine/core/Event.h"
#include "engine/core/Node.h"
#include "src/ads/IAdsGameEvents.h"
#include "src/ads/IAdsManager.h"
#include "src/services/IInternetButtons.h"

namespace quorvane::ui {
class UiKit;
}

namespace quorvane::modules::rempveadspopup {

class RemoveAdsPopupView;

struct RemoveAdsPopupDeps {
    ads::IAdsManager* ads = nullptr;         // required to open
    ads::IAdsGameEvents* events = nullptr;   // null: none sent
    const ui::UiKit* kit = nullptr;          // required to open
    std::function<void()> showNoAdsWarning;  // "key_no_internet_panel_no_ads"
    // The internet checker while it lives (empty or null: none); it withdraws the Watch
    // button while offline.
    std::function<IInternetButtons*()> internet;
    // Where the popup goes; empty: UIManager::DynamicPopupsContainer().
    std::function<engine::Node*()> container;
};

class RemoveAdsPopupController final : public engine::Behaviour {
public:
    static constexpr const char* SAVEDATA_WATCH_COUNT = "savedata_removeadspopup_watchcount";
    static constexpr const char* SAVEDATA_WATCH_NEXT_DT = "savedata_removeadspopup_watchnextdt";
    static constexpr const char* SAVEDATA_WATCH_START_DT = "savedata_removeadspopup_watchstartdt";

    static void SetupDI(RemoveAdsPopupDeps deps);
    static engine::Event<>& OnTimerStartedEvent();
    // A remove-ads period runs now (UTC, start inclusive, end exclusive).
    static bool IsInTimerNow();
    static engine::DateTime PeriodStart();
    static engine::DateTime PeriodEnd();
    static int StoredWatchCount();
    // Counts one watched ad; the N-th starts a period and resets the count.
    // Returns true when a period started.
    static bool AddWatchedAd();
    // The bar's percent for c of N watched (ties to even); 100 while a period runs.
    static int ProgressPercent();

    // The finish screen asks: opens the popup by itself when it may (then
    // `complete` after it closed) or calls `complete` at once.
    static void CheckAutoShow(std::function<void()> complete);
    // The options screen's remove-ads button: opens the popup unless one is open.
    static void OnNoAdClick();
    static RemoveAdsPopupController* Current() { return sCurController.Get(); }
    static bool IsAutoShowed() { return sIsAutoShowed; }
    static void ResetForTests();

    // The open popup's parts, for tests and the tour.
    RemoveAdsPopupView* View() const { return mView; }
    bool NowWatch() const { return mNowWatch; }
    void PressWatch() { OnWatchClick(); }
    void PressClose() { OnCloseClick(); }

protected:
    void OnDestroy() override;

private:
    static bool Open(bool autoShowed, std::function<void()> complete);
    void Init(RemoveAdsPopupView& view, bool autoShowed, std::function<void()> complete);
    void UpdateSections();
    IInternetButtons* Internet() const;
    void OfferWatch(bool offer);
    void OnWatchClick();
    void OnCloseClick();
    engine::Task FirstFrame();
    engine::Task WatchTask();
    engine::Task PeriodTimer();
    int AdsWatchedForEvent() const;

    static inline RemoveAdsPopupDeps sDeps;
    static inline engine::Ref<RemoveAdsPopupController> sCurController;
    static inline bool sIsAutoShowed = false;

    RemoveAdsPopupView* mView = nullptr;  // the same node's view
    std::function<void()> mCompleteCallback;
    bool mNowWatch = false;
    bool closing_ = false;
    engine::TaskHandle timerTask_;
};

}  // namespace quorvane::modules::rempveadspopup

/*
 * Drives the watch-ads popup and the stored progress behind it. The static part reads and writes
 * the watch count and the period's two times through DataContext, so it works without an open
 * popup. Open builds the view, puts a controller on the same node and lets Init wire the buttons;
 * a watch runs as a task that waits for an ad, shows it, counts a completed view and refreshes the
 * sections. mNowWatch and closing_ keep watching and closing from overlapping. SetupDI must have
 * supplied the kit and the ads manager before a popup can open.
 */
#include "src/ads/RemoveAdsPopupController.h"

#include <cmath>

#include "engine/core/Completion.h"
#include "engine/core/Log.h"
#include "src/ads/RemoveAdsPopupView.h"
#include "src/data/DataContext.h"
#include "src/data/GlobalGameData.h"
#include "src/localization/DeviceTools.h"
#include "src/localization/LocalizationManager.h"
#include "src/services/IInternetChecker.h"
#include "src/ui/NoInternetBtnHelper.h"
#include "src/ui/UIManager.h"

namespace quorvane::modules::rempveadspopup {

namespace {

engine::DateTime UtcNow() {
    const auto* clock = DataContext::Current().clock;
    return clock ? clock->UtcNow() : engine::SystemClock{}.UtcNow();
}

// A stored time, or `fallback` when absent or not tick text.
engine::DateTime ReadTicks(const char* key, engine::DateTime fallback) {
    const DataContext& ctx = DataContext::Current();
    if (!ctx.HasKey(key)) {
        return fallback;
    }
    auto parsed = engine::DateTime::ParseTicks(ctx.GetString(key, ""));
    return parsed ? *parsed : fallback;
}

int WatchTarget() {
    return GlobalGameData::cfg().RemoveAdsPopup_RewardWatchCount;
}

}  // namespace

engine::Event<>& RemoveAdsPopupController::OnTimerStartedEvent() {
    static engine::Event<> e;
    return e;
}

engine::DateTime RemoveAdsPopupController::PeriodStart() {
    return ReadTicks(SAVEDATA_WATCH_START_DT, UtcNow());
}

// A missing or unreadable end reads as 100 seconds ago, so a player who has not yet earned a
// period is outside one.
engine::DateTime RemoveAdsPopupController::PeriodEnd() {
    return ReadTicks(SAVEDATA_WATCH_NEXT_DT, UtcNow().AddSeconds(-100.0));
}

// The start is checked too, so a device clock set back to before it puts the player outside the
// period instead of prolonging it.
bool RemoveAdsPopupController::IsInTimerNow() {
    engine::DateTime now = UtcNow();
    return now < PeriodEnd() && !(now < PeriodStart());
}

int RemoveAdsPopupController::StoredWatchCount() {
    return DataContext::Current().GetInt(SAVEDATA_WATCH_COUNT, 0);
}

// With a target of 3 and 2 stored, this ad makes 3: both times are written, the count returns to 0
// and the result is true. With 1 stored, only the count changes, to 2.
bool RemoveAdsPopupController::AddWatchedAd() {
    int target = WatchTarget();
    if (target <= 0) {
        return false;  // the feature is off
    }
    const DataContext& ctx = DataContext::Current();
    int count = StoredWatchCount() + 1;
    bool started = false;
    // A stored count may exceed a target that was lowered since, so reaching or passing it both
    // start the period.
    if (count >= target) {
        engine::DateTime now = UtcNow();
        ctx.SetString(SAVEDATA_WATCH_START_DT, now.ToTicksString());
        ctx.SetString(SAVEDATA_WATCH_NEXT_DT,
                      now.AddSeconds(GlobalGameData::cfg().RemoveAdsPopup_RewardWatchTimerSecs)
                          .ToTicksString());
        count = 0;
        started = true;
    }
    ctx.SetInt(SAVEDATA_WATCH_COUNT, count);
    ctx.Save();
    // Raised only after the times and the count are saved, so listeners that query the period read
    // the new state.
    if (started) {
        OnTimerStartedEvent().Raise();
    }
    return started;
}

int RemoveAdsPopupController::ProgressPercent() {
    if (IsInTimerNow()) {
        return 100;
    }
    int target = WatchTarget();
    if (target <= 0) {
        return 0;
    }
    // With a target of 8, one ad gives 12.5 and shows 12, three give 37.5 and show 38. A count
    // above a lowered target gives more than 100 here; the bar clamps it.
    double percent = static_cast<double>(StoredWatchCount()) / target * 100.0;
    return static_cast<int>(std::nearbyint(percent));  // default rounding: ties to even
}

void RemoveAdsPopupController::ResetForTests() {
    OnTimerStartedEvent().Clear();
    sDeps = RemoveAdsPopupDeps{};
    // Drops the reference only; a popup still open keeps its node.
    sCurController.Reset();
    sIsAutoShowed = false;
}

void RemoveAdsPopupController::SetupDI(RemoveAdsPopupDeps deps) {
    sDeps = std::move(deps);
}

void RemoveAdsPopupController::CheckAutoShow(std::function<void()> complete) {
    const GameConfig& cfg = GlobalGameData::cfg();
    bool may = !IsInTimerNow() && cfg.RemoveAdsPopup_Active == 1 && WatchTarget() > 0 &&
               GlobalGameData::LevelsPerSessionFinished >=
                   cfg.RemoveAdspopup_AutoShowLevelCountForSession &&
               GlobalGameData::Level() >= cfg.RemoveAdspopup_StartAutoShowOnLevel &&
               !sCurController && !sIsAutoShowed;
    if (may) {
        // Set before the attempt, so an Open that fails also uses up this run's automatic show.
        sIsAutoShowed = true;
        // Open gets a copy of the callback, since a failed Open never calls it and it must still
        // be called below.
        if (Open(true, complete)) {
            return;
        }
    }
    if (complete) {
        complete();
    }
}

void RemoveAdsPopupController::OnNoAdClick() {
    if (!sCurController) {
        Open(false, nullptr);
    }
}

// Returns false before anything is built, and then `complete` stays the caller's to call. On true
// the popup holds it until it has been closed.
bool RemoveAdsPopupController::Open(bool autoShowed, std::function<void()> complete) {
    if (WatchTarget() <= 0) {
        engine::Log::Info("[RemoveAdsPopupController] no ads to watch configured: popup off");
        return false;
    }
    engine::Node* container =
        sDeps.container ? sDeps.container() : ui::UIManager::DynamicPopupsContainer();
    if (!container || !sDeps.kit || !sDeps.ads) {
        engine::Log::Error("[RemoveAdsPopupController] cannot open: no popup container or ads");
        return false;
    }
    RemoveAdsPopupView& view =
        RemoveAdsPopupView::Build(*sDeps.kit, *container, WatchTarget(),
                                  GlobalGameData::cfg().RemoveAdsPopup_RewardWatchTimerSecs);
    auto& controller = view.GetNode().AddBehaviour<RemoveAdsPopupController>();
    sCurController = engine::Ref<RemoveAdsPopupController>(controller);
    controller.Init(view, autoShowed, std::move(complete));
    return true;
}

// The stored count is back at 0 once a period starts, so during one the full target is reported
// instead.
int RemoveAdsPopupController::AdsWatchedForEvent() const {
    return IsInTimerNow() ? WatchTarget() : StoredWatchCount();
}

void RemoveAdsPopupController::Init(RemoveAdsPopupView& view, bool autoShowed,
                                    std::function<void()> complete) {
    mNowWatch = false;
    mCompleteCallback = std::move(complete);
    mView = &view;
    view.m_CloseBtn->OnClick.Add(this, [this] { OnCloseClick(); });
    view.m_AdsBtn->OnClick.Add(this, [this] { OnWatchClick(); });
    if (auto* internet = Internet()) {
        // The checker is one behaviour serving both roles.
        ui::NoInternetBtnHelper::Attach(*view.m_AdsBtn,
                                        dynamic_cast<const IInternetChecker*>(internet), internet);
    }
    if (sDeps.events) {
        sDeps.events->SendEvent__remove_ads_popup_show(
            AdsWatchedForEvent(),
            autoShowed ? ads::PopupShowStatus::autoshow : ads::PopupShowStatus::show);
    }
    view.m_CloseBtn->SetInteractable(true);
    view.m_AdsBtnIcon->SetActive(false);
    view.DoShow(nullptr);
    StartTask(FirstFrame());
}

engine::Task RemoveAdsPopupController::FirstFrame() {
    co_await engine::NextFrame();
    UpdateSections();
}

void RemoveAdsPopupController::UpdateSections() {
    RemoveAdsPopupView& v = *mView;
    v.m_CloseBtn->SetInteractable(true);
    v.m_ProgressSlider->SetValue(ProgressPercent());
    // Does nothing while the spinner is inactive, as at the first refresh after opening.
    v.m_CirclePreloaderAds->Hide();
    v.m_AdsBtnText->GetNode().SetActive(true);
    if (IsInTimerNow()) {
        v.m_AdsCG->SetAlpha(0.5f);
        OfferWatch(false);
        v.m_AdsBtnIcon->SetActive(false);
        auto left = static_cast<std::int64_t>(PeriodEnd().SecondsSince(UtcNow()));
        v.m_AdsBtnText->SetText(devicetools::DeviceTools::FormatSecsToTime(left, true));
        // Sections can be refreshed repeatedly during a period; the handle keeps a second
        // countdown from starting beside the first.
        if (!timerTask_.IsRunning()) {
            timerTask_ = StartTask(PeriodTimer());
        }
    } else {
        v.m_AdsCG->SetAlpha(1.f);
        OfferWatch(true);
        v.m_AdsBtnIcon->SetActive(true);
        v.m_AdsBtnText->SetText(
            localization::LocalizationManager::GetLoca("key_removeadspopup_ads_btn_watch_text"));
    }
}

IInternetButtons* RemoveAdsPopupController::Internet() const {
    return sDeps.internet ? sDeps.internet() : nullptr;
}

// While a watch is offered the checker owns the button's interactivity (off while offline);
// otherwise the button is taken back from it and off.
void RemoveAdsPopupController::OfferWatch(bool offer) {
    engine::Button& btn = *mView->m_AdsBtn;
    IInternetButtons* internet = Internet();
    if (offer && internet) {
        internet->RegisterButton(btn);
        return;
    }
    if (internet) {
        internet->UnregisterButton(btn);
    }
    btn.SetInteractable(offer);
}

engine::Task RemoveAdsPopupController::PeriodTimer() {
    while (IsInTimerNow()) {
        // Rounded up so that the last part of a second reads as 1 and not 0: 0.4 s left shows 1.
        auto left = static_cast<std::int64_t>(std::ceil(PeriodEnd().SecondsSince(UtcNow())));
        mView->m_AdsBtnText->SetText(devicetools::DeviceTools::FormatSecsToTime(left, true));
        co_await engine::WaitRealSeconds(1.f);
    }
    // The period is over by now, so this takes the other branch and offers the watch again.
    UpdateSections();
}

void RemoveAdsPopupController::OnWatchClick() {
    // The flags are needed besides the button's own state, because PressWatch gets here without
    // going through the button.
    if (mNowWatch || closing_) {
        return;
    }
    mNowWatch = true;
    RemoveAdsPopupView& v = *mView;
    v.m_AdsBtnIcon->SetActive(false);
    v.m_AdsBtnText->GetNode().SetActive(false);
    OfferWatch(false);
    v.m_CloseBtn->SetInteractable(false);
    v.m_CirclePreloaderAds->Show();
    StartTask(WatchTask());
}

engine::Task RemoveAdsPopupController::WatchTask() {
    constexpr ads::PlacementId kPlacement = ads::PlacementId::RemoveAdPopup;
    // Asks up to four times, a second apart, and once more after the loop, so a player waits about
    // 4 s at most before the warning.
    for (int check = 0; check < 4; ++check) {
        if (sDeps.ads->AdIsReady(kPlacement, true)) {
            break;
        }
        co_await engine::WaitRealSeconds(1.f);
    }
    if (!sDeps.ads->AdIsReady(kPlacement, false)) {
        if (sDeps.showNoAdsWarning) {
            sDeps.showNoAdsWarning();
        }
        UpdateSections();
        mNowWatch = false;
        co_return;
    }
    // Turns the show callback into something the task can wait for; the spinner stays and closing
    // stays blocked until the result arrives.
    engine::Completion<ads::AdShowResTypes> shown;
    sDeps.ads->ShowAd(kPlacement, shown.Callback());
    co_await shown.Wait();
    // A show that ended without a completed view leaves the count alone, and the player can try
    // again.
    if (ads::IsCompletedView(shown.Value())) {
        AddWatchedAd();
    }
    UpdateSections();
    mNowWatch = false;
}

void RemoveAdsPopupController::OnCloseClick() {
    if (closing_ || mNowWatch) {
        return;
    }
    closing_ = true;
    mView->m_CloseBtn->SetInteractable(false);
    OfferWatch(false);
    if (sDeps.events) {
        sDeps.events->SendEvent__remove_ads_popup_show(AdsWatchedForEvent(),
                                                       ads::PopupShowStatus::close);
    }
    // The hide ends later, when the node may already be destroyed; the reference then tests false
    // and the callback is dropped uncalled.
    auto self = engine::Ref<RemoveAdsPopupController>(*this);
    mView->DoHide([self] {
        if (!self) {
            return;
        }
        // Moved to a local first, because the member goes away with the node destroyed below.
        auto complete = std::move(self->mCompleteCallback);
        self->mCompleteCallback = nullptr;
        self->GetNode().Destroy();
        // Cleared before `complete` runs, so that code called from there no longer finds this
        // popup open and may open another.
        sCurController.Reset();
        if (complete) {
            complete();
        }
    });
}

void RemoveAdsPopupController::OnDestroy() {
    // The comparison leaves a popup that was opened in the meantime registered.
    if (sCurController.Get() == this) {
        sCurController.Reset();
    }
}

}  // namespace quorvane::modules::rempveadspopup

/*
 * Runs one popup in two forms, told apart by mCurPopupType. In the download form a press goes
 * straight to the caller's callback, which decides what happens next. In the offline-lock form
 * ShowFake tests the lock conditions, asks the internet checker and hands the answer to ApplyLock,
 * which either lets play go on or stores the lock and shows the screen. OK then swaps the window
 * for the preloader and asks again, and OnInternetResult either closes the screen or brings the
 * window back. The caller's continuation waits in mOnHideComplete until a check succeeds.
 */
#include "src/ui/NeedLoadLevelScreen.h"

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Runtime.h"
#include "src/data/DataContext.h"
#include "src/data/GlobalGameData.h"
#include "src/localization/LocalizationManager.h"
#include "src/ui/UIManager.h"

namespace quorvane::ui {
namespace {

using localization::LocalizationManager;

void Call(const std::function<void()>& cb) {
    if (cb) {
        cb();
    }
}

// The data context's clock wins when there is one, so the waiting time after install follows the
// same clock as the rest of the data layer; the system clock is the fallback.
engine::DateTime UtcNow() {
    const DataContext& ctx = DataContext::Current();
    return ctx.clock ? ctx.clock->UtcNow() : engine::SystemClock().UtcNow();
}

}  // namespace

void NeedLoadLevelScreen::Wire() {
    if (okBtn) {
        okBtn->OnClick.Add(this, [this] { OnOkClick(); });
    }
    if (closeBtn) {
        closeBtn->OnClick.Add(this, [this] { OnCloseClick(); });
    }
}

// The screen phase alone is not enough: the window can be away while the screen itself stays up,
// as during a check, and windowUp_ covers that gap.
bool NeedLoadLevelScreen::WaitsForOk() const {
    return IsOpen() && CurrentPhase() == Phase::Shown && windowUp_ && okBtn &&
           okBtn->Interactable();
}

void NeedLoadLevelScreen::SetCloseVisible(bool visible) {
    if (closeBtn) {
        closeBtn->GetNode().SetActive(visible);
    }
}

void NeedLoadLevelScreen::SetOkPressable(bool pressable) {
    if (okBtn) {
        okBtn->SetInteractable(pressable);
    }
}

void NeedLoadLevelScreen::ApplyTexts() {
    const bool dlc = mCurPopupType == PopupTypes::DLC;
    if (dlcIcon) {
        dlcIcon->SetActive(dlc);
    }
    if (lockIcon) {
        lockIcon->SetActive(!dlc);
    }
    if (titleText) {
        titleText->SetText(LocalizationManager::GetLoca(dlc ? "key_needloadlevel_title"
                                                            : "key_needloadlevel_offline_title"));
    }
    if (descrText) {
        descrText->SetText(LocalizationManager::GetLoca(dlc ? "key_needloadlevel_descr"
                                                            : "key_no_internet_panel"));
    }
    if (okBtnText) {
        okBtnText->SetText(LocalizationManager::GetLoca(dlc ? "key_needloadlevel_ok_btn"
                                                            : "key_needloadlevel_retry_btn"));
    }
}

// The type has to be set before ApplyTexts, which picks the icons and texts from it. The callback
// is kept for one press of either OK or close.
void NeedLoadLevelScreen::ShowForDLC(std::function<void(ActionBtnTypes)> okClickCallback,
                                     bool hideCloseBtn) {
    setScreenType();
    mCurPopupType = PopupTypes::DLC;
    SetCloseVisible(!hideCloseBtn);
    mOkClickCallback = std::move(okClickCallback);
    ApplyTexts();
    SetOkPressable(true);
    windowUp_ = true;
    showScreen([] { UIManager::ScreenShown("needload"); }, false);
    // With no checker this reports online.
    const bool online = Online();
    if (events) {
        events->SendEvent__check_internet_popup(GlobalGameData::Level(), online);
    }
}

// Brings the window back with a new callback and keeps the texts and type as they are. windowUp_
// turns true once the window has finished showing, so WaitsForOk stays false during the animation.
void NeedLoadLevelScreen::ShowWindowOnly(std::function<void(ActionBtnTypes)> okClickCallback,
                                         bool hideCloseBtn) {
    SetCloseVisible(!hideCloseBtn);
    mOkClickCallback = std::move(okClickCallback);
    SetOkPressable(true);
    windowUp_ = false;
    showWindowOnly([this] { windowUp_ = true; });
}

// Leaves mOkClickCallback in place, unlike Hide, which drops it first so that a press during the
// closing animation reaches nobody.
void NeedLoadLevelScreen::HideWindowOnly(std::function<void()> complete) {
    windowUp_ = false;
    hideWindowOnly(std::move(complete));
}

void NeedLoadLevelScreen::Hide(std::function<void()> complete) {
    mOkClickCallback = nullptr;
    windowUp_ = false;
    hideScreen(std::move(complete));
}

// A stored lock counts even when no level has been finished in this session, which is how it
// survives a restart. Otherwise the session count decides: with 3 levels available, 2 finished
// gives false and 3 gives true. Any Active value other than 1 turns the feature off, stored lock
// included.
bool NeedLoadLevelScreen::LockApplies() {
    const auto& feature = GlobalGameData::cfg().LockGameIfNoInternetFeature;
    if (feature.Active != 1) {
        return false;
    }
    const bool wasLocked = DataContext::Current().GetInt(SAVEDATA_WAS_LOCKED, 0) == 1;
    return wasLocked ||
           GlobalGameData::LevelsPerSessionFinished >= feature.AvailableLevelsCountPerSession;
}

void NeedLoadLevelScreen::ShowFake(std::function<void()> onHideComplete) {
    mCurPopupType = PopupTypes::Fake;
    SetCloseVisible(false);
    const auto& feature = GlobalGameData::cfg().LockGameIfNoInternetFeature;
    // Too soon after install the lock is passed over and play goes on at once: with
    // StartAfterSeconds at 3600, an install 600 seconds old skips the check. A stored flag is left
    // untouched on this path.
    if (!LockApplies() || UtcNow().SecondsSince(GlobalGameData::GetInstallDate()) <
                              static_cast<double>(feature.StartAfterSeconds)) {
        Call(onHideComplete);
        return;
    }
    // No checker counts as online, so this clears a stored lock and goes on.
    if (!internet) {
        ApplyLock(true, std::move(onHideComplete));
        return;
    }
    // Asked afresh: until its first probe answers, the checker counts as online, which
    // would let a restart walk past a stored lock.
    internet->CheckInternetConnectionImmediate(
        [self = engine::Ref<NeedLoadLevelScreen>(this),
         done = std::move(onHideComplete)](bool online) mutable {
            // The answer may come after the screen is gone; it is then dropped together with the
            // continuation.
            if (self) {
                self->ApplyLock(online, std::move(done));
            }
        });
}

void NeedLoadLevelScreen::ApplyLock(bool online, std::function<void()> onHideComplete) {
    const DataContext& ctx = DataContext::Current();
    if (!online) {
        engine::Log::Info("[NeedLoadLevelScreen] ShowFake: no internet, play is locked");
        // Saved before the popup appears, so quitting the game while it is up does not lose the
        // lock.
        ctx.SetInt(SAVEDATA_WAS_LOCKED, 1);
        ctx.Save();
        setScreenType();
        mOnHideComplete = std::move(onHideComplete);
        ApplyTexts();
        SetOkPressable(true);
        windowUp_ = true;
        showScreen([] { UIManager::ScreenShown("offline_lock"); }, false);
        return;
    }
    // A successful check lifts the lock for later sessions too, and the continuation runs without
    // the screen having been shown.
    ctx.DeleteKey(SAVEDATA_WAS_LOCKED);
    ctx.Save();
    Call(onHideComplete);
}

void NeedLoadLevelScreen::OnOkClick() {
    if (mCurPopupType == PopupTypes::DLC) {
        // Emptied before the call, so a second press finds nothing, and the callback may itself
        // install a new one through ShowWindowOnly without it being wiped afterwards.
        if (auto cb = std::exchange(mOkClickCallback, nullptr)) {
            cb(ActionBtnTypes::Ok);
        }
        return;
    }
    // Blocks a second press, which would start another check while this one is under way.
    // OnInternetResult makes the button pressable again.
    SetOkPressable(false);
    windowUp_ = false;
    hideWindowOnly([this] {
        if (preloaderScreen) {
            preloaderScreen->Show(0.f, -1.f, false, nullptr);
        }
        if (internet) {
            internet->CheckInternetConnectionImmediate(
                [self = engine::Ref<NeedLoadLevelScreen>(this)](bool online) {
                    if (self) {
                        self->OnInternetResult(online);
                    }
                });
            return;
        }
        // Nothing to ask: online, on the next frame as a probe would answer.
        if (auto seq = std::exchange(checkSeq_, nullptr)) {
            // Stops an earlier pending answer, so that a single one arrives.
            seq->Kill(false);
        }
        checkSeq_ = GetRuntime().Tweens().CreateSequence();
        checkSeq_->SetUpdate(true).SetLink(GetNode());
        checkSeq_->AppendInterval(0.f).AppendCallback([this] {
            // Let go before the result is handled, since that may lead to another check which
            // stores a new sequence here.
            checkSeq_ = nullptr;
            OnInternetResult(true);
        });
    });
}

void NeedLoadLevelScreen::OnInternetResult(bool online) {
    if (preloaderScreen) {
        preloaderScreen->Hide(nullptr);
    }
    SetOkPressable(true);
    if (online) {
        engine::Log::Info("[NeedLoadLevelScreen] internet is back, play continues");
        const DataContext& ctx = DataContext::Current();
        ctx.DeleteKey(SAVEDATA_WAS_LOCKED);
        ctx.Save();
        windowUp_ = false;
        // The continuation is taken out when the closing has finished, so it runs once and may
        // open this screen again.
        hideScreen([this] { Call(std::exchange(mOnHideComplete, nullptr)); });
        return;
    }
    // Still offline: OK stays blocked until the window is fully back, then the player can try
    // again as often as needed.
    SetOkPressable(false);
    showWindowOnly([this] {
        windowUp_ = true;
        SetOkPressable(true);
    });
}

// Shares the one callback with OK, so whichever button is pressed first uses it up.
void NeedLoadLevelScreen::OnCloseClick() {
    if (auto cb = std::exchange(mOkClickCallback, nullptr)) {
        cb(ActionBtnTypes::Close);
    }
}

void NeedLoadLevelScreen::OnDestroy() {
    // The pending callback captures this, so it must not outlive the screen.
    if (auto seq = std::exchange(checkSeq_, nullptr)) {
        seq->Kill(false);
    }
    BaseScreen::OnDestroy();
}

}  // namespace quorvane::ui

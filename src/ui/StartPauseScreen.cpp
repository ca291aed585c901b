/*
 * Runs the home and pause screen from its appearance to the reported choice. Wire hooks up the
 * buttons, Show stores the callbacks and brings the content in, ShowDone unlocks the buttons and
 * lowers the fader, and a click passes through Hide before Report hands the choice on. Show and
 * Hide both advance generation_, and their delayed steps compare it with the value they captured,
 * so a step left over from an earlier showing does nothing. The fade and the ray tweens are held
 * in fields so they can be stopped.
 */
#include "src/ui/StartPauseScreen.h"

#include "engine/core/Node.h"
#include "engine/core/Runtime.h"
#include "engine/core/Sequence.h"
#include "engine/ui/UiTweens.h"
#include "src/data/AccessibilitySettings.h"
#include "src/data/GlobalGameData.h"
#include "src/ui/EnglishTexts.h"
#include "src/ui/GlobalBackground.h"
#include "src/ui/OptionsScreen.h"

namespace quorvane::ui {

void StartPauseScreen::Wire() {
    if (startContinueBtn) {
        startContinueBtn->OnClick.Add(this, [this] { OnPlayClick(); });
    }
    if (optionsBtn) {
        optionsBtn->OnClick.Add(this, [this] { OnOptionsClick(); });
    }
    // Reduced motion switched in the options over this screen stops or starts the rays at once.
    GlobalGameData::OnSettingsChangedEvent().Add(this, [this] {
        const bool running = raysSeq_ != nullptr;
        // Equal flags mean the rays are in the wrong state: turning while motion is reduced, or
        // still while it is allowed. Other settings changes leave a running turn alone instead of
        // restarting it from zero.
        if (GetNode().ActiveSelf() && running == AccessibilitySettings::ReducedMotion()) {
            StartRays();
        }
    });
    if (endlessBtn) {
        endlessBtn->OnClick.Add(this, [this] {
            Hide([this] {
                GetNode().SetActive(false);
                StopRays();
                Report(BtnTypes::Endless);
            });
        });
    }
}

void StartPauseScreen::OnDestroy() {
    // The settings event belongs to GlobalGameData and its handler captures this, so it has to be
    // removed before the screen goes.
    GlobalGameData::OnSettingsChangedEvent().Remove(this);
    KillSeq();
    StopRays();
}

bool StartPauseScreen::IsShowing() const {
    return GetNode().ActiveSelf();
}

void StartPauseScreen::KillSeq() {
    // The field is emptied before Kill, so code reached from there finds no tween left to stop.
    if (auto seq = std::exchange(mSeq, nullptr)) {
        seq->Kill(false);
    }
}

void StartPauseScreen::SetButtonsInteractable(bool on) {
    for (engine::Button* b : {startContinueBtn, optionsBtn, endlessBtn}) {
        if (b) {
            b->SetInteractable(on);
        }
    }
}

// Prepares the screen with its buttons locked; they are unlocked in ShowDone. The previous
// showing's callbacks are overwritten here, including a choice callback that was not used.
void StartPauseScreen::Show(ScreenType type, std::function<void()> onShowDone,
                            std::function<void(BtnTypes)> onBtnClick,
                            std::function<void()> onHideStartCallback) {
    StopRays();
    mOptionsShowed = false;
    SetButtonsInteractable(false);
    mCurType = type;
    mOnShowComplete = std::move(onShowDone);
    mOnBtnClickAction = std::move(onBtnClick);
    mOnHideStartCallback = std::move(onHideStartCallback);
    KillSeq();
    if (cg) {
        cg->SetAlpha(0.f);
    }
    GetNode().SetActive(true);
    if (endlessBtn) {
        endlessBtn->GetNode().SetActive(type == ScreenType::Start);
    }
    // Taken after the old state is cleared; it marks the steps below as belonging to this showing.
    const unsigned gen = ++generation_;
    // Pause skips the covering and the fade, so onShowDone has already run when Show returns.
    if (type == ScreenType::Pause) {
        if (startContinueBtnText) {
            startContinueBtnText->SetText(EnglishTexts::Get("key_continue_btn"));
        }
        if (titleText) {
            titleText->SetText(EnglishTexts::Get("key_pausescreen_title"));
        }
        if (cg) {
            cg->SetAlpha(1.f);
        }
        ShowDone(gen);
        return;
    }
    auto covered = [this, gen] {
        // A Hide or another Show during the covering has advanced generation_, and this showing
        // must not touch the texts or alpha any more.
        if (gen != generation_) {
            return;
        }
        if (startContinueBtnText) {
            startContinueBtnText->SetText(
                EnglishTexts::Format("key_startscreen_play_btn", GlobalGameData::Level()));
        }
        if (titleText) {
            titleText->SetText(EnglishTexts::Get("key_startscreen_title"));
        }
        if (!cg) {
            ShowDone(gen);
            return;
        }
        auto fade = engine::UiTweens::Alpha(*cg, 1.f, 0.3f);
        fade->SetEase(engine::Ease::Linear);
        fade->OnComplete([this, gen] {
            mSeq = nullptr;
            if (gen == generation_) {
                ShowDone(gen);
            }
        });
        // Stored so that KillSeq can stop the fade if the screen is hidden or shown again within
        // its 0.3 seconds.
        mSeq = fade;
    };
    if (fader) {
        // A fade-in reversed before it covered: the screen shows all the same.
        fader->ShowOrSettle([covered](bool) { covered(); });
    } else {
        covered();
    }
}

// Ends a showing: the caller is told first, while the fader is still up, then the rays and buttons
// start, and lowering the fader comes last.
void StartPauseScreen::ShowDone(unsigned gen) {
    if (auto done = std::exchange(mOnShowComplete, nullptr)) {
        done();
    }
    // The callback just run may itself have hidden or reshown the screen; going on would unlock
    // the buttons of a screen that is leaving.
    if (gen != generation_) {
        return;
    }
    StartRays();
    SetButtonsInteractable(true);
    if (bannerStartInit) {
        bannerStartInit();
    }
    auto revealed = [this, gen] {
        if (gen == generation_) {
            OnShownEvent.Raise();
        }
    };
    if (fader) {
        fader->Hide(revealed);
    } else {
        revealed();
    }
}

// Locks the buttons and makes pending show steps stale before anything else runs. Pause, or a
// screen without a fader, finishes within the call; Start finishes once the fader has covered. The
// node stays active, so callers deactivate it in complete.
void StartPauseScreen::Hide(std::function<void()> complete) {
    KillSeq();
    SetButtonsInteractable(false);
    const unsigned gen = ++generation_;
    if (mOnHideStartCallback) {
        mOnHideStartCallback();
    }
    if (mCurType == ScreenType::Pause || !fader) {
        if (cg) {
            cg->SetAlpha(0.f);
        }
        if (complete) {
            complete();
        }
        return;
    }
    fader->Show([this, gen, complete = std::move(complete)] {
        // If the screen was shown or hidden again during the covering, complete is dropped without
        // running.
        if (gen != generation_) {
            return;
        }
        if (cg) {
            cg->SetAlpha(0.f);
        }
        if (complete) {
            complete();
        }
    });
}

void StartPauseScreen::OnPlayClick() {
    Hide([this] {
        GetNode().SetActive(false);
        StopRays();
        // Restart replaces Play when the options were opened during this pause and a setting
        // changed there needs the level rebuilt, as NeedRestartLevel reports.
        if (mCurType == ScreenType::Pause && mOptionsShowed && optionsScreen &&
            optionsScreen->NeedRestartLevel()) {
            Report(BtnTypes::Restart);
            if (ads) {
                ads->ShowBannerAd();
            }
            return;
        }
        // The level's start may carry an interstitial; whatever its result, Play follows.
        if (mCurType == ScreenType::Start && ads &&
            ads->AdIsReady(ads::PlacementId::start_level_start, false)) {
            // The callback holds a Ref and tests it, because the screen may be gone by the time
            // the ad ends.
            ads->ShowAd(ads::PlacementId::start_level_start,
                        [self = engine::Ref<StartPauseScreen>(*this)](ads::AdShowResTypes) {
                            if (self) {
                                self->Report(BtnTypes::Play);
                            }
                        });
            return;
        }
        Report(BtnTypes::Play);
    });
}

void StartPauseScreen::OnOptionsClick() {
    if (!optionsScreen) {
        return;
    }
    // Show resets this, so a restart is considered only if the options were opened from this
    // showing.
    mOptionsShowed = true;
    optionsScreen->Show(OptionsScreen::ViewType::Options, nullptr);
}

void StartPauseScreen::PressPlay() {
    // The buttons are locked during fades and hiding, so a key press at that time is ignored as a
    // tap would be.
    if (startContinueBtn && startContinueBtn->IsInteractable()) {
        startContinueBtn->Click();
    }
}

void StartPauseScreen::HideWithRestartBtn() {
    Hide([this] {
        GetNode().SetActive(false);
        StopRays();
        Report(BtnTypes::Restart);
    });
}

void StartPauseScreen::Report(BtnTypes button) {
    // Once per showing: the callback is dropped before it runs.
    if (auto cb = std::exchange(mOnBtnClickAction, nullptr)) {
        cb(button);
    }
}

// Sets the alpha directly, with no fader, callbacks or new generation, and unlocks the buttons
// whatever the value.
void StartPauseScreen::SetAlpha(float val) {
    KillSeq();
    if (cg) {
        cg->SetAlpha(val);
    }
    SetButtonsInteractable(true);
}

void StartPauseScreen::SetAlphaAnim(float val) {
    KillSeq();
    if (!cg) {
        SetButtonsInteractable(true);
        return;
    }
    auto fade = engine::UiTweens::Alpha(*cg, val, 0.3f);
    fade->SetEase(engine::Ease::Linear);
    // No generation check is needed here: Hide and Show stop this tween through KillSeq before
    // they change anything visible.
    fade->OnComplete([this] {
        mSeq = nullptr;
        SetButtonsInteractable(true);
    });
    mSeq = fade;
}

// A screen that is inactive or fully transparent has nothing to hide, so complete runs at once and
// the hide-start callback is not called.
void StartPauseScreen::HideAnim(std::function<void()> complete) {
    if (GetNode().ActiveSelf() && cg && cg->Alpha() > 0.f) {
        Hide(std::move(complete));
        return;
    }
    if (complete) {
        complete();
    }
}

void StartPauseScreen::StartRays() {
    StopRays();
    if (!raysTr) {
        return;
    }
    raysTr->SetActive(!AccessibilitySettings::ReducedMotion());
    if (AccessibilitySettings::ReducedMotion()) {
        return;  // no turning rays at all
    }
    // The rays grow from nothing to 1.1 and settle at 1 over 1.6 seconds, while turning 18 degrees
    // a second (360 in 20) without end.
    raysTr->SetLocalScale({0.f, 0.f});
    raysTr->SetLocalRotation(0.f);
    auto spin = engine::UiTweens::Rotation(*raysTr, 360.f, 20.f);
    spin->SetEase(engine::Ease::Linear)
        .SetLoops(-1, engine::LoopType::Incremental)
        .SetDecorative(true);
    auto seq = GetRuntime().Tweens().CreateSequence();
    seq->SetUpdate(true).SetLink(*raysTr);
    seq->Append(engine::UiTweens::Scale(*raysTr, {1.1f, 1.1f}, 0.8f)
                    ->SetEase(engine::Ease::OutSine)
                    .shared_from_this());
    seq->Append(engine::UiTweens::Scale(*raysTr, {1.f, 1.f}, 0.8f)
                    ->SetEase(engine::Ease::InSine)
                    .shared_from_this());
    // The turn loops forever, so this field stays set until StopRays; the settings handler in Wire
    // reads it as the sign that the rays are running.
    raysSeq_ = spin;
    mRaysScale_ = seq;
}

void StartPauseScreen::StopRays() {
    for (auto* slot : {&raysSeq_, &mRaysScale_}) {
        if (auto t = std::exchange(*slot, nullptr)) {
            t->Kill(false);
        }
    }
}

}  // namespace quorvane::ui

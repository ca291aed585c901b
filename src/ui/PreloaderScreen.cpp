/*
 * Runs a waiting overlay that shows either a spinner or a percent bar. Show, ShowProgress and
 * ShowAd all go through Begin, which first stops whatever an earlier call left running, then shows
 * the screen and schedules the indicator and the automatic hide. Hide gathers its callers in
 * pendingHides_ and fades the spinner before the screen goes, while HideImmediate drops both at
 * once. Timers sit in steps_; the spinner's fades have handles of their own.
 */
#include "src/ui/PreloaderScreen.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/ui/UiTweens.h"

namespace quorvane::ui {

std::string PreloaderScreen::PercentText(int percent) {
    return std::to_string(percent) + "%";
}

std::shared_ptr<engine::Sequence> PreloaderScreen::NewSteps() {
    auto seq = GetRuntime().Tweens().CreateSequence();
    seq->SetUpdate(true).SetLink(GetNode());
    return seq;
}

void PreloaderScreen::KillSteps() {
    for (auto& seq : std::exchange(steps_, {})) {
        seq->Kill(false);
    }
}

void PreloaderScreen::CompleteHides() {
    // The list is emptied before the callbacks run, as one of them may call Show or Hide again and
    // change pendingHides_ during the loop.
    for (auto& cb : std::exchange(pendingHides_, {})) {
        if (cb) {
            cb();
        }
    }
}

void PreloaderScreen::Show(float delay, float hideAfterSecs, bool isTransparent,
                           std::function<void()> complete) {
    Begin(delay, hideAfterSecs, isTransparent, false, std::move(complete));
}

void PreloaderScreen::ShowProgress(float delay, float hideAfterSecs) {
    Begin(delay, hideAfterSecs, false, true, nullptr);
}

void PreloaderScreen::ShowAd(std::function<void()> complete) {
    Begin(0.f, -1.f, false, false, std::move(complete));
    // Must follow Begin, which switches this line off.
    if (m_AdLoadingTextGO) {
        m_AdLoadingTextGO->SetActive(true);
    }
}

void PreloaderScreen::Begin(float delay, float hideAfterSecs, bool isTransparent, bool bar,
                            std::function<void()> complete) {
    setScreenType();
    KillSteps();
    // A hide under way is superseded: its callers hear back now.
    if (auto seq = std::exchange(spinnerHideSeq_, nullptr)) {
        seq->Kill(false);
    }
    CompleteHides();
    StopSpinnerNow();
    SetProgressVisible(false);
    if (m_AdLoadingTextGO) {
        m_AdLoadingTextGO->SetActive(false);
    }
    indicatorShowShowDelay = delay;
    mHideAfterSec = hideAfterSecs;
    showScreen(std::move(complete), isTransparent);

    auto showIndicator = [this, bar] {
        if (bar) {
            // Reset before the bar appears, so that the percentage of an earlier run is not seen.
            SetProgressValue(0);
            SetProgressVisible(true);
        } else {
            StartSpinner();
        }
    };
    if (delay > 0.f) {
        auto seq = NewSteps();
        seq->AppendInterval(delay).AppendCallback(showIndicator);
        steps_.push_back(seq);
    } else {
        showIndicator();
    }
    // Any negative time means the screen stays until it is hidden.
    if (hideAfterSecs >= 0.f) {
        auto seq = NewSteps();
        // Both times count from Begin: with a delay of 1 and a hide after 3, the indicator gets
        // about 2 seconds.
        seq->AppendInterval(hideAfterSecs).AppendCallback([this] { Hide(nullptr); });
        steps_.push_back(seq);
    }
}

void PreloaderScreen::SetProgressValue(int percent) {
    // Out-of-range values are pulled in, so 130 counts as 100; the fill takes a fraction, 45
    // becoming 0.45.
    progressValue_ = std::clamp(percent, 0, 100);
    if (progressFill) {
        progressFill->SetFillAmount(static_cast<float>(progressValue_) * 0.01f);
    }
    if (progressText) {
        progressText->SetText(PercentText(progressValue_));
    }
}

void PreloaderScreen::SetProgressVisible(bool visible) {
    if (progressSlider) {
        progressSlider->SetActive(visible);
    }
}

void PreloaderScreen::StartSpinner() {
    // Set even without a spinner object, so Hide checks both the flag and the pointer.
    spinnerShowing_ = true;
    if (!preloader) {
        return;
    }
    preloader->GetNode().SetActive(true);
    preloader->SetAlpha(0.f);
    auto seq = NewSteps();
    seq->Append(engine::UiTweens::Alpha(*preloader, 1.f, kSpinnerFade)
                    ->SetEase(engine::Ease::Linear)
                    .shared_from_this());
    spinnerSeq_ = seq;
    if (spinnerCells) {
        // The cells light up one after another: a twelfth of a turn each step.
        auto spin = NewSteps();
        // Twelve steps of 30 degrees at 0.1 seconds each make a full turn in 1.2 seconds.
        spin->AppendInterval(kSpinnerStep).AppendCallback([cells = spinnerCells] {
            cells->SetLocalRotation(cells->LocalRotation() - 30.f);
        });
        spin->SetLoops(-1);
        spin->SetDecorative(true);
        steps_.push_back(spin);
    }
}

void PreloaderScreen::StopSpinnerNow() {
    spinnerShowing_ = false;
    if (auto seq = std::exchange(spinnerSeq_, nullptr)) {
        seq->Kill(false);
    }
    if (preloader) {
        preloader->SetAlpha(0.f);
        preloader->GetNode().SetActive(false);
    }
}

void PreloaderScreen::Hide(std::function<void()> complete) {
    // Already hidden: the caller is answered at once, since no fade will follow to do it.
    if (!GetNode().ActiveSelf()) {
        if (complete) {
            complete();
        }
        return;
    }
    // Stored before the check below, so that a caller joining a running hide is answered with the
    // rest.
    pendingHides_.push_back(std::move(complete));
    if (spinnerHideSeq_) {
        return;  // joins the hide under way
    }
    // Also cancels a spinner still waiting for its delay, which would otherwise appear during the
    // hide.
    KillSteps();
    if (m_AdLoadingTextGO) {
        m_AdLoadingTextGO->SetActive(false);
    }
    SetProgressVisible(false);
    if (!spinnerShowing_ || !preloader) {
        // No spinner to fade out (bar mode, or hidden before its delay): nothing to wait for.
        StopSpinnerNow();
        hideScreenImmediate();
        CompleteHides();
        return;
    }
    spinnerShowing_ = false;
    if (auto seq = std::exchange(spinnerSeq_, nullptr)) {
        seq->Kill(false);
    }
    auto seq = NewSteps();
    seq->Append(engine::UiTweens::Alpha(*preloader, 0.f, kSpinnerFade)
                    ->SetEase(engine::Ease::Linear)
                    .shared_from_this());
    seq->OnComplete([this] {
        // Cleared first, so that a later Hide does not try to join a fade that has ended.
        spinnerHideSeq_ = nullptr;
        StopSpinnerNow();
        hideScreen([this] { CompleteHides(); });
    });
    spinnerHideSeq_ = seq;
}

void PreloaderScreen::HideImmediate() {
    if (m_AdLoadingTextGO) {
        m_AdLoadingTextGO->SetActive(false);
    }
    if (!GetNode().ActiveSelf()) {
        return;
    }
    KillSteps();
    if (auto seq = std::exchange(spinnerHideSeq_, nullptr)) {
        seq->Kill(false);
    }
    StopSpinnerNow();
    SetProgressVisible(false);
    hideScreenImmediate();
    // Last, so that callbacks find the screen already hidden.
    CompleteHides();
}

void PreloaderScreen::OnDestroy() {
    KillSteps();
    for (auto* seq : {&spinnerSeq_, &spinnerHideSeq_}) {
        if (auto s = std::exchange(*seq, nullptr)) {
            s->Kill(false);
        }
    }
    BaseScreen::OnDestroy();
}

}  // namespace quorvane::ui

/*
 * Runs the animated show and hide of a screen as a state machine over phase_, with one main
 * sequence and one pending completion at a time. Each show or hide that goes ahead raises
 * generation_, and callbacks holding an older number do nothing. A popup being shown joins the
 * shared stack and waits for the one below to hide; when it closes, it leaves the stack and the
 * one below is shown again. The window-only calls use a sequence of their own and leave phase,
 * stack and events alone.
 */
#include "src/ui/BaseScreen.h"

#include <algorithm>

#include "engine/core/Node.h"
#include "engine/core/Runtime.h"
#include "engine/ui/UiTweens.h"

namespace quorvane::ui {

ScreenTypes BaseScreen::CurrentScreenType = ScreenTypes::Other;
std::vector<BaseScreen*> BaseScreen::s_ActivePopups;

void BaseScreen::ResetForTests() {
    s_ActivePopups.clear();
    CurrentScreenType = ScreenTypes::Other;
}

bool BaseScreen::IsOpen() const {
    // A popup waiting for the one below to hide is already in Showing, but does not count as open
    // while its node is inactive.
    return GetNode().ActiveSelf() && phase_ != Phase::Hiding && phase_ != Phase::Hidden;
}

void BaseScreen::KillSeq() {
    if (auto seq = std::exchange(mShowSeq, nullptr)) {
        seq->Kill(false);
    }
}

void BaseScreen::CompleteSuperseded() {
    // Emptied before the call, so a callback that starts another show or hide can store its own
    // completion. The normal ends of show and hide use this too.
    auto callback = std::exchange(pending_, nullptr);
    if (callback) {
        callback();
    }
}

std::shared_ptr<engine::Sequence> BaseScreen::NewSeq() {
    auto seq = GetRuntime().Tweens().CreateSequence();
    seq->SetUpdate(true);
    seq->SetLink(GetNode());
    return seq;
}

void BaseScreen::showScreen(std::function<void()> completeCallback, bool isTransparent) {
    // The active check lets a screen whose node was switched off from elsewhere be shown anew. A
    // second request during a show is answered at once, without waiting for the animation.
    if (GetNode().ActiveSelf() && (phase_ == Phase::Shown || phase_ == Phase::Showing)) {
        if (completeCallback) {
            completeCallback();
        }
        return;
    }
    if (phase_ == Phase::Hiding) {
        // The hide never finishes: its caller hears back now, and the show takes over
        // from the current opacity and scale.
        KillSeq();
        // The hide disabled the buttons and its FinishHide will not run now, so they are enabled
        // here.
        RestoreButtons();
        CompleteSuperseded();
    }
    ++generation_;
    const unsigned gen = generation_;
    phase_ = Phase::Showing;
    // Kept in the member while the popup below hides, so that a hide arriving in between can still
    // call it.
    pending_ = std::move(completeCallback);

    BaseScreen* below = nullptr;
    // A popup covered by another keeps its place on the stack and must not be pushed again when it
    // returns. Opening B over A makes the stack A, B; closing B leaves A, which is shown without a
    // second entry.
    if (isPopup &&
        std::find(s_ActivePopups.begin(), s_ActivePopups.end(), this) == s_ActivePopups.end()) {
        if (!s_ActivePopups.empty()) {
            below = s_ActivePopups.back();
        }
        s_ActivePopups.push_back(this);
    }
    if (below && below->GetNode().ActiveSelf()) {
        below->hideScreen([this, gen, isTransparent] {
            // If this popup was hidden while the one below was still animating out, the number has
            // changed and the show does not begin.
            if (gen == generation_ && phase_ == Phase::Showing) {
                BeginShow(std::exchange(pending_, nullptr), isTransparent);
            }
        });
        return;
    }
    BeginShow(std::exchange(pending_, nullptr), isTransparent);
}

void BaseScreen::BeginShow(std::function<void()> completeCallback, bool isTransparent) {
    GetNode().SetActive(true);
    KillSeq();
    phase_ = Phase::Showing;
    // Stored before the start event, so that a handler hiding the screen also completes this show.
    pending_ = std::move(completeCallback);
    onShowStart_.Raise(*this);
    if (phase_ != Phase::Showing) {
        return;  // a handler hid the screen again
    }
    bool anyTween = false;
    auto seq = NewSeq();
    if (backgroundFaderImg) {
        backgroundFaderImg->SetAlpha(0.f);
        // A transparent show leaves the fader at 0 and animates only the window.
        if (!isTransparent) {
            seq->Append(engine::UiTweens::Alpha(*backgroundFaderImg, kBackFadeValue, 0.5f)
                            ->SetEase(engine::Ease::Linear)
                            .shared_from_this());
            anyTween = true;
        }
    }
    if (windowRt) {
        windowRt->GetNode().SetLocalScale({0.f, 0.f});
        auto scale = engine::UiTweens::Scale(windowRt->GetNode(), {1.f, 1.f}, 0.4f);
        scale->SetEase(engine::Ease::OutBack);
        // Joined to the fade when there is one, so that the two run together.
        if (anyTween) {
            seq->Join(scale);
        } else {
            seq->Append(scale);
        }
        anyTween = true;
    }
    // With nothing to animate the show finishes here, and the completion runs before the call
    // returns.
    if (!anyTween) {
        seq->Kill(false);
        FinishShow();
        return;
    }
    const unsigned gen = generation_;
    seq->OnComplete([this, gen] {
        if (gen == generation_) {
            // Cleared before FinishShow, whose handlers may start a hide and store a new sequence
            // here.
            mShowSeq = nullptr;
            FinishShow();
        }
    });
    mShowSeq = seq;
}

void BaseScreen::FinishShow() {
    // The phase is set first, so the completion and the event handlers already see the screen as
    // shown.
    phase_ = Phase::Shown;
    CompleteSuperseded();  // the show's own completion, now that it is done
    onShowDone_.Raise(*this);
}

void BaseScreen::hideScreen(std::function<void()> completeCallback) {
    // The interrupted show hears back now, before its completion is replaced by the hide's.
    if (phase_ == Phase::Showing) {
        CompleteSuperseded();
    }
    KillSeq();
    ++generation_;
    const unsigned gen = generation_;
    if (phase_ == Phase::Hiding) {
        // A second hide joins the first: both hear back when the screen is gone.
        auto first = std::exchange(pending_, nullptr);
        // The pair becomes the new pending completion, so a third hide wraps it again and the
        // calls still run in order of request.
        pending_ = [first = std::move(first), second = std::move(completeCallback)] {
            if (first) {
                first();
            }
            if (second) {
                second();
            }
        };
    } else {
        pending_ = std::move(completeCallback);
        std::vector<engine::Button*> buttons;
        GetNode().GetBehavioursInChildren(buttons, true);
        for (engine::Button* b : buttons) {
            // Only buttons that were enabled are remembered, so restoring does not enable one that
            // was off before the hide.
            if (b->Interactable()) {
                b->SetInteractable(false);
                lockedButtons_.emplace_back(b);
            }
        }
    }
    phase_ = Phase::Hiding;

    bool anyTween = false;
    auto seq = NewSeq();
    if (backgroundFaderImg) {
        seq->Append(engine::UiTweens::Alpha(*backgroundFaderImg, 0.f, 0.4f)
                        ->SetEase(engine::Ease::Linear)
                        .shared_from_this());
        anyTween = true;
    }
    if (windowRt) {
        auto scale = engine::UiTweens::Scale(windowRt->GetNode(), {0.f, 0.f}, 0.3f);
        scale->SetEase(engine::Ease::InCubic);
        if (anyTween) {
            seq->Join(scale);
        } else {
            seq->Append(scale);
        }
        anyTween = true;
    }
    if (!anyTween) {
        seq->Kill(false);
        FinishHide();
        return;
    }
    seq->OnComplete([this, gen] {
        // A show or another hide started meanwhile has raised the number, and this end is then
        // ignored.
        if (gen == generation_) {
            mShowSeq = nullptr;
            FinishHide();
        }
    });
    mShowSeq = seq;
}

void BaseScreen::FinishHide() {
    // Off the stack before anyone hears of the hide, so a handler that opens
    // another popup sees a stack without this one.
    BaseScreen* below = nullptr;
    // Only the top popup leaves the stack. One that hides because another opened above it is no
    // longer on top, so it stays and can come back.
    if (isPopup && !s_ActivePopups.empty() && s_ActivePopups.back() == this) {
        s_ActivePopups.pop_back();
        below = s_ActivePopups.empty() ? nullptr : s_ActivePopups.back();
    }
    phase_ = Phase::Hidden;
    GetNode().SetActive(false);
    RestoreButtons();
    CompleteSuperseded();
    onHide_.Raise(*this);
    // Comes last, so that a popup opened by the completion or a hide handler is on the stack first
    // and keeps the one below hidden.
    RestorePopupBelow(below);
}

void BaseScreen::RestoreButtons() {
    for (auto& ref : lockedButtons_) {
        // A button destroyed during the hide gives null here and is skipped.
        if (auto* b = ref.Get()) {
            b->SetInteractable(true);
        }
    }
    lockedButtons_.clear();
}

void BaseScreen::RestorePopupBelow(BaseScreen* below) {
    // Only if nothing was pushed meanwhile and the popup is really closed.
    if (below && !s_ActivePopups.empty() && s_ActivePopups.back() == below && !below->IsOpen()) {
        below->showScreen(nullptr, false);
    }
}

// Reaches the same end state as hideScreen without animation, in the same order: stack, phase,
// node, buttons, completion, event. Raising the generation stops a running show or hide from
// finishing later, and its waiting completion is called here instead.
void BaseScreen::hideScreenImmediate() {
    KillSeq();
    ++generation_;
    if (backgroundFaderImg) {
        backgroundFaderImg->SetAlpha(0.f);
    }
    if (windowRt) {
        windowRt->GetNode().SetLocalScale({0.f, 0.f});
    }
    BaseScreen* below = nullptr;
    if (isPopup && !s_ActivePopups.empty() && s_ActivePopups.back() == this) {
        s_ActivePopups.pop_back();
        below = s_ActivePopups.empty() ? nullptr : s_ActivePopups.back();
    }
    phase_ = Phase::Hidden;
    GetNode().SetActive(false);
    RestoreButtons();
    CompleteSuperseded();
    onHide_.Raise(*this);
    RestorePopupBelow(below);
}

void BaseScreen::WindowTween(float to, float duration, engine::Ease ease,
                             std::function<void()> done) {
    if (auto seq = std::exchange(windowSeq_, nullptr)) {
        seq->Kill(false);
    }
    // Without a window there is nothing to scale, so the callback runs at once.
    if (!windowRt) {
        if (done) {
            done();
        }
        return;
    }
    // Opening starts from nothing; closing, with to at 0, goes on from the window's present scale.
    if (to > 0.f) {
        windowRt->GetNode().SetLocalScale({0.f, 0.f});
    }
    auto seq = NewSeq();
    auto scale = engine::UiTweens::Scale(windowRt->GetNode(), {to, to}, duration);
    scale->SetEase(ease);
    seq->Append(scale);
    seq->OnComplete([done = std::move(done)] {
        if (done) {
            done();
        }
    });
    windowSeq_ = seq;
}

void BaseScreen::showWindowOnly(std::function<void()> completeCallback) {
    // This is the only difference from showPopup, which expects the node to be active already.
    GetNode().SetActive(true);
    WindowTween(1.f, 0.4f, engine::Ease::OutBack, std::move(completeCallback));
}

void BaseScreen::showPopup(std::function<void()> completeCallback) {
    WindowTween(1.f, 0.4f, engine::Ease::OutBack, std::move(completeCallback));
}

void BaseScreen::hideWindowOnly(std::function<void()> completeCallback) {
    // The node stays active with its window scaled to zero; only the full hide switches it off.
    WindowTween(0.f, 0.3f, engine::Ease::InCubic, std::move(completeCallback));
}

void BaseScreen::hidePopup(std::function<void()> completeCallback) {
    WindowTween(0.f, 0.3f, engine::Ease::InCubic, std::move(completeCallback));
}

void BaseScreen::OnDestroy() {
    KillSeq();
    if (auto seq = std::exchange(windowSeq_, nullptr)) {
        seq->Kill(false);
    }
    // The stack holds plain pointers shared by all screens, so a destroyed screen has to be
    // removed from whatever position it has, or later shows would use a dangling pointer.
    std::erase(s_ActivePopups, this);
}

}  // namespace quorvane::ui

/*
 * Fades a full-screen image between clear and opaque and runs queued callbacks at each end. Show
 * and Hide record the wanted state in mShowed, queue their callback and hand over to Fade, which
 * ends in Reached either at once or from its tween. fading_ tells a cover still on its way from
 * one that stands, so IsCovering needs both flags.
 */
#include "src/ui/GlobalBackground.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Node.h"
#include "engine/core/Runtime.h"

namespace quorvane::ui {

float GlobalBackground::Alpha() const {
    return mImg ? mImg->Alpha() : (GetNode().ActiveSelf() ? 1.f : 0.f);
}

void GlobalBackground::SetAlpha(float a) {
    if (mImg) {
        mImg->SetAlpha(a);
    }
}

bool GlobalBackground::IsCovering() const {
    return mShowed && !fading_ && GetNode().ActiveSelf();
}

void GlobalBackground::KillFade() {
    fading_ = false;
    if (auto seq = std::exchange(mSeq, nullptr)) {
        seq->Kill(false);
    }
}

void GlobalBackground::Show(std::function<void()> completeCallback) {
    if (IsCovering()) {
        if (completeCallback) {
            completeCallback();
        }
        return;
    }
    if (completeCallback) {
        showWaiters_.push_back(std::move(completeCallback));
    }
    if (mShowed) {
        return;  // already fading in; the callback waits for the end
    }
    if (mImg) {
        mImg->SetRaycastTarget(true);
    }
    // The alpha is zeroed only when the node was off; a Show that reverses a fade-out goes on from
    // the alpha on screen.
    if (!GetNode().ActiveSelf()) {
        GetNode().SetActive(true);
        SetAlpha(0.f);
    }
    // Set before Fade, which may finish at once and run waiters that ask whether the screen is
    // covered.
    mShowed = true;
    Fade(1.f);
}

void GlobalBackground::Hide(std::function<void()> completeCallback) {
    if (!mShowed && !fading_) {
        if (completeCallback) {
            completeCallback();
        }
        return;
    }
    if (completeCallback) {
        hideWaiters_.push_back(std::move(completeCallback));
    }
    if (!mShowed) {
        return;  // already fading out
    }
    mShowed = false;
    // What it uncovers takes taps while it fades.
    if (mImg) {
        mImg->SetRaycastTarget(false);
    }
    Fade(0.f);
}

void GlobalBackground::ShowNow() {
    KillFade();
    if (mImg) {
        mImg->SetRaycastTarget(true);
    }
    GetNode().SetActive(true);
    SetAlpha(1.f);
    mShowed = true;
    Reached(true);
}

void GlobalBackground::Fade(float to) {
    // Stopped first, so Alpha() below reads the value the old fade had reached: turning back at
    // 0.4 towards 0 takes 0.5 * 0.4 = 0.2 seconds.
    KillFade();
    // A reversed fade takes only the share of the time it has to cover.
    float duration = kFadeSeconds * std::fabs(to - Alpha());
    if (!mImg || duration <= 0.f) {
        if (to <= 0.f) {
            GetNode().SetActive(false);
        }
        SetAlpha(to);
        Reached(to > 0.f);
        return;
    }
    fading_ = true;
    auto tween =
        GetRuntime().Tweens().To<float>([img = mImg] { return img->Alpha(); },
                                        [img = mImg](float a) { img->SetAlpha(a); }, to, duration);
    tween->SetEase(engine::Ease::Linear).SetUpdate(true).SetLink(GetNode());
    tween->OnComplete([this, to] {
        // Both are cleared before the node is switched off, so OnDisable finds no fade to kill,
        // and before the waiters run, as one of them may start a new fade.
        mSeq = nullptr;
        fading_ = false;
        if (to <= 0.f) {
            GetNode().SetActive(false);
        }
        Reached(to > 0.f);
    });
    mSeq = tween;
}

void GlobalBackground::ShowOrSettle(std::function<void(bool covered)> settled) {
    Show(nullptr);
    // Show may have finished on the spot, with its waiters already run; an entry queued now would
    // wait for the next end.
    if (IsCovering()) {
        settled(true);
        return;
    }
    settleWaiters_.push_back(std::move(settled));
}

void GlobalBackground::Reached(bool shown) {
    // Copied out first: a waiter may queue a new one.
    auto waiters = std::exchange(shown ? showWaiters_ : hideWaiters_, {});
    for (auto& w : waiters) {
        if (w) {
            w();
        }
    }
    auto settled = std::exchange(settleWaiters_, {});
    for (auto& w : settled) {
        if (w) {
            w(shown);
        }
    }
}

void GlobalBackground::OnDisable() {
    // Deactivated from outside mid-fade: the fade is dropped; waiters stay queued.
    if (fading_) {
        KillFade();
    }
}

void GlobalBackground::OnDestroy() {
    KillFade();
}

}  // namespace quorvane::ui

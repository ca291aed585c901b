/*
 * Drives the boot screen's fill bar and its final fade with two separate tweens, so progress
 * updates don't disturb the fade. Show resets the alpha and the bar, SetProgressValue replaces the
 * running bar tween, and Hide ends by destroying the node, so the screen can't be shown again.
 */
#include "src/ui/GamePrestartScreen.h"

#include "engine/core/Node.h"
#include "engine/core/Runtime.h"
#include "engine/core/Sequence.h"
#include "engine/ui/UiTweens.h"

namespace quorvane::ui {

void GamePrestartScreen::Kill(std::shared_ptr<engine::Tween>& t) {
    if (auto old = std::exchange(t, nullptr)) {
        old->Kill(false);
    }
}

float GamePrestartScreen::Progress() const {
    return progressFill ? progressFill->FillAmount() : 0.f;
}

void GamePrestartScreen::Show() {
    Kill(mSeq);
    GetNode().SetActive(true);
    if (cg) {
        cg->SetAlpha(1.f);
    }
    if (progressFill) {
        progressFill->SetFillAmount(0.f);
    }
}

void GamePrestartScreen::SetProgressValue(float curVal, float nextVal) {
    Kill(mProgressSeq);
    if (!progressFill) {
        return;
    }
    // A lower value is set at once without animation: with the bar at 0.5, (0.4, 0.8) puts it at
    // 0.4 and leaves it there.
    if (curVal < progressFill->FillAmount()) {
        progressFill->SetFillAmount(curVal);
        return;
    }
    auto seq = GetRuntime().Tweens().CreateSequence();
    seq->SetUpdate(true).SetLink(GetNode());
    seq->Append(engine::UiTweens::FillAmount(*progressFill, curVal, 0.2f)
                    ->SetEase(engine::Ease::InSine)
                    .shared_from_this());
    // From 0.2, (0.4, 0.6) reaches 0.4 in 0.2 seconds, then creeps to 0.6 over 3; a nextVal not
    // above curVal adds no creep.
    if (nextVal > 0.f && curVal < nextVal) {
        // Keeps moving while the next start-up step runs.
        seq->Append(engine::UiTweens::FillAmount(*progressFill, nextVal, 3.f)
                        ->SetEase(engine::Ease::Linear)
                        .shared_from_this());
    }
    mProgressSeq = seq;
}

void GamePrestartScreen::Hide(std::function<void()> complete) {
    Kill(mSeq);
    auto done = [this, complete = std::move(complete)] {
        if (complete) {
            complete();
        }
        // Comes last, as the callback may still need the screen.
        GetNode().Destroy();
    };
    if (!cg) {
        done();
        return;
    }
    auto fade = engine::UiTweens::Alpha(*cg, 0.f, 0.5f);
    fade->SetEase(engine::Ease::Linear);
    fade->OnComplete(std::move(done));
    mSeq = fade;
}

void GamePrestartScreen::OnDisable() {
    Kill(mSeq);
    Kill(mProgressSeq);
}

void GamePrestartScreen::OnDestroy() {
    Kill(mSeq);
    Kill(mProgressSeq);
}

}  // namespace quorvane::ui

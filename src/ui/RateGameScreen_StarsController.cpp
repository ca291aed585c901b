/*
 * Turns a press on one button of a row into a star count and an animation of the fill images. The
 * count is raised first; the pressed index is then compared with the last star that shows any
 * fill, and one sequence fills upwards or empties downwards. The images' fill amounts are the only
 * record of where the row stands.
 */
#include "src/ui/RateGameScreen_StarsController.h"

#include "engine/core/Node.h"
#include "engine/core/Runtime.h"
#include "engine/ui/UiTweens.h"

namespace quorvane::ui {

void RateGameScreen_StarsController::Wire() {
    for (int i = 0; i < static_cast<int>(starBtns.size()); ++i) {
        if (starBtns[i]) {
            starBtns[i]->OnClick.Add(this, [this, i] { OnStarClick(i); });
        }
    }
}

void RateGameScreen_StarsController::OnDisable() {
    KillSeq();
}

void RateGameScreen_StarsController::OnDestroy() {
    KillSeq();
    for (engine::Button* b : starBtns) {
        if (b) {
            b->OnClick.Remove(this);
        }
    }
}

void RateGameScreen_StarsController::KillSeq() {
    if (auto s = std::exchange(seq, nullptr)) {
        s->Kill(false);
    }
    nowAnim = false;
}

void RateGameScreen_StarsController::ResetAll() {
    KillSeq();
    for (engine::Image* img : starFillImgs) {
        if (img) {
            img->SetFillAmount(0.f);
        }
    }
}

void RateGameScreen_StarsController::LockBtns(bool val) {
    for (engine::Button* b : starBtns) {
        if (b) {
            b->SetInteractable(!val);
        }
    }
}

// Any fill above zero counts, so a partly filled star is included. An empty row gives -1, which
// makes a press on any star a filling one.
int RateGameScreen_StarsController::LastFilledIndex() const {
    int last = -1;
    for (int i = 0; i < static_cast<int>(starFillImgs.size()); ++i) {
        if (starFillImgs[i] && starFillImgs[i]->FillAmount() > 0.f) {
            last = i;
        }
    }
    return last;
}

void RateGameScreen_StarsController::OnStarClick(int index) {
    On5StarClickedEvent.Raise(index + 1);
    const int last = LastFilledIndex();
    // The row already ends at the pressed star, so completion is raised at once, without locking
    // or a sequence.
    if (index == last) {
        OnStarAnimCompleteEvent.Raise();
        return;
    }
    KillSeq();
    auto s = GetRuntime().Tweens().CreateSequence();
    s->SetUpdate(true).SetLink(GetNode());
    const int count = static_cast<int>(starFillImgs.size());
    if (index > last) {
        // Starts at the first star so that one left partly filled is topped up; full ones are
        // skipped. With last = 1 and index = 3, stars 2 and 3 fill in 0.2 s.
        for (int i = 0; i <= index && i < count; ++i) {
            if (starFillImgs[i] && starFillImgs[i]->FillAmount() < 1.f) {
                s->Append(engine::UiTweens::FillAmount(*starFillImgs[i], 1.f, kStarFillSecs)
                              ->SetEase(engine::Ease::Linear)
                              .shared_from_this());
            }
        }
    } else {
        // The pressed star itself stays filled: with last = 4 and index = 1, stars 4, 3 and 2
        // empty in that order.
        for (int i = last; i > index; --i) {
            if (i < count && starFillImgs[i] && starFillImgs[i]->FillAmount() > 0.f) {
                s->Append(engine::UiTweens::FillAmount(*starFillImgs[i], 0.f, kStarFillSecs)
                              ->SetEase(engine::Ease::Linear)
                              .shared_from_this());
            }
        }
    }
    s->AppendInterval(0.f);
    s->OnComplete([this] {
        // State and lock are released before the event, so its listeners find the controller idle.
        seq = nullptr;
        nowAnim = false;
        LockBtns(false);
        OnStarAnimCompleteEvent.Raise();
    });
    nowAnim = true;
    LockBtns(true);
    seq = s;
}

}  // namespace quorvane::ui

/*
 * Runs one looping scale sequence on the target node, with mSeq as the handle that Stop() kills
 * and Pulsing() tests.
 */
#include "src/ui/BombContainer.h"

#include "engine/core/Runtime.h"
#include "engine/ui/UiTweens.h"

namespace quorvane::ui {

void BombContainer::OnEnable() {
    // Enabling again must not leave two sequences scaling the same node.
    Stop();
    engine::Node& target = Target();
    auto seq = GetRuntime().Tweens().CreateSequence();
    seq->SetUpdate(true).SetLink(target);
    // One loop lasts 2 × (0.25 + 0.25) + 4 = 5 s.
    for (int beat = 0; beat < 2; ++beat) {
        auto grow = engine::UiTweens::Scale(target, {kBigScale, kBigScale}, kBeatSeconds);
        grow->SetEase(engine::Ease::OutQuad);
        auto shrink = engine::UiTweens::Scale(target, {1.f, 1.f}, kBeatSeconds);
        shrink->SetEase(engine::Ease::InQuad);
        seq->Append(grow).Append(shrink);
    }
    seq->AppendInterval(kRestSeconds);
    seq->SetLoops(-1, engine::LoopType::Restart).SetDecorative(true);
    mSeq = seq;
}

void BombContainer::OnDisable() {
    Stop();
}

void BombContainer::OnDestroy() {
    Stop();
}

void BombContainer::Stop() {
    if (mSeq) {
        mSeq->Kill();
        mSeq.reset();
        // A kill can land mid-beat, so the scale is put back by hand.
        Target().SetLocalScale({1.f, 1.f});
    }
}

}  // namespace quorvane::ui

/*
 * Plays the arrow's pop-in, idle bob and shrink. `mSeq` holds the pop-in or shrink and `mIdleSeq`
 * the bob; ShowArrow and HideArrow both begin with Kill, so a new animation replaces the old one,
 * whichever it was.
 */
#include "src/game/tutorial/TutorArrow.h"

#include "engine/core/Node.h"
#include "engine/core/Runtime.h"
#include "engine/ui/UiTweens.h"

namespace quorvane {

void TutorArrow::Kill() {
    for (auto* t : {static_cast<engine::Tween*>(mSeq.get()), mIdleSeq.get()}) {
        if (t) {
            t->Kill(false);
        }
    }
    mSeq = nullptr;
    mIdleSeq = nullptr;
}

void TutorArrow::OnDisable() {
    Kill();
}

void TutorArrow::ShowArrow(engine::Vec2 anchoredPos, engine::Vec2 shiftPos, engine::Vec2 scale,
                           float rotation, std::function<void()> complete) {
    Kill();
    engine::Node& node = GetNode();
    node.SetActive(true);
    // Without its rects the arrow cannot be placed, but the completion still runs so that a caller
    // waiting for it goes on.
    if (!mRt || !imgRt) {
        if (complete) {
            complete();
        }
        return;
    }
    mRt->SetAnchoredPosition(anchoredPos + shiftPos);
    // Zero scale is set before the tween so the arrow does not appear at full size first.
    node.SetLocalScale({0.f, 0.f});
    node.SetLocalRotation(rotation);
    imgRt->SetAnchoredPosition({0.f, -60.f});
    auto s = GetRuntime().Tweens().CreateSequence();
    s->SetUpdate(true).SetLink(node);
    auto grow = engine::UiTweens::Scale(node, scale, 0.3f);
    grow->SetEase(engine::Ease::OutBack);
    s->Append(grow);
    s->OnComplete([this, complete = std::move(complete)] {
        mSeq = nullptr;
        if (complete) {
            complete();
        }
        auto bob = engine::UiTweens::AnchoredPosition(*imgRt, {0.f, 0.f}, 0.5f);
        // Endless yoyo: the image goes from -60 to 0 in half a second and back in the next.
        bob->SetEase(engine::Ease::InCubic).SetLoops(-1, engine::LoopType::Yoyo);
        mIdleSeq = bob;
    });
    mSeq = s;
}

void TutorArrow::HideArrow(std::function<void()> complete) {
    Kill();
    engine::Node& node = GetNode();
    auto s = GetRuntime().Tweens().CreateSequence();
    s->SetUpdate(true).SetLink(node);
    auto shrink = engine::UiTweens::Scale(node, {0.f, 0.f}, 0.2f);
    shrink->SetEase(engine::Ease::InSine);
    s->Append(shrink);
    s->OnComplete([this, complete = std::move(complete)] {
        // Cleared before the node is disabled below, so the Kill in OnDisable does not meet this
        // finished sequence.
        mSeq = nullptr;
        if (complete) {
            complete();
        }
        GetNode().SetActive(false);
    });
    mSeq = s;
}

}  // namespace quorvane

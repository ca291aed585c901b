/*
 * Pops a text bubble in and shrinks it away by tweening the node's scale. Show and Hide share mSeq
 * and each kills the running sequence first, so they replace one another and never pull at the
 * scale together.
 */
#include "src/game/tutorial/TutorInfoText.h"

#include "engine/core/Node.h"
#include "engine/core/Runtime.h"
#include "engine/ui/UiTweens.h"

namespace quorvane {

void TutorInfoText::Kill() {
    if (auto s = std::exchange(mSeq, nullptr)) {
        s->Kill(false);
    }
}

void TutorInfoText::OnDisable() {
    Kill();
}

void TutorInfoText::Show(const std::string& text, engine::Vec2 localPos, engine::Vec2 shiftPos,
                         std::function<void()> complete) {
    Kill();
    engine::Node& node = GetNode();
    node.SetActive(true);
    if (mInfoText) {
        mInfoText->SetText(text);
    }
    if (mRt) {
        mRt->SetAnchoredPosition(localPos + shiftPos);
    }
    node.SetLocalScale({0.f, 0.f});
    auto s = GetRuntime().Tweens().CreateSequence();
    s->SetUpdate(true).SetLink(node);
    auto grow = engine::UiTweens::Scale(node, {1.f, 1.f}, 0.3f);
    grow->SetEase(engine::Ease::OutBack);
    s->Append(grow);
    s->OnComplete([this, complete = std::move(complete)] {
        // Cleared before the callback runs, so a callback that calls Show or Hide keeps its new
        // sequence in mSeq.
        mSeq = nullptr;
        if (complete) {
            complete();
        }
    });
    mSeq = s;
}

void TutorInfoText::Hide(std::function<void()> complete) {
    // The shrink starts from the current scale, so a bubble caught halfway through its pop does
    // not jump.
    Kill();
    engine::Node& node = GetNode();
    auto s = GetRuntime().Tweens().CreateSequence();
    s->SetUpdate(true).SetLink(node);
    auto shrink = engine::UiTweens::Scale(node, {0.f, 0.f}, 0.2f);
    shrink->SetEase(engine::Ease::InSine);
    s->Append(shrink);
    s->OnComplete([this, complete = std::move(complete)] {
        mSeq = nullptr;
        if (complete) {
            // The node is still active here and goes off right after, so this callback must not
            // call Show.
            complete();
        }
        GetNode().SetActive(false);
    });
    mSeq = s;
}

}  // namespace quorvane

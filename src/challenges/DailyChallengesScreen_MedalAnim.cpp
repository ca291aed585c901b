/*
 * Plays the medal's flight as one tween sequence held in mSeq, which also serves as the flag
 * behind Flying(). Fly drops a running flight, puts the medal back at its start, converts both way
 * points with ToAnchored and chains two legs, each pairing a move with a scale. Landing, disabling
 * and destroying all leave mSeq null.
 */
#include "src/challenges/DailyChallengesScreen_MedalAnim.h"

#include "engine/core/Node.h"
#include "engine/core/Runtime.h"
#include "engine/ui/UiTweens.h"

namespace quorvane::modules::dc {

void DailyChallengesScreen_MedalAnim::Kill() {
    // The member is emptied before the sequence is killed, so Flying() already answers false
    // during the kill and a second call finds nothing to do.
    if (auto s = std::exchange(mSeq, nullptr)) {
        s->Kill(false);
    }
}

engine::Vec2 DailyChallengesScreen_MedalAnim::ToAnchored(engine::Vec2 canvasPoint) const {
    const engine::RectTransform* self = engine::RectTransform::Of(GetNode());
    if (!self) {
        return canvasPoint;
    }
    const engine::Rect r = self->LocalRect();
    const engine::Vec2 local = self->CanvasToLocal(canvasPoint);
    // Subtracting the rect's corner makes the point relative to that corner instead of the pivot:
    // with r.x = -540, a local x of 100 becomes 640.
    return {local.x - r.x, local.y - r.y};
}

void DailyChallengesScreen_MedalAnim::Fly(engine::Vec2 targetCanvasPoint,
                                          std::function<void()> complete) {
    Kill();
    // Without a medal there is nothing to wait for, so the caller's continuation runs at once.
    if (!m_MedalIconTr) {
        if (complete) {
            complete();
        }
        return;
    }
    engine::Node& medal = m_MedalIconTr->GetNode();
    m_MedalIconTr->SetAnchoredPosition(m_StartPos);
    medal.SetLocalScale({m_StartScale, m_StartScale});
    const engine::Vec2 first =
        m_FirstPointTr ? ToAnchored(m_FirstPointTr->CanvasRect().Center()) : m_StartPos;
    const engine::Vec2 end = ToAnchored(targetCanvasPoint);

    auto seq = GetRuntime().Tweens().CreateSequence();
    seq->SetUpdate(true).SetLink(GetNode());
    if (m_StartDelaySec > 0.f) {
        seq->AppendInterval(m_StartDelaySec);
    }
    auto toFirst =
        engine::UiTweens::AnchoredPosition(*m_MedalIconTr, first, m_ToFirstPointDurationSec);
    toFirst->SetEase(engine::Ease::OutSine);
    auto growFirst = engine::UiTweens::Scale(medal, {m_FirstPointScale, m_FirstPointScale},
                                             m_ToFirstPointDurationSec);
    growFirst->SetEase(engine::Ease::OutSine);
    seq->Append(toFirst).Join(growFirst);
    auto toEnd = engine::UiTweens::AnchoredPosition(*m_MedalIconTr, end, m_ToEndDurationSec);
    toEnd->SetEase(engine::Ease::InSine);
    auto shrink = engine::UiTweens::Scale(medal, {m_EndScale, m_EndScale}, m_ToEndDurationSec);
    shrink->SetEase(engine::Ease::InSine);
    seq->Append(toEnd).Join(shrink);
    // mSeq is cleared before `complete` runs, so the callback sees Flying() as false and may start
    // another flight.
    seq->OnComplete([this, complete = std::move(complete)] {
        mSeq = nullptr;
        if (complete) {
            complete();
        }
    });
    mSeq = seq;
}

}  // namespace quorvane::modules::dc

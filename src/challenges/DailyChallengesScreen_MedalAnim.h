#pragma once
// The medal's flight onto a day just completed: from m_StartPos at m_StartScale, after
// m_StartDelaySec, to m_FirstPointTr in m_ToFirstPointDurationSec (sine-out) scaling to
// m_FirstPointScale, then to the target in m_ToEndDurationSec (sine-in) scaling to
// m_EndScale. Positions are anchored positions in this node's rect (a stretch over
// the screen, the medal anchored at its lower left); unscaled time.

#include <functional>
#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Sequence.h"
#include "engine/ui/RectTransform.h"

namespace quorvane::modules::dc {

class DailyChallengesScreen_MedalAnim final : public engine::Behaviour {
public:
    engine::RectTransform* m_MedalIconTr = nullptr;
    engine::RectTransform* m_FirstPointTr = nullptr;
    engine::Vec2 m_StartPos{};
    float m_StartScale = 1.8f;
    float m_FirstPointScale = 1.3f;
    float m_EndScale = 0.45f;
    float m_ToFirstPointDurationSec = 0.6f;
    float m_ToEndDurationSec = 0.45f;
    float m_StartDelaySec = 0.3f;

    // Flies onto the canvas point `target`; `complete` once it has landed.
    void Fly(engine::Vec2 targetCanvasPoint, std::function<void()> complete);
    bool Flying() const { return mSeq != nullptr; }
    // A point on the canvas as an anchored position of the medal.
    engine::Vec2 ToAnchored(engine::Vec2 canvasPoint) const;

protected:
    void OnDisable() override { Kill(); }
    void OnDestroy() override { Kill(); }

private:
    void Kill();
    std::shared_ptr<engine::Sequence> mSeq;
};

}  // namespace quorvane::modules::dc

#pragma once
// The bomb icon of the game screen. Whenever enabled it pulses without end:
// scale 1 → 1.4 (0.25 s, quadratic out) → 1 (0.25 s, quadratic in), twice,
// then 4 s still, and again. Disabling or destroying it stops the pulse at
// scale 1. Ornament only: drawn at the decorative frame rate.

#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/Node.h"
#include "engine/core/Sequence.h"

namespace quorvane::ui {

class BombContainer final : public engine::Behaviour {
public:
    static constexpr float kBeatSeconds = 0.25f;
    static constexpr float kBigScale = 1.4f;
    static constexpr float kRestSeconds = 4.f;

    // The pulsing node; unset: this behaviour's own.
    engine::Node* mTr = nullptr;
    bool Pulsing() const { return mSeq != nullptr; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void Stop();
    engine::Node& Target() const { return mTr ? *mTr : GetNode(); }

    std::shared_ptr<engine::Sequence> mSeq;
};

}  // namespace quorvane::ui

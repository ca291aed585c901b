#pragma once
// One hint marker in a picture: a ring that grows in and then breathes, turning
// slowly, with small parts orbiting it. While enabled it animates itself:
//   ring      scale 0 → 1.3 (0.8 s, sine out) → mDefScale (0.7 s, sine out), then
//             1.3 (0.7 s, sine in) ⇄ mDefScale (0.7 s, sine out) without end;
//             turns −360° every 5 s
//   parts     each turns 360° every 2 s about the centre (the first the other way)
// Disabling or destroying it stops every animation. The endless loops are
// ornament (drawn at the decorative rate); the growing in is not.

#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Sequence.h"
#include "engine/core/Tween.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/UiSprite.h"

namespace quorvane::game {

class HintParticles final : public engine::Behaviour {
public:
    static constexpr float kGrowScale = 1.3f;
    static constexpr float kGrowSeconds = 0.8f;
    static constexpr float kSettleSeconds = 0.7f;
    static constexpr float kBreathSeconds = 0.7f;
    static constexpr float kRingTurnSeconds = 5.f;
    static constexpr float kPartTurnSeconds = 2.f;

    engine::Node* bigCircleTr = nullptr;
    // Pivots at the centre, each carrying one small part at its rim.
    std::vector<engine::Node*> particles;
    std::vector<engine::SpriteRenderer*> sprites;
    float mDefScale = 1.1f;

    // A ring `diameter` picture pixels across and `parts` orbiting parts, drawn at
    // `sortingOrder` (parts above the ring). Missing pictures draw nothing.
    void Build(const engine::UiSprite& ring, const engine::UiSprite& part, float diameter,
               int parts, int sortingOrder);
    // The ring's grow and breathe have started (true while enabled).
    bool Animating() const { return mScaleSeq != nullptr || mSeq != nullptr; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void StartAnim();
    void KillAnim();
    void StartBreathing();

    std::vector<std::shared_ptr<engine::Tween>> mSingleParticleRotSeq;
    std::shared_ptr<engine::Tween> mBigCircleRotSeq;
    std::shared_ptr<engine::Sequence> mScaleSeq;
    std::shared_ptr<engine::Sequence> mSeq;
};

}  // namespace quorvane::game

#pragma once
// Sparkles around a gold cup or a help picture: every particle starts invisible at
// scale 0; together they turn one full circle in 3 s (the direction drawn per start)
// while each fades in and grows to full size over 1.5 s and fades out over the last
// 1.5 s, linearly, looping until the node is disabled or destroyed.

#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Random.h"
#include "engine/core/Sequence.h"
#include "engine/ui/Image.h"

namespace quorvane::modules::dc {

class DailyChallengesScreen_ParticlesAnim final : public engine::Behaviour {
public:
    static constexpr float kTurnSeconds = 3.f;
    static constexpr float kFadeSeconds = 1.5f;

    std::vector<engine::Image*> m_Particles;  // children of this node
    engine::IRandom* random = nullptr;        // the turn's direction; null: clockwise

    void StartAnimate();
    void StopAnimate();
    bool Animating() const { return mSeq != nullptr; }

protected:
    void OnDisable() override { StopAnimate(); }
    void OnDestroy() override { StopAnimate(); }

private:
    std::shared_ptr<engine::Sequence> mSeq;
};

}  // namespace quorvane::modules::dc

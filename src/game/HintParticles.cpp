/*
 * Draws a hint marker: a ring that spins, pops up from nothing and then pulses, with sparks
 * circling it. Build creates the nodes, and enabling starts the tweens while disabling or
 * destroying kills them. The grow sequence hands over to the pulse when it completes, so the two
 * do not drive the ring's scale together.
 */
#include "src/game/HintParticles.h"

#include <cmath>
#include <numbers>

#include "engine/core/Node.h"
#include "engine/core/Runtime.h"
#include "engine/ui/UiTweens.h"

namespace quorvane::game {
namespace {

// Part size and orbit radius as shares of the ring's diameter.
constexpr float kPartShare = 0.2f;
constexpr float kOrbitShare = 0.5f;

engine::SpriteRenderer& Picture(engine::Node& node, const engine::UiSprite& sprite, float size,
                                int order) {
    auto& renderer = node.AddBehaviour<engine::SpriteRenderer>(sprite.texture);
    const engine::Rect src = sprite.SourceRect();
    if (sprite) {
        renderer.SetSourceRect(src);
    }
    // Scales the picture to the wanted width: a source 128 pixels wide shown at size 64 gets 2
    // pixels per unit. A source without width falls back to 1, which avoids dividing by zero.
    renderer.SetPixelsPerUnit(src.width > 0.f ? src.width / size : 1.f);
    renderer.SetSortingOrder(order);
    return renderer;
}

engine::TweenPtr Eased(engine::TweenPtr t, engine::Ease ease) {
    t->SetEase(ease);
    return t;
}

}  // namespace

// Adds nodes and clears none, so a second call would add a second set.
void HintParticles::Build(const engine::UiSprite& ring, const engine::UiSprite& part,
                          float diameter, int parts, int sortingOrder) {
    engine::Node& node = GetNode();
    bigCircleTr = &node.AddChild("BigCircle");
    sprites.push_back(&Picture(*bigCircleTr, ring, diameter, sortingOrder));
    const float partSize = diameter * kPartShare;
    for (int i = 0; i < parts; ++i) {
        engine::Node& pivot = node.AddChild("Particle");
        // Spreads the pivots evenly: 4 parts give 0, 90, 180 and 270 degrees. Each spark sits half
        // a diameter out from its pivot, so turning the pivot carries it along the ring's rim.
        const float angle =
            2.f * std::numbers::pi_v<float> * static_cast<float>(i) / static_cast<float>(parts);
        pivot.SetLocalRotation(angle * 180.f / std::numbers::pi_v<float>);
        engine::Node& spark = pivot.AddChild("Spark");
        spark.SetLocalPosition({diameter * kOrbitShare, 0.f, 0.f});
        sprites.push_back(&Picture(spark, part, partSize, sortingOrder + 1));
        particles.push_back(&pivot);
    }
    // Built after it was enabled (the usual way): start with the pieces in place.
    if (IsActiveAndEnabled()) {
        StartAnim();
    }
}

void HintParticles::OnEnable() {
    StartAnim();
}

void HintParticles::OnDisable() {
    KillAnim();
}

void HintParticles::OnDestroy() {
    KillAnim();
}

void HintParticles::StartAnim() {
    // Clearing first keeps a restart from stacking new tweens on running ones.
    KillAnim();
    engine::TweenManager& tweens = GetRuntime().Tweens();
    if (bigCircleTr) {
        bigCircleTr->SetLocalScale({0.f, 0.f});
        bigCircleTr->SetLocalRotation(0.f);
        auto turn = engine::UiTweens::Rotation(*bigCircleTr, -360.f, kRingTurnSeconds);
        turn->SetEase(engine::Ease::Linear)
            .SetLoops(-1, engine::LoopType::Restart)
            .SetDecorative(true);
        mBigCircleRotSeq = turn;

        auto grow = tweens.CreateSequence();
        grow->SetUpdate(true).SetLink(*bigCircleTr);
        grow->Append(
            Eased(engine::UiTweens::Scale(*bigCircleTr, {kGrowScale, kGrowScale}, kGrowSeconds),
                  engine::Ease::OutSine));
        // Settles at mDefScale, the scale where each breath also ends, so the pulse starts and
        // repeats without a jump.
        grow->Append(
            Eased(engine::UiTweens::Scale(*bigCircleTr, {mDefScale, mDefScale}, kSettleSeconds),
                  engine::Ease::OutSine));
        grow->OnComplete([this] {
            mScaleSeq.reset();
            StartBreathing();
        });
        mScaleSeq = grow;
    }
    for (std::size_t i = 0; i < particles.size(); ++i) {
        engine::Node& pivot = *particles[i];
        // Turns a whole circle from the present angle, so a restarted loop shows no jump. The
        // first spark goes the opposite way to the rest: 0 to -360, against 90 to 450 for the
        // second of four.
        const float from = pivot.LocalRotation();
        auto turn =
            engine::UiTweens::Rotation(pivot, from + (i == 0 ? -360.f : 360.f), kPartTurnSeconds);
        turn->SetEase(engine::Ease::Linear)
            .SetLoops(-1, engine::LoopType::Restart)
            .SetDecorative(true);
        mSingleParticleRotSeq.push_back(turn);
    }
}

void HintParticles::StartBreathing() {
    if (!bigCircleTr || !IsActiveAndEnabled()) {
        return;
    }
    auto breathe = GetRuntime().Tweens().CreateSequence();
    breathe->SetUpdate(true).SetLink(*bigCircleTr);
    breathe->Append(
        Eased(engine::UiTweens::Scale(*bigCircleTr, {kGrowScale, kGrowScale}, kBreathSeconds),
              engine::Ease::InSine));
    breathe->Append(
        Eased(engine::UiTweens::Scale(*bigCircleTr, {mDefScale, mDefScale}, kBreathSeconds),
              engine::Ease::OutSine));
    breathe->SetLoops(-1, engine::LoopType::Restart).SetDecorative(true);
    mSeq = breathe;
}

// Can run repeatedly, as when disabling is followed by destruction, because the handles are
// emptied each time. The grow sequence's callback captures this, so that sequence must not outlive
// the component.
void HintParticles::KillAnim() {
    for (auto& t : mSingleParticleRotSeq) {
        t->Kill();
    }
    mSingleParticleRotSeq.clear();
    for (engine::Tween* t : {mBigCircleRotSeq.get(), static_cast<engine::Tween*>(mScaleSeq.get()),
                             static_cast<engine::Tween*>(mSeq.get())}) {
        if (t) {
            t->Kill();
        }
    }
    mBigCircleRotSeq.reset();
    mScaleSeq.reset();
    mSeq.reset();
}

}  // namespace quorvane::game

/*
 * Runs the endless sparkle loop as a single sequence owned through mSeq. StartAnimate stops the
 * previous loop, resets the node and its particles, and then builds one turn with the fades laid
 * over it.
 */
#include "src/challenges/DailyChallengesScreen_ParticlesAnim.h"

#include "engine/core/Node.h"
#include "engine/core/Runtime.h"
#include "engine/ui/UiTweens.h"

namespace quorvane::modules::dc {

void DailyChallengesScreen_ParticlesAnim::StopAnimate() {
    if (auto s = std::exchange(mSeq, nullptr)) {
        s->Kill(false);
    }
}

void DailyChallengesScreen_ParticlesAnim::StartAnimate() {
    StopAnimate();
    engine::Node& self = GetNode();
    self.SetLocalRotation(0.f);
    for (engine::Image* p : m_Particles) {
        p->GetNode().SetLocalScale({0.f, 0.f});
        p->GetNode().SetLocalRotation(0.f);
        p->SetAlpha(0.f);
    }
    // The reset above still applies on an inactive node, but no loop starts, so activate the node
    // before calling StartAnimate.
    if (!self.ActiveInHierarchy()) {
        return;
    }
    // A draw of 0 turns by +360, while another draw or a missing generator turns by -360.
    const float turn = random && random->Range(0, 2) == 0 ? 360.f : -360.f;
    auto seq = GetRuntime().Tweens().CreateSequence();
    seq->SetUpdate(true).SetLink(self).SetDecorative(true);
    auto spin = engine::UiTweens::Rotation(self, turn, kTurnSeconds);
    spin->SetEase(engine::Ease::Linear);
    seq->Append(spin);
    for (engine::Image* p : m_Particles) {
        auto in = engine::UiTweens::Alpha(*p, 1.f, kFadeSeconds);
        in->SetEase(engine::Ease::Linear);
        auto grow = engine::UiTweens::Scale(p->GetNode(), {1.f, 1.f}, kFadeSeconds);
        grow->SetEase(engine::Ease::Linear);
        auto out = engine::UiTweens::Alpha(*p, 0.f, kFadeSeconds);
        out->SetEase(engine::Ease::Linear);
        seq->Insert(0.f, in);
        seq->Insert(0.f, grow);
        // Fading out starts at 1.5 s, when fading in ends, and finishes at 3 s together with the
        // turn, so the restart happens while the particles are invisible.
        seq->Insert(kFadeSeconds, out);
    }
    seq->SetLoops(-1, engine::LoopType::Restart);
    mSeq = seq;
}

}  // namespace quorvane::modules::dc

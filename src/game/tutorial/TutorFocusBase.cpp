/*
 * Keeps the circle's centre, radius and aspect, and calls Apply after each change so the derived
 * class redraws. Move and ChangeRadius stop the running sequence, build a new one and pass it to
 * Run, which stores it in `seq` and handles its end.
 */
#include "src/game/tutorial/TutorFocusBase.h"

#include "engine/core/Node.h"
#include "engine/core/Runtime.h"

namespace quorvane {

void TutorFocusBase::Awake() {
    _radius = defRadius;
    _position = {0.f, 0.f};
    Apply();
}

void TutorFocusBase::OnDisable() {
    Kill();
}

void TutorFocusBase::Kill() {
    // Emptied before the kill, so `seq` no longer points at a sequence being stopped.
    if (auto s = std::exchange(seq, nullptr)) {
        s->Kill(false);
    }
}

bool TutorFocusBase::Animating() const {
    return seq && seq->IsPlaying();
}

void TutorFocusBase::SetAspect(float aspect) {
    _aspect = aspect;
    Apply();
}

// Does not stop a running animation, whose next step overwrites this value.
void TutorFocusBase::SetRadius(float radius) {
    _radius = radius;
    Apply();
}

void TutorFocusBase::SetPosition(engine::Vec2 position) {
    _position = curPos = position;
    Apply();
}

void TutorFocusBase::Run(std::shared_ptr<engine::Sequence> s, std::function<void()> complete) {
    s->SetUpdate(true).SetLink(GetNode());
    s->OnComplete([this, complete = std::move(complete)] {
        // Cleared before the completion runs, so a callback may start the next Move without its
        // new sequence being wiped.
        seq = nullptr;
        if (complete) {
            complete();
        }
    });
    seq = std::move(s);
}

void TutorFocusBase::Move(engine::Vec2 position, float radius, std::function<void()> complete) {
    Kill();
    newPos = position;
    newRadius = radius;
    auto& tweens = GetRuntime().Tweens();
    auto s = tweens.CreateSequence();
    // The getter reads the present value, so a move that interrupts another goes on from where the
    // circle stopped: cut off halfway from 0 to 1, it starts at 0.5.
    auto pos = tweens.To<engine::Vec2>([this] { return _position; },
                                       [this](engine::Vec2 v) {
                                           _position = curPos = v;
                                           Apply();
                                       },
                                       position, kMoveSeconds);
    auto rad = tweens.To<float>([this] { return _radius; },
                                [this](float v) {
                                    _radius = v;
                                    Apply();
                                },
                                radius, kMoveSeconds);
    pos->SetEase(engine::Ease::Linear);
    rad->SetEase(engine::Ease::Linear);
    // Join runs the radius beside the centre, so both finish together after `kMoveSeconds`.
    s->Append(pos).Join(rad);
    Run(std::move(s), std::move(complete));
}

// Interrupting a Move leaves the centre where it had got to; only the radius goes on changing.
void TutorFocusBase::ChangeRadius(float radius, std::function<void()> complete) {
    Kill();
    newRadius = radius;
    auto& tweens = GetRuntime().Tweens();
    auto s = tweens.CreateSequence();
    auto rad = tweens.To<float>([this] { return _radius; },
                                [this](float v) {
                                    _radius = v;
                                    Apply();
                                },
                                radius, kMoveSeconds);
    rad->SetEase(engine::Ease::Linear);
    s->Append(rad);
    Run(std::move(s), std::move(complete));
}

}  // namespace quorvane

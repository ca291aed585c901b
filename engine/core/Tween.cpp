/*
 * Turns a time into a round and a position within it, and hands both to ApplyProgress. Advance
 * adds a delta to elapsed_ and jumps there with Goto; completing a finite tween jumps to
 * FullDuration the same way, so the start, update and complete callbacks run from Goto in both
 * cases. Once killed_ is set, Advance and Goto do nothing.
 */
#include "engine/core/Tween.h"

#include <cmath>

#include "engine/core/Node.h"

namespace engine {

Tween& Tween::SetEase(Ease ease, float overshoot) {
    ease_ = ease;
    overshoot_ = overshoot;
    return *this;
}

Tween& Tween::SetDelay(float seconds) {
    delay_ = seconds < 0.f ? 0.f : seconds;
    return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
    // Any negative count becomes -1 (endless) and 0 becomes one round.
    loops_ = loops < 0 ? -1 : (loops == 0 ? 1 : loops);
    loopType_ = type;
    return *this;
}

Tween& Tween::SetUpdate(bool unscaledTime) {
    unscaled_ = unscaledTime;
    return *this;
}

Tween& Tween::SetLink(const Node& node) {
    link_ = node.Weak();
    // An empty link_ can't tell a tween without a link from one whose node has gone, hence the
    // flag.
    hasLink_ = true;
    return *this;
}

Tween& Tween::SetDecorative(bool on) {
    decorative_ = on;
    return *this;
}

Tween& Tween::SetAutoKill(bool autoKill) {
    autoKill_ = autoKill;
    return *this;
}

Tween& Tween::OnStart(Callback cb) {
    onStart_ = std::move(cb);
    return *this;
}
Tween& Tween::OnUpdate(Callback cb) {
    onUpdate_ = std::move(cb);
    return *this;
}
Tween& Tween::OnComplete(Callback cb) {
    onComplete_ = std::move(cb);
    return *this;
}
Tween& Tween::OnKill(Callback cb) {
    onKill_ = std::move(cb);
    return *this;
}

float Tween::FullDuration() const {
    if (loops_ < 0) {
        return std::numeric_limits<float>::infinity();
    }
    return delay_ + duration_ * static_cast<float>(loops_);
}

void Tween::Kill(bool complete) {
    if (killed_) {
        return;
    }
    if (complete && !completed_) {
        // An endless tween has no end to jump to, so no final value is applied.
        if (loops_ < 0) {
            completed_ = true;
            if (onComplete_) {
                onComplete_();
            }
        } else {
            Goto(FullDuration());
        }
    }
    // Set before the callback, so a Kill from inside it returns at the top.
    killed_ = true;
    if (onKill_) {
        auto cb = std::move(onKill_);
        cb();
    }
}

void Tween::Complete() {
    if (killed_ || completed_) {
        return;
    }
    Kill(true);
    if (!autoKill_) {
        killed_ = false;
    }
}

void Tween::Advance(float dt) {
    if (killed_ || paused_ || completed_) {
        return;
    }
    Goto(elapsed_ + dt);
    // Goto ignores killed tweens, so a nested one is left alive for its sequence to drive.
    if (completed_ && autoKill_ && !nested_) {
        Kill(false);
    }
}

void Tween::Goto(float time) {
    if (killed_) {
        return;
    }
    elapsed_ = time;
    float active = time - delay_;
    if (active < 0.f) {
        return;
    }
    if (!started_) {
        started_ = true;
        OnFirstStart();
        if (onStart_) {
            onStart_();
        }
    }
    const float d = duration_;
    const bool endless = loops_ < 0;
    const float total =
        endless ? std::numeric_limits<float>::infinity() : d * static_cast<float>(loops_);
    bool done = !endless && active >= total;
    int round = 0;
    float linear = 1.f;
    if (done) {
        // At exactly the total time, floor would give one round too many at position 0; the last
        // round at position 1 is used instead.
        round = loops_ - 1;
    } else if (d > 0.f) {
        round = static_cast<int>(std::floor(active / d));
        // With d = 2, active 3.5 is round 1 at 0.75, which yoyo then turns into 0.25.
        linear = (active - static_cast<float>(round) * d) / d;
    } else {
        // An endless zero-length tween would spin forever: end it at once.
        done = true;
    }
    if (loopType_ == LoopType::Yoyo && round % 2 == 1) {
        linear = 1.f - linear;
    }
    if (round != lastRound_) {
        if (lastRound_ >= 0 && loopType_ != LoopType::Yoyo) {
            OnNewRound();
        }
        lastRound_ = round;
    }
    ApplyProgress(linear, round);
    if (onUpdate_) {
        onUpdate_();
    }
    if (done && !completed_) {
        // Set first, so a Kill(true) from the callback doesn't complete the tween again.
        completed_ = true;
        if (onComplete_) {
            onComplete_();
        }
    }
}

}  // namespace engine

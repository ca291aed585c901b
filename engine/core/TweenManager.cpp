/*
 * Walks the tweens once per frame and hands each its delta. New tweens go straight into tweens_,
 * or wait in added_ while a pass runs, so tweens_ keeps its size and order under callbacks. After
 * the pass, Tick drops killed and nested tweens and then merges added_, whose tweens first advance
 * on the next Tick.
 */
#include "engine/core/TweenManager.h"

#include "engine/core/Node.h"

namespace engine {

std::shared_ptr<Sequence> TweenManager::CreateSequence() {
    auto sequence = std::make_shared<Sequence>();
    Add(sequence);
    return sequence;
}

void TweenManager::Add(TweenPtr tween) {
    (ticking_ ? added_ : tweens_).push_back(std::move(tween));
}

void TweenManager::Tick(const Time& time) {
    ticking_ = true;
    for (std::size_t i = 0; i < tweens_.size(); ++i) {
        Tween& t = *tweens_[i];
        if (t.killed_ || t.nested_) {
            continue;
        }
        if (t.hasLink_) {
            auto node = t.link_.lock();
            // Tested before advancing, so no setter runs for a node that is gone. OnKill still
            // fires, OnComplete doesn't.
            if (!node || node->IsDestroyed()) {
                t.Kill(false);
                continue;
            }
        }
        ChangeCounter::DecorativeScope scope(counter_, t.decorative_);
        if (t.fresh_) {
            t.fresh_ = false;
            // A zero step lets a tween without delay show its start value, instead of skipping
            // ahead by the whole frame's delta.
            t.Advance(0.f);
            continue;
        }
        t.Advance(t.unscaled_ ? time.UnscaledDeltaTime() : time.DeltaTime());
    }
    ticking_ = false;
    std::erase_if(tweens_, [](const TweenPtr& t) { return t->killed_ || t->nested_; });
    for (auto& t : added_) {
        tweens_.push_back(std::move(t));
    }
    added_.clear();
}

void TweenManager::KillAll(bool complete) {
    if (ticking_) {
        // From a callback inside Tick: kill in place, the pass removes them.
        for (std::size_t i = 0; i < tweens_.size(); ++i) {
            tweens_[i]->Kill(complete && !tweens_[i]->nested_);
        }
        // Kill callbacks may add to added_, so the size is read again each round and the newcomers
        // are killed too.
        for (std::size_t i = 0; i < added_.size(); ++i) {
            added_[i]->Kill(complete);
        }
        return;
    }
    // Killing may run callbacks that add tweens; those are killed too.
    while (!tweens_.empty() || !added_.empty()) {
        // Callbacks now add to an emptied tweens_, not to the batch being walked; the outer loop
        // repeats until a batch adds nothing.
        auto batch = std::move(tweens_);
        tweens_.clear();
        for (auto& t : added_) {
            batch.push_back(std::move(t));
        }
        added_.clear();
        for (auto& t : batch) {
            if (!t->nested_) {
                t->Kill(complete);
            }
        }
    }
}

TweenManager::Playing TweenManager::PlayingKinds() const {
    Playing p;
    auto look = [&p](const TweenPtr& t) {
        // Delay isn't looked at, so a tween still waiting to start counts as playing.
        if (t->killed_ || t->nested_ || t->paused_) {
            return;
        }
        p.any = true;
        p.ordinary = p.ordinary || !t->decorative_;
    };
    for (const auto& t : tweens_) {
        look(t);
    }
    for (const auto& t : added_) {
        look(t);
    }
    return p;
}

std::size_t TweenManager::ActiveCount() const {
    std::size_t n = 0;
    for (const auto& t : tweens_) {
        n += (!t->killed_ && !t->nested_) ? 1 : 0;
    }
    for (const auto& t : added_) {
        n += !t->killed_ ? 1 : 0;
    }
    return n;
}

void TweenManager::SetCapacity(std::size_t tweens, std::size_t sequences) {
    tweens_.reserve(tweens + sequences);
    // For example, 200 tweens and 50 sequences reserve 250 places above and 51 here.
    added_.reserve(tweens / 4 + 1);
}

}  // namespace engine

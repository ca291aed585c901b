/*
 * Lays tweens and callbacks out on one time axis and plays them as a single tween. The building
 * calls give each item a start time and stretch duration_ to cover it; ApplyProgress then turns
 * progress into a time on that axis, moves the nested tweens there and fires the callbacks passed
 * since the previous time.
 */
#include "engine/core/Sequence.h"

#include <algorithm>
#include <cassert>

namespace engine {

void Sequence::Grow(float end) {
    if (end > duration_) {
        duration_ = end;
    }
}

void Sequence::Place(float start, const TweenPtr& tween) {
    assert(tween && !tween->nested_ && !tween->started_ && "a tween joins one sequence, unstarted");
    // The item's full duration must be finite, since it sets where the next Append goes.
    assert(tween->Loops() >= 0 && "an endless tween cannot sit in a sequence");
    tween->nested_ = true;
    items_.push_back(Item{start, tween, {}});
    Grow(start + tween->FullDuration());
}

Sequence& Sequence::Append(const TweenPtr& tween) {
    // Saved before Place moves the end. After appending 1 s and 0.5 s tweens, a Join starts at 1
    // s; if it lasts 2 s, the sequence now ends at 3 s.
    lastAppendStart_ = duration_;
    Place(duration_, tween);
    return *this;
}

Sequence& Sequence::Join(const TweenPtr& tween) {
    Place(lastAppendStart_, tween);
    return *this;
}

Sequence& Sequence::Insert(float atSeconds, const TweenPtr& tween) {
    Place(atSeconds, tween);
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    // A Join after an interval therefore starts together with the interval, not after it.
    lastAppendStart_ = duration_;
    Grow(duration_ + std::max(0.f, seconds));
    return *this;
}

Sequence& Sequence::PrependInterval(float seconds) {
    float shift = std::max(0.f, seconds);
    for (auto& item : items_) {
        item.start += shift;
    }
    // The join point moves with the items, so a later Join still lines up with the same tween.
    lastAppendStart_ += shift;
    duration_ += shift;
    return *this;
}

Sequence& Sequence::AppendCallback(Callback callback) {
    // Leaves lastAppendStart_ alone, so a Join after a callback still pairs with the last appended
    // tween or interval.
    return InsertCallback(duration_, std::move(callback));
}

Sequence& Sequence::InsertCallback(float atSeconds, Callback callback) {
    items_.push_back(Item{atSeconds, nullptr, std::move(callback)});
    Grow(atSeconds);
    return *this;
}

void Sequence::OnNewRound() {
    // Back before zero, so callbacks at time 0 fire again in every round.
    prevTime_ = -1.f;
    for (auto& item : items_) {
        if (item.tween) {
            item.tween->ResetCompletion();
        }
    }
}

void Sequence::ApplyProgress(float linear, int /*round*/) {
    const float time = EasedProgress(linear) * duration_;
    const float prev = prevTime_;
    prevTime_ = time;
    // Items are visited in insertion order; a callback may kill this sequence.
    for (std::size_t i = 0; i < items_.size() && IsActive(); ++i) {
        const Item& item = items_[i];
        if (!item.tween) {
            // Going from 0.4 to 0.6 fires a callback at 0.5; going on to 0.8 does not fire it
            // again.
            bool crossedForward = prev < item.start && time >= item.start;
            bool crossedBack = prev > item.start && time <= item.start && prev >= 0.f;
            if ((crossedForward || crossedBack) && item.callback) {
                // Copied because the callback may add items, and a growing items_ would move the
                // stored one while it runs.
                Callback cb = item.callback;
                cb();
            }
            continue;
        }
        // An item is applied once time reaches it, and while time leaves it
        // (so a jump past its end still sets its final value).
        if (time >= item.start || prev > item.start) {
            // For a 0.5 s item at 1 s, a jump from 0.8 to 2 gives 0.5, its end; stepping back from
            // 1.2 to 0.9 gives 0, its beginning.
            float local = std::clamp(time - item.start, 0.f, item.tween->FullDuration());
            item.tween->Goto(local);
        }
    }
}

}  // namespace engine

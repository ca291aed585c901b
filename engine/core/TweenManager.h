#pragma once
// Owns and advances every running tween once per frame (after tasks). Tweens
// with a link die with their node; nested tweens are driven by their sequence.

#include <cstddef>
#include <memory>
#include <vector>

#include "engine/core/ChangeCounter.h"
#include "engine/core/Sequence.h"
#include "engine/core/Time.h"
#include "engine/core/Tweener.h"

namespace engine {

class TweenManager {
public:
    template <typename T>
    std::shared_ptr<Tweener<T>> To(typename Tweener<T>::Getter getter,
                                   typename Tweener<T>::Setter setter, T end, float duration) {
        auto tween =
            std::make_shared<Tweener<T>>(std::move(getter), std::move(setter), end, duration);
        Add(tween);
        return tween;
    }
    std::shared_ptr<Sequence> CreateSequence();

    // Advances every tween with the frame's scaled or unscaled delta.
    void Tick(const Time& time);
    void KillAll(bool complete = false);
    std::size_t ActiveCount() const;
    // Whether any live tween animates (paused ones do not), and whether any of those is
    // not decorative.
    struct Playing {
        bool any = false;
        bool ordinary = false;
    };
    Playing PlayingKinds() const;
    // Reserves room so starting tweens in play does not allocate.
    void SetCapacity(std::size_t tweens, std::size_t sequences);
    // Where decorative tweens' changes are counted as such (the runtime's counter).
    void SetChangeCounter(ChangeCounter* counter) { counter_ = counter; }

private:
    void Add(TweenPtr tween);

    std::vector<TweenPtr> tweens_;
    std::vector<TweenPtr> added_;  // created during a pass, joined after it
    ChangeCounter* counter_ = nullptr;
    bool ticking_ = false;
};

}  // namespace engine

#pragma once
// The one running tween of a widget property: starting a new one kills the old,
// and the widget kills it when it is disabled or destroyed.

#include <memory>
#include <utility>

#include "engine/core/Tween.h"

namespace engine {

class TweenSlot {
public:
    TweenSlot() = default;
    // A copied widget starts with no running tween.
    TweenSlot(const TweenSlot&) {}
    TweenSlot& operator=(const TweenSlot&) { return *this; }
    ~TweenSlot() { Kill(); }

    template <typename T>
    std::shared_ptr<T> Start(std::shared_ptr<T> tween) {
        Kill();
        tween_ = tween;
        return tween;
    }
    void Kill() {
        if (auto t = std::exchange(tween_, nullptr)) {
            t->Kill(false);
        }
    }
    bool Running() const { return tween_ && tween_->IsActive() && !tween_->IsComplete(); }
    const TweenPtr& Get() const { return tween_; }

private:
    TweenPtr tween_;
};

}  // namespace engine

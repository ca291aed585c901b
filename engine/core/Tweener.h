#pragma once
// A tween of one value of type T (float, Vec2, Vec3, Color) through a getter and
// a setter, so any property can be animated. The start value is read from the
// getter when the tween first passes its delay, unless From() set one.

#include <functional>
#include <optional>
#include <utility>

#include "engine/core/Math.h"
#include "engine/core/Tween.h"

namespace engine {

template <typename T>
class Tweener final : public Tween {
public:
    using Getter = std::function<T()>;
    using Setter = std::function<void(T)>;

    Tweener(Getter getter, Setter setter, T end, float duration)
        : Tween(duration), getter_(std::move(getter)), setter_(std::move(setter)), end_(end) {}

    // Starts from `value` instead of the current one.
    Tweener& From(T value) {
        from_ = value;
        return *this;
    }
    // The end value is an offset from the start value.
    Tweener& SetRelative(bool relative = true) {
        relative_ = relative;
        return *this;
    }
    T StartValue() const { return start_; }
    T EndValue() const { return target_; }

protected:
    void OnFirstStart() override {
        start_ = from_ ? *from_ : getter_();
        target_ = relative_ ? start_ + end_ : end_;
    }
    void ApplyProgress(float linear, int round) override {
        T value = Lerp(start_, target_, EasedProgress(linear));
        if (GetLoopType() == LoopType::Incremental && round > 0) {
            value = value + (target_ - start_) * static_cast<float>(round);
        }
        setter_(value);
    }

private:
    Getter getter_;
    Setter setter_;
    T end_;
    T start_{};
    T target_{};
    std::optional<T> from_;
    bool relative_ = false;
};

}  // namespace engine

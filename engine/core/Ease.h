#pragma once
// Robert Penner's easing curves: t in 0..1 → eased progress (may leave 0..1 for
// Back and Elastic).

namespace engine {

enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InElastic,
    OutElastic,
    InOutElastic,
    InBack,
    OutBack,
    InOutBack,
    InBounce,
    OutBounce,
    InOutBounce,
};

// `overshoot` is the Back curves' overshoot (1.70158 by default).
float Evaluate(Ease ease, float t, float overshoot = 1.70158f);

}  // namespace engine

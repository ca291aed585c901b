#pragma once
// Points in the spaces a camera converts between, as distinct types so that a
// conversion cannot be skipped by accident. ScreenPoint lives with Screen.

#include "engine/core/Math.h"
#include "engine/core/Screen.h"

namespace engine {

// 0..1 across a camera's viewport, origin bottom-left.
struct ViewportPoint {
    Vec2 v;
    constexpr bool Inside() const { return v.x >= 0.f && v.x <= 1.f && v.y >= 0.f && v.y <= 1.f; }
};

// World units, y up.
struct WorldPoint {
    Vec2 v;
};

}  // namespace engine

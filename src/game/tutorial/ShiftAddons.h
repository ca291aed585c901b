#pragma once
// Offsets authored with the game screen: from the hint button to the lesson's
// arrow and text, and the arrow's turn (degrees).

#include "engine/core/Math.h"

namespace quorvane {

struct ShiftAddons {
    engine::Vec2 ShiftAddonArrowForHint{0.f, -190.f};
    engine::Vec2 ShiftAddonInfoForHint{-330.f, -420.f};
    float RotationArrowForHint = 0.f;
};

}  // namespace quorvane

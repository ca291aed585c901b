#pragma once
// The layout of a spotlight: a dimmed area with one clear circle. It is drawn
// as the soft "spotlight" hole picture (clear to 0.46 of its half-size, fully
// dim from 0.62) centred on the circle, and four dim rectangles filling the
// rest of the area. Everything is in the caller's units, y up.
//
// The circle is given as the material parameters of the lessons: a position
// from −1 to 1 across `area` on each axis and a radius in tenths of the area's
// half-width (so 30 clears any area whose aspect is at most about 2.8). The
// dimming fills `dimArea`, which may reach beyond `area`.

#include <array>

#include "engine/core/Math.h"

namespace quorvane {

struct SpotlightShape {
    // Share of the hole picture's half-size at which the dimming is half done.
    static constexpr float kHoleEdge = 0.54f;
    // The same for the wide hole picture ("spotlight_wide", a hole an eighth the
    // size): its dim margin reaches past the whole picture, so the edges where
    // the dims meet it never show in a view.
    static constexpr float kWideHoleEdge = kHoleEdge / 8.f;

    engine::Rect hole;                 // where the hole picture goes
    std::array<engine::Rect, 4> dims;  // left, right, below, above; empty ones have no size

    // Centre of the circle in area units.
    static engine::Vec2 Centre(engine::Rect area, engine::Vec2 position);
    // Radius of the circle in area units.
    static float RadiusUnits(engine::Rect area, float radius);
    static SpotlightShape Layout(engine::Rect area, engine::Rect dimArea, engine::Vec2 position,
                                 float radius, float holeEdge = kHoleEdge);
};

}  // namespace quorvane

/*
 * Turns a circle in lesson parameters into rectangles: Centre and RadiusUnits convert to area
 * units, then Layout places the hole picture and four dims around it.
 */
#include "src/game/tutorial/SpotlightShape.h"

#include <algorithm>

namespace quorvane {

// Maps -1 to 1 onto the area: across x = 0 and width 1000, position 0 gives 500.
engine::Vec2 SpotlightShape::Centre(engine::Rect area, engine::Vec2 position) {
    return {area.x + (position.x + 1.f) * 0.5f * area.width,
            area.y + (position.y + 1.f) * 0.5f * area.height};
}

float SpotlightShape::RadiusUnits(engine::Rect area, float radius) {
    return std::max(0.f, radius) * 0.1f * area.width * 0.5f;
}

SpotlightShape SpotlightShape::Layout(engine::Rect area, engine::Rect dimArea,
                                      engine::Vec2 position, float radius, float holeEdge) {
    const engine::Vec2 c = Centre(area, position);
    // The picture extends past the circle: width 1000 and radius 3.5 give 175 units, and an edge
    // of 0.54 makes `half` about 324.
    const float half = RadiusUnits(area, radius) / holeEdge;
    SpotlightShape s;
    s.hole = {c.x - half, c.y - half, 2.f * half, 2.f * half};
    const float x0 = dimArea.x, y0 = dimArea.y;
    const float x1 = dimArea.x + dimArea.width, y1 = dimArea.y + dimArea.height;
    // The hole clipped to the dimmed area; the dims fill around it.
    const float hx0 = std::clamp(s.hole.x, x0, x1);
    const float hx1 = std::clamp(s.hole.x + s.hole.width, x0, x1);
    const float hy0 = std::clamp(s.hole.y, y0, y1);
    const float hy1 = std::clamp(s.hole.y + s.hole.height, y0, y1);
    s.dims[0] = {x0, y0, hx0 - x0, y1 - y0};
    s.dims[1] = {hx1, y0, x1 - hx1, y1 - y0};
    s.dims[2] = {hx0, y0, hx1 - hx0, hy0 - y0};
    s.dims[3] = {hx0, hy1, hx1 - hx0, y1 - hy1};
    return s;
}

}  // namespace quorvane

/*
 * Converts a node's rectangle and axis scales from its local space to window pixels, splitting a
 * rotated mapping into an unrotated rectangle plus an angle.
 */
#include "engine/ui/UiDrawContext.h"

#include <cmath>

namespace engine {

Rect UiDrawContext::WindowRect(Rect local, float& rotationDeg) const {
    if (AxisAligned()) {
        rotationDeg = 0.f;
        // Local y points up and window y down, so the local top edge gives the smaller window y
        // and the height stays positive.
        Vec2 a = LocalToWindow({local.x, local.y + local.height});  // top-left
        Vec2 b = LocalToWindow({local.x + local.width, local.y});   // bottom-right
        return {a.x, a.y, b.x - a.x, b.y - a.y};
    }
    // The lengths of the mapped axes give the scale without the rotation: a = 0, b = 2 yields sx =
    // 2 and an angle of -90.
    const float sx = std::sqrt(toCanvas.a * toCanvas.a + toCanvas.b * toCanvas.b);
    const float sy = std::sqrt(toCanvas.c * toCanvas.c + toCanvas.d * toCanvas.d);
    // Canvas angles turn counter-clockwise with y up; on screen that is clockwise negative.
    rotationDeg = -std::atan2(toCanvas.b, toCanvas.a) * 180.f / 3.14159265358979f;
    Vec2 centre = LocalToWindow(local.Center());
    const float s = screen.Scale();
    const float w = local.width * sx * s;
    const float h = local.height * sy * s;
    return {centre.x - w * 0.5f, centre.y - h * 0.5f, w, h};
}

float UiDrawContext::PixelScale() const {
    const float sx = std::sqrt(toCanvas.a * toCanvas.a + toCanvas.b * toCanvas.b);
    const float sy = std::sqrt(toCanvas.c * toCanvas.c + toCanvas.d * toCanvas.d);
    return (sx + sy) * 0.5f * screen.Scale();
}

}  // namespace engine

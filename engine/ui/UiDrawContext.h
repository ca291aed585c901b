#pragma once
// What a graphic is given to draw itself: the painter, the mapping from its
// node's local space to the window, and the alpha cascaded from canvas groups.

#include <optional>

#include "engine/core/Math.h"
#include "engine/core/Screen.h"
#include "engine/ui/IUiPainter.h"

namespace engine {

class FontLibrary;

struct UiDrawContext {
    IUiPainter& painter;
    FontLibrary& fonts;
    const Screen& screen;
    Affine2 toCanvas;  // node local → canvas units
    Rect rect;         // the node's rect in its local space
    float alpha = 1.f;
    std::optional<Rect> clip;  // window pixels; restore it after changing the painter's clip
    // Every text drawn this much larger where its rect has room (UiSystem::SetTextScale).
    float textScale = 1.f;

    // Screen pixels per canvas unit.
    float Scale() const { return screen.Scale(); }
    Vec2 CanvasToWindow(Vec2 p) const {
        const Rect area = screen.Area();
        const float s = screen.Scale();
        return {area.x + p.x * s, area.y + area.height - p.y * s};
    }
    Vec2 LocalToWindow(Vec2 local) const { return CanvasToWindow(toCanvas.Apply(local)); }
    // True when the node is neither rotated nor mirrored, so rects stay rects.
    bool AxisAligned() const {
        return toCanvas.b == 0.f && toCanvas.c == 0.f && toCanvas.a > 0.f && toCanvas.d > 0.f;
    }
    // A local rect as a window rect, unrotated, with the clockwise on-screen
    // rotation of the node (0 when axis-aligned) about its centre.
    Rect WindowRect(Rect local, float& rotationDeg) const;
    // Average of the node's two axis scales on the canvas, times the screen scale.
    float PixelScale() const;
};

}  // namespace engine

#pragma once
// Drawing recipes shared by the art groups: soft drop shadows, inner shadows for
// inset surfaces, the check-mark path and white glyphs with a shadow beneath.

#include <functional>

#include "tools/uiart/Painter.h"

namespace uiart::shapes {

// Builds a path on the given painter (which may be a scratch layer).
using PathFn = std::function<void(Painter&)>;
// Draws in white on a transparent layer.
using DrawFn = std::function<void(Painter&)>;

// A blurred copy of the shape's silhouette, `dy` pixels lower, under what follows.
void DropShadow(Painter& p, const PathFn& shape, double dy, double blur, const Color& color);
// Darkening inside the shape along its upper edge, as if the surface were sunken.
void InnerShadow(Painter& p, const PathFn& shape, double dy, double blur, const Color& color);
// A check mark centred on (cx, cy), about `size` wide; stroke it with round caps.
void CheckPath(const Painter& p, double cx, double cy, double size);
// Renders `draw` on a layer and composites it with a soft shadow below.
void Glyph(Painter& p, const DrawFn& draw, double shadowDy = 4, double shadowAlpha = 0.30);

}  // namespace uiart::shapes

/*
 * Creates cairo gradient patterns, each owned by the Gradient returned, and adds colour stops to
 * them in place. Both radial circles share one centre.
 */
#include "tools/uiart/Gradient.h"

namespace uiart {

Gradient Gradient::Linear(double x0, double y0, double x1, double y1) {
    return Gradient(cairo_pattern_create_linear(x0, y0, x1, y1));
}

Gradient Gradient::Radial(double cx, double cy, double r0, double r1) {
    return Gradient(cairo_pattern_create_radial(cx, cy, r0, cx, cy, r1));
}

Gradient& Gradient::Stop(double offset, const Color& c) & {
    cairo_pattern_add_color_stop_rgba(pattern_.get(), offset, c.r, c.g, c.b, c.a);
    return *this;
}

// Returns a reference to the same temporary, so the chain has to be consumed within its own
// expression.
Gradient&& Gradient::Stop(double offset, const Color& c) && {
    cairo_pattern_add_color_stop_rgba(pattern_.get(), offset, c.r, c.g, c.b, c.a);
    return std::move(*this);
}

}  // namespace uiart

#pragma once
// Drawing vocabulary of the storybook look over a cairo context: rounded
// shapes, fills lit from the top-left, outlines a darker shade of the fill,
// and small textures (stripes, dots, grain) clipped to a shape.

#include <cairo.h>

#include <initializer_list>
#include <vector>

#include "tools/scenegen/lib/Color.h"
#include "tools/scenegen/lib/Geometry.h"
#include "tools/scenegen/lib/Rng.h"

namespace scenegen {

class Painter {
public:
    Painter(cairo_t* cr, std::uint64_t seed) : cr_(cr), rng_(seed) {}

    cairo_t* Cr() const { return cr_; }
    Rng& Random() { return rng_; }

    // Paths (each starts a new path).
    void RoundRect(double x, double y, double w, double h, double r);
    void Ellipse(double cx, double cy, double rx, double ry);
    void Circle(double cx, double cy, double r) { Ellipse(cx, cy, r, r); }
    void Poly(std::initializer_list<Pt> pts) { Poly(std::vector<Pt>(pts)); }
    void Poly(const std::vector<Pt>& pts);
    // Closed smooth curve through the points (rounded blobs, leaves, hills).
    void Smooth(const std::vector<Pt>& pts);
    // Rectangle with only the top corners rounded.
    void TopRound(double x, double y, double w, double h, double r);

    // Paint the current path. Fill/Flat keep the path; Outline/Shape clear it.
    void Fill(const Color& c, double light = 0.16);  // lit from the top-left
    void Flat(const Color& c);
    void VGradient(const Color& top, const Color& bottom);
    void Outline(const Color& fill, double width = 2.5);  // in device pixels
    void Shape(const Color& c, double width = 2.5, double light = 0.16);
    void FlatShape(const Color& c, double width = 2.5);
    void Line(double x0, double y0, double x1, double y1, const Color& c, double width);
    void Arc(double cx, double cy, double r, double a0, double a1, const Color& c, double width);

    // Textures, clipped to the current path (kept).
    void Stripes(const Color& c, double spacing, double width, double angleDeg);
    void Dots(const Color& c, double spacing, double radius);
    void Grain(const Color& c, int lines, double alpha);  // wood grain across the path
    // A soft white sheen along the top-left of the path's extents.
    void Gloss(double alpha = 0.22);

    void Save() { cairo_save(cr_); }
    void Restore() { cairo_restore(cr_); }
    // Converts a device-pixel length to the current user space.
    double Px(double device) const;

private:
    void Extents(double& x0, double& y0, double& x1, double& y1) const;
    cairo_t* cr_;
    Rng rng_;
};

}  // namespace scenegen

/*
 * Wraps a cairo context in calls that work in two steps: a path call replaces the current path,
 * then paint calls colour it. Fills and textures leave the path in place, so several can be
 * layered before a stroke consumes it. The path is state held by the context, so starting a new
 * one discards what was there. Gradients and textures size themselves from its bounding box, and
 * outline widths go through Px to hold their device size.
 */
#include "tools/scenegen/lib/Painter.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "tools/scenegen/lib/CairoHandles.h"

namespace scenegen {
namespace {

void Source(cairo_t* cr, const Color& c) {
    cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a);
}

void Stop(cairo_pattern_t* p, double at, const Color& c) {
    cairo_pattern_add_color_stop_rgba(p, at, c.r, c.g, c.b, c.a);
}

// Textures draw their own paths inside a clip; this puts the shape's path back
// afterwards so an outline can follow.
class KeepPath {
public:
    explicit KeepPath(cairo_t* cr) : cr_(cr), path_(cairo_copy_path(cr)) { cairo_save(cr_); }
    ~KeepPath() {
        // Restoring first drops the texture's clip and rotation. The saved path is in user
        // coordinates, so appending it under the texture's transform would misplace the shape.
        cairo_restore(cr_);
        cairo_new_path(cr_);
        cairo_append_path(cr_, path_);
        cairo_path_destroy(path_);
    }
    KeepPath(const KeepPath&) = delete;
    KeepPath& operator=(const KeepPath&) = delete;

private:
    cairo_t* cr_;
    cairo_path_t* path_;
};

}  // namespace

void Painter::RoundRect(double x, double y, double w, double h, double r) {
    // A radius above half the shorter side would make the corners overlap: a 100 by 20 box asked
    // for r = 15 gets 10. Negative values become 0.
    r = std::max(0.0, std::min({r, w / 2, h / 2}));
    cairo_new_path(cr_);
    const double pi = std::numbers::pi;
    // cairo_arc joins the current point to the start of the arc, so the straight sides need no
    // calls of their own.
    cairo_arc(cr_, x + w - r, y + r, r, -pi / 2, 0);
    cairo_arc(cr_, x + w - r, y + h - r, r, 0, pi / 2);
    cairo_arc(cr_, x + r, y + h - r, r, pi / 2, pi);
    cairo_arc(cr_, x + r, y + r, r, pi, 3 * pi / 2);
    cairo_close_path(cr_);
}

void Painter::TopRound(double x, double y, double w, double h, double r) {
    // Only one corner sits on each vertical side, so the radius may reach the full height, not
    // half of it.
    r = std::max(0.0, std::min({r, w / 2, h}));
    cairo_new_path(cr_);
    const double pi = std::numbers::pi;
    cairo_move_to(cr_, x, y + h);
    cairo_arc(cr_, x + r, y + r, r, pi, 3 * pi / 2);
    cairo_arc(cr_, x + w - r, y + r, r, -pi / 2, 0);
    cairo_line_to(cr_, x + w, y + h);
    cairo_close_path(cr_);
}

void Painter::Ellipse(double cx, double cy, double rx, double ry) {
    cairo_new_path(cr_);
    cairo_save(cr_);
    cairo_translate(cr_, cx, cy);
    // A zero scale would make the matrix non-invertible and put the context into an error state,
    // hence the floor of 0.01.
    cairo_scale(cr_, std::max(rx, 0.01), std::max(ry, 0.01));
    cairo_arc(cr_, 0, 0, 1, 0, 2 * std::numbers::pi);
    // cairo_restore does not touch the path, so the transformed arc stays while later strokes are
    // not stretched by the scale.
    cairo_restore(cr_);
    cairo_close_path(cr_);
}

void Painter::Poly(const std::vector<Pt>& pts) {
    cairo_new_path(cr_);
    for (std::size_t i = 0; i < pts.size(); ++i) {
        if (i == 0)
            cairo_move_to(cr_, pts[i].x, pts[i].y);
        else
            cairo_line_to(cr_, pts[i].x, pts[i].y);
    }
    cairo_close_path(cr_);
}

void Painter::Smooth(const std::vector<Pt>& p) {
    cairo_new_path(cr_);
    const std::size_t n = p.size();
    if (n < 3)
        return;
    // Closed Catmull-Rom spline as cubic Beziers.
    cairo_move_to(cr_, p[0].x, p[0].y);
    for (std::size_t i = 0; i < n; ++i) {
        // Indices wrap around so the curve closes. Adding n before subtracting keeps the unsigned
        // index from passing below zero: i = 0 with n = 5 gives point 4.
        const Pt& p0 = p[(i + n - 1) % n];
        const Pt& p1 = p[i];
        const Pt& p2 = p[(i + 1) % n];
        const Pt& p3 = p[(i + 2) % n];
        cairo_curve_to(cr_, p1.x + (p2.x - p0.x) / 6, p1.y + (p2.y - p0.y) / 6,
                       p2.x - (p3.x - p1.x) / 6, p2.y - (p3.y - p1.y) / 6, p2.x, p2.y);
    }
    cairo_close_path(cr_);
}

void Painter::Extents(double& x0, double& y0, double& x1, double& y1) const {
    cairo_path_extents(cr_, &x0, &y0, &x1, &y1);
}

void Painter::Fill(const Color& c, double light) {
    double x0, y0, x1, y1;
    Extents(x0, y0, x1, y1);
    // The axis leans: for a 100 by 100 box at the origin it runs from (0, 0) to (45, 100). With
    // light = 0.16 the far end is shaded by 0.096.
    PatternPtr g(cairo_pattern_create_linear(x0, y0, x0 + (x1 - x0) * 0.45, y1));
    Stop(g.get(), 0, c.Tint(light));
    Stop(g.get(), 0.55, c);
    Stop(g.get(), 1, c.Shade(light * 0.6));
    cairo_set_source(cr_, g.get());
    cairo_fill_preserve(cr_);
}

void Painter::Flat(const Color& c) {
    Source(cr_, c);
    cairo_fill_preserve(cr_);
}

void Painter::VGradient(const Color& top, const Color& bottom) {
    double x0, y0, x1, y1;
    Extents(x0, y0, x1, y1);
    PatternPtr g(cairo_pattern_create_linear(0, y0, 0, y1));
    Stop(g.get(), 0, top);
    Stop(g.get(), 1, bottom);
    cairo_set_source(cr_, g.get());
    cairo_fill_preserve(cr_);
    (void)x0;
    (void)x1;
}

double Painter::Px(double device) const {
    double dx = device, dy = 0;
    cairo_device_to_user_distance(cr_, &dx, &dy);
    // Under rotation the step turns into both x and y, so its length is taken from the two. At a
    // scale of 2, Px(2.5) gives 1.25.
    return std::hypot(dx, dy);
}

void Painter::Outline(const Color& fill, double width) {
    Source(cr_, fill.Outline().WithAlpha(fill.a));
    cairo_set_line_width(cr_, Px(width));
    cairo_set_line_join(cr_, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr_, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr_);
}

void Painter::Shape(const Color& c, double width, double light) {
    Fill(c, light);
    Outline(c, width);
}

void Painter::FlatShape(const Color& c, double width) {
    Flat(c);
    Outline(c, width);
}

void Painter::Line(double x0, double y0, double x1, double y1, const Color& c, double width) {
    cairo_new_path(cr_);
    cairo_move_to(cr_, x0, y0);
    cairo_line_to(cr_, x1, y1);
    Source(cr_, c);
    cairo_set_line_width(cr_, Px(width));
    cairo_set_line_cap(cr_, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr_);
}

void Painter::Arc(double cx, double cy, double r, double a0, double a1, const Color& c,
                  double width) {
    cairo_new_path(cr_);
    cairo_arc(cr_, cx, cy, r, a0, a1);
    Source(cr_, c);
    cairo_set_line_width(cr_, Px(width));
    cairo_set_line_cap(cr_, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr_);
}

void Painter::Stripes(const Color& c, double spacing, double width, double angleDeg) {
    double x0, y0, x1, y1;
    Extents(x0, y0, x1, y1);
    KeepPath keep(cr_);
    cairo_clip_preserve(cr_);
    const double cx = (x0 + x1) / 2, cy = (y0 + y1) / 2;
    // Half the diagonal reaches the corners at any angle, plus one spacing of margin: a 30 by 40
    // box with spacing 10 gives r = 35. The spacing must be positive, since it is the loop's step.
    const double r = std::hypot(x1 - x0, y1 - y0) / 2 + spacing;
    cairo_translate(cr_, cx, cy);
    cairo_rotate(cr_, angleDeg * std::numbers::pi / 180);
    cairo_new_path(cr_);
    for (double s = -r; s <= r; s += spacing) {
        cairo_rectangle(cr_, s - width / 2, -r, width, 2 * r);
    }
    Source(cr_, c);
    cairo_fill(cr_);
}

void Painter::Dots(const Color& c, double spacing, double radius) {
    double x0, y0, x1, y1;
    Extents(x0, y0, x1, y1);
    KeepPath keep(cr_);
    cairo_clip_preserve(cr_);
    cairo_new_path(cr_);
    int row = 0;
    // Odd rows shift by half a spacing and rows are 0.87 of it apart, so neighbouring dots are
    // almost equally distant. The clip trims dots past the edges.
    for (double y = y0 + spacing / 2; y < y1 + spacing; y += spacing * 0.87, ++row) {
        for (double x = x0 + (row % 2 ? spacing / 2 : 0); x < x1 + spacing; x += spacing) {
            cairo_new_sub_path(cr_);
            cairo_arc(cr_, x, y, radius, 0, 2 * std::numbers::pi);
        }
    }
    Source(cr_, c);
    cairo_fill(cr_);
}

void Painter::Grain(const Color& c, int lines, double alpha) {
    double x0, y0, x1, y1;
    Extents(x0, y0, x1, y1);
    KeepPath keep(cr_);
    cairo_clip_preserve(cr_);
    cairo_new_path(cr_);
    const double h = y1 - y0;
    for (int i = 0; i < lines; ++i) {
        // Each line stays within a fifth of its slot's height from the middle: with h = 100 and 10
        // lines, the first starts 3 to 7 below the top. Four random numbers are taken per line, so
        // changing their count or order alters later random drawing by this painter.
        const double y = y0 + h * (i + 0.5) / lines + rng_.Range(-h * 0.2, h * 0.2) / lines;
        const double xa = x0 + rng_.Range(0, (x1 - x0) * 0.3);
        const double xb = x1 - rng_.Range(0, (x1 - x0) * 0.3);
        const double wob = rng_.Range(-2, 2);
        cairo_move_to(cr_, xa, y);
        cairo_curve_to(cr_, xa + (xb - xa) * 0.3, y + wob, xa + (xb - xa) * 0.7, y - wob, xb,
                       y + wob * 0.5);
    }
    Source(cr_, c.WithAlpha(alpha));
    cairo_set_line_width(cr_, Px(1.2));
    cairo_set_line_cap(cr_, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr_);
}

void Painter::Gloss(double alpha) {
    double x0, y0, x1, y1;
    Extents(x0, y0, x1, y1);
    KeepPath keep(cr_);
    cairo_clip_preserve(cr_);
    const double w = x1 - x0, h = y1 - y0;
    cairo_new_path(cr_);
    // Ellipse starts its own path, so KeepPath must already hold the shape's. The sheen spans 8 to
    // 52 percent of the width and 10 to 34 percent of the height.
    Ellipse(x0 + w * 0.3, y0 + h * 0.22, w * 0.22, h * 0.12);
    Source(cr_, Color{1, 1, 1, alpha});
    cairo_fill(cr_);
}

}  // namespace scenegen

// Things of gardens, streets, harbours, beaches, camps and markets.
// Object frame: x in [-w/2, w/2], y in [-h, 0], anchor bottom centre.

#include <algorithm>
#include <cmath>
#include <numbers>

#include "tools/scenegen/lib/CairoHandles.h"
#include "tools/scenegen/lib/ObjectLibrary.h"

namespace scenegen {
namespace {

constexpr double kPi = std::numbers::pi;

// Sets a plain colour, alpha included, as the cairo source, for shapes that are filled or stroked
// by hand instead of through Painter.
void Src(cairo_t* cr, const Color& c) {
    cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a);
}

// Paints the same row of overlapping puffs twice. The first pass, in a shaded tone, has random
// radii and a bar along the bottom; the second, in c1, is shifted 3 to the left and slightly up,
// so the shaded pass shows along the lower right edge.
void Cloud(Painter& p, const SceneObject& o, const SceneStyle&) {
    const double w = o.w, h = o.h;
    Rng r(o.seed);
    cairo_t* cr = p.Cr();
    cairo_new_path(cr);
    // At least three puffs, which also keeps the divisor n - 1 above zero. A count of 0 or 1 gives
    // t = 0, 0.5 and 1.
    const int n = std::max(3, o.count);
    for (int i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) / (n - 1);
        const double cx = -w * 0.38 + w * 0.76 * t;
        // The sine makes the middle puff the largest: before the random factor the radius is 0.3h
        // at both ends and 0.58h at t = 0.5.
        const double rad = h * (0.3 + 0.28 * std::sin(t * kPi)) * r.Range(0.85, 1.1);
        // Starts a separate figure. Without it cairo_arc would first draw a straight line from the
        // end of the previous circle to the start of this one.
        cairo_new_sub_path(cr);
        cairo_arc(cr, cx, -rad - h * 0.08, rad, 0, 2 * kPi);
    }
    cairo_new_sub_path(cr);
    // Closes the notches between the circles near the bottom. It runs the same way round as the
    // arcs, so under cairo's default winding rule the overlaps merge into one silhouette instead
    // of leaving holes.
    cairo_rectangle(cr, -w * 0.4, -h * 0.35, w * 0.8, h * 0.3);
    Src(cr, o.c1.Shade(0.08));
    cairo_fill(cr);
    cairo_new_path(cr);
    for (int i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) / (n - 1);
        // This pass takes nothing from r, so its puffs use the plain radius times 0.92 and differ
        // a little from the silhouette behind them.
        const double cx = -w * 0.38 + w * 0.76 * t - 3;
        const double rad = h * (0.3 + 0.28 * std::sin(t * kPi)) * 0.92;
        cairo_new_sub_path(cr);
        cairo_arc(cr, cx, -rad - h * 0.12, rad, 0, 2 * kPi);
    }
    Src(cr, o.c1);
    cairo_fill(cr);
}

// Halo and disc share the centre (0, -r), so the halo just touches the anchor line. In a 100 by
// 100 box r is 50 and the disc, at half of that, has a radius of 25.
void Sun(Painter& p, const SceneObject& o, const SceneStyle&) {
    const double r = std::min(o.w, o.h) / 2;
    cairo_t* cr = p.Cr();
    // The gradient runs from half opaque at the edge of the disc to clear at r, so the glow fades
    // out exactly where the filled circle ends and shows no rim.
    PatternPtr g(cairo_pattern_create_radial(0, -r, r * 0.5, 0, -r, r));
    cairo_pattern_add_color_stop_rgba(g.get(), 0, o.c1.r, o.c1.g, o.c1.b, 0.5);
    cairo_pattern_add_color_stop_rgba(g.get(), 1, o.c1.r, o.c1.g, o.c1.b, 0);
    cairo_new_path(cr);
    cairo_arc(cr, 0, -r, r, 0, 2 * kPi);
    cairo_set_source(cr, g.get());
    cairo_fill(cr);
    p.Circle(0, -r, r * 0.5);
    p.Fill(o.c1, 0.3);
    p.Outline(o.c1.Tint(0.3), 2);
}

// Draws a halo, a disc of radius 0.45r and shading on the disc. The shading lies off centre, which
// is why the kind is registered as flippable.
void Moon(Painter& p, const SceneObject& o, const SceneStyle&) {
    const double r = std::min(o.w, o.h) / 2;
    cairo_t* cr = p.Cr();
    PatternPtr g(cairo_pattern_create_radial(0, -r, r * 0.4, 0, -r, r));
    cairo_pattern_add_color_stop_rgba(g.get(), 0, 1, 1, 0.9, 0.3);
    cairo_pattern_add_color_stop_rgba(g.get(), 1, 1, 1, 0.9, 0);
    cairo_new_path(cr);
    cairo_arc(cr, 0, -r, r, 0, 2 * kPi);
    // cairo_set_source takes its own reference to the pattern, so the pattern stays usable on cr
    // after g has gone out of scope.
    cairo_set_source(cr, g.get());
    cairo_fill(cr);
    p.Circle(0, -r, r * 0.45);
    p.Fill(o.c1, 0.2);
    // The shading circle reaches 0.68r to the right while the disc ends at 0.45r, so it is clipped
    // to the disc. The save and restore pair lifts the clip again before the spots are drawn.
    cairo_save(cr);
    cairo_clip_preserve(cr);
    p.Circle(r * 0.28, -r * 1.15, r * 0.4);
    p.Flat(o.c1.Shade(0.12).WithAlpha(0.9));
    cairo_restore(cr);
    // The spots run from (-0.2r, -0.85r) up to (0, -1.25r). They lie well inside the disc around
    // (0, -r) and need no clip.
    for (int i = 0; i < 3; ++i) {
        p.Circle(-r * 0.2 + i * r * 0.1, -r * (0.85 + 0.2 * i), r * 0.06);
        p.Flat(o.c1.Shade(0.2).WithAlpha(0.5));
    }
    // Drops the last circle, so that whatever is drawn next does not join onto it.
    cairo_new_path(cr);
}

// Small flying bird seen from the side: body c1, wing c2, beak c3; faces left.
void Bird(Painter& p, const SceneObject& o, const SceneStyle&) {
    const double w = o.w, h = o.h;
    cairo_t* cr = p.Cr();
    // The tail goes first because its inner tip, at 0.2w, lies under the body ellipse, which
    // reaches 0.3w.
    cairo_new_path(cr);
    cairo_move_to(cr, w * 0.2, -h * 0.45);
    cairo_line_to(cr, w * 0.5, -h * 0.7);
    cairo_line_to(cr, w * 0.48, -h * 0.3);
    cairo_close_path(cr);
    p.Shape(o.c1.Shade(0.1), 2);
    p.Ellipse(0, -h * 0.45, w * 0.3, h * 0.26);
    p.Shape(o.c1, 2.5, 0.22);
    // The head overlaps the front of the body and is painted after it, followed by the beak and
    // the eye, so each later part covers the edge of the one before.
    p.Circle(-w * 0.26, -h * 0.6, h * 0.2);
    p.Shape(o.c1, 2.5, 0.22);
    p.Poly({{-w * 0.42, -h * 0.64}, {-w * 0.56, -h * 0.58}, {-w * 0.42, -h * 0.54}});
    p.Shape(o.c3, 1.5);
    // The eye has a fixed radius in local units. It does not grow with w or h, only with the
    // object's scale.
    p.Circle(-w * 0.3, -h * 0.64, 2.2);
    p.Flat(Color::Rgb8(30, 25, 30));
    // The wing comes last so that it lies across the body. Its root spans -0.05w to 0.1w near the
    // body's middle, and the tip swings up and back to (0.34w, -0.9h).
    cairo_new_path(cr);
    cairo_move_to(cr, -w * 0.05, -h * 0.5);
    cairo_curve_to(cr, w * 0.1, -h * 1.0, w * 0.3, -h * 1.0, w * 0.34, -h * 0.9);
    cairo_curve_to(cr, w * 0.2, -h * 0.7, w * 0.15, -h * 0.5, w * 0.1, -h * 0.45);
    cairo_close_path(cr);
    p.Shape(o.c2, 2);
}

// Seagull gliding: white c1, wing tips c2.
void Gull(Painter& p, const SceneObject& o, const SceneStyle&) {
    const double w = o.w, h = o.h;
    cairo_t* cr = p.Cr();
    // The path follows the upper edge of both wings from the left tip to the right and returns
    // along the lower edge. Between the two curves at x = 0 the wing is a quarter of h thick.
    cairo_new_path(cr);
    cairo_move_to(cr, -w / 2, -h * 0.8);
    cairo_curve_to(cr, -w * 0.3, -h, -w * 0.1, -h * 0.8, 0, -h * 0.4);
    cairo_curve_to(cr, w * 0.1, -h * 0.8, w * 0.3, -h, w / 2, -h * 0.8);
    cairo_curve_to(cr, w * 0.3, -h * 0.7, w * 0.1, -h * 0.4, 0, -h * 0.15);
    cairo_curve_to(cr, -w * 0.1, -h * 0.4, -w * 0.3, -h * 0.7, -w / 2, -h * 0.8);
    cairo_close_path(cr);
    p.Fill(o.c1, 0.1);
    cairo_save(cr);
    cairo_clip_preserve(cr);
    cairo_new_path(cr);
    // The strips cover the outer 14 percent of the span on both sides, from -0.5w to -0.36w and
    // from 0.36w to 0.5w. They are full height rectangles; the clip trims them to the curved wing.
    cairo_rectangle(cr, -w / 2, -h, w * 0.14, h);
    cairo_rectangle(cr, w * 0.36, -h, w * 0.14, h);
    Src(cr, o.c2);
    cairo_fill(cr);
    cairo_restore(cr);
    p.Outline(Color::Rgb8(120, 130, 150), 2);
    p.Ellipse(0, -h * 0.3, w * 0.07, h * 0.16);
    p.Shape(o.c1, 1.5);
    p.Poly({{-3, -h * 0.14}, {3, -h * 0.14}, {0, -h * 0.02}});
    p.Flat(Color::Rgb8(240, 170, 60));
    cairo_new_path(cr);
}

// Draws one side of the wings for sx = -1 and the mirror image for sx = 1, then puts the body and
// the feelers on top. The upper wings reach from the middle line to exactly half of w, so the body
// has to come last to cover the place where they meet.
void Butterfly(Painter& p, const SceneObject& o, const SceneStyle&) {
    const double w = o.w, h = o.h;
    for (double sx : {-1.0, 1.0}) {
        p.Ellipse(sx * w * 0.25, -h * 0.62, w * 0.25, h * 0.3);
        p.Shape(o.c1, 2, 0.25);
        p.Ellipse(sx * w * 0.2, -h * 0.26, w * 0.18, h * 0.2);
        p.Shape(o.c2, 2, 0.25);
        p.Circle(sx * w * 0.28, -h * 0.64, w * 0.07);
        p.Flat(Color{1, 1, 1, 0.7});
        cairo_new_path(p.Cr());
    }
    p.RoundRect(-2.5, -h * 0.85, 5, h * 0.75, 2.5);
    p.Flat(Color::Rgb8(60, 40, 50));
    cairo_new_path(p.Cr());
    p.Line(0, -h * 0.85, -w * 0.12, -h, Color::Rgb8(60, 40, 50), 1.5);
    p.Line(0, -h * 0.85, w * 0.12, -h, Color::Rgb8(60, 40, 50), 1.5);
}

// Round leafy tree: canopy c1, trunk c2, fruit/blossom c3 dots when style 1.
void Tree(Painter& p, const SceneObject& o, const SceneStyle&) {
    const double w = o.w, h = o.h;
    // One generator serves the whole tree, so the order of the draws is part of the look: a new
    // draw anywhere changes all random values after it. The style 1 dots come last, so both styles
    // share the same canopy and clusters for one seed.
    Rng r(o.seed);
    cairo_t* cr = p.Cr();
    p.Poly({{-w * 0.07, 0}, {w * 0.07, 0}, {w * 0.05, -h * 0.5}, {-w * 0.05, -h * 0.5}});
    p.Fill(o.c2, 0.15);
    p.Outline(o.c2);
    // A wide line in the outline colour under a narrower one in the fill colour leaves a rim of (7
    // - 4) / 2 = 1.5 on both sides.
    p.Line(0, -h * 0.4, w * 0.15, -h * 0.55, o.c2.Outline(), 7);
    p.Line(0, -h * 0.4, w * 0.15, -h * 0.55, o.c2, 4);
    // The canopy radius takes whichever of width and height is tighter: a 200 by 200 tree gets
    // min(100, 76) = 76. The outer blobs reach about 1.07 rr sideways, a little past the box when
    // the width decides, and the larger pad of this kind allows for that.
    const double cy = -h * 0.62, rr = std::min(w * 0.5, h * 0.38);
    std::vector<Pt> blobs;
    // Seven blobs sit on a slightly flattened ring, about 51 degrees apart, with a jitter of up to
    // 0.2 radians so that the outline looks irregular but keeps no large gaps.
    for (int i = 0; i < 7; ++i) {
        const double a = i * 2 * kPi / 7 + r.Range(-0.2, 0.2);
        blobs.push_back({std::cos(a) * rr * 0.55, cy + std::sin(a) * rr * 0.5});
    }
    cairo_new_path(cr);
    for (const Pt& b : blobs) {
        cairo_new_sub_path(cr);
        cairo_arc(cr, b.x, b.y, rr * 0.52, 0, 2 * kPi);
    }
    // The ring blobs are centred 0.55 rr out at the sides and have a radius of 0.52 rr, so they
    // can leave the middle open. This larger circle fills it.
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, cy, rr * 0.6, 0, 2 * kPi);
    // The combined path is stroked before it is filled. The fill then hides the inner half of the
    // stroke and the arcs inside the canopy, so a rim of 2.5 remains around the union only. In the
    // other order, the edge of each blob would show across the leaves.
    Src(cr, o.c1.Outline());
    cairo_set_line_width(cr, 5);
    // The preserving call is needed because a plain stroke would clear the path before the fill
    // can use it.
    cairo_stroke_preserve(cr);
    Src(cr, o.c1);
    cairo_fill(cr);
    // Light clusters on the upper left.
    for (int i = 0; i < 5; ++i) {
        p.Circle(-rr * 0.3 + r.Range(-rr * 0.3, rr * 0.3),
                 cy - rr * 0.3 + r.Range(-rr * 0.2, rr * 0.2), rr * r.Range(0.18, 0.3));
        p.Flat(o.c1.Tint(0.18).WithAlpha(0.8));
    }
    // Dark clusters on the lower right, opposite the light ones. They are smaller and more
    // transparent, which suggests light from the upper left.
    for (int i = 0; i < 4; ++i) {
        p.Circle(rr * 0.35 + r.Range(-rr * 0.2, rr * 0.2),
                 cy + rr * 0.3 + r.Range(-rr * 0.15, rr * 0.1), rr * r.Range(0.15, 0.25));
        p.Flat(o.c1.Shade(0.15).WithAlpha(0.6));
    }
    cairo_new_path(cr);
    if (o.style == 1) {
        // The dots are drawn in order from the same sequence, so going from 5 to 6 keeps the first
        // five where they were and adds one.
        for (int i = 0; i < std::max(4, o.count); ++i) {
            // The distance stops at 0.8 rr and the vertical part is squashed by another 0.8, which
            // keeps the dots within the canopy.
            const double a = r.Range(0, 2 * kPi), d = r.Range(0.1, 0.8) * rr;
            p.Circle(std::cos(a) * d, cy + std::sin(a) * d * 0.8, std::max(4.0, rr * 0.09));
            p.Shape(o.c3, 1.5, 0.3);
        }
    }
}

// Pine tree: layered triangles c1, trunk c2; style 1 snow tips.
void Pine(Painter& p, const SceneObject& o, const SceneStyle&) {
    const double w = o.w, h = o.h;
    p.RoundRect(-w * 0.07, -h * 0.2, w * 0.14, h * 0.2, 2);
    p.Shape(o.c2, 2);
    // Three tiers are drawn from the top down, so each lower tier is painted over the bottom edge
    // of the one above.
    const int n = 3;
    for (int i = 0; i < n; ++i) {
        // With h = 100 the tiers span -100 to -56, -78 to -36 and -56 to -16, so neighbours
        // overlap by about 20. The half width grows with them from 0.3w to 0.5w.
        const double top = -h + i * h * 0.22, bot = -h * 0.16 - (n - 1 - i) * h * 0.2;
        const double hw = w * (0.3 + 0.1 * i);
        cairo_t* cr = p.Cr();
        cairo_new_path(cr);
        cairo_move_to(cr, 0, top);
        cairo_curve_to(cr, hw * 0.3, top + (bot - top) * 0.4, hw * 0.8, bot - 10, hw, bot);
        cairo_curve_to(cr, hw * 0.4, bot + 6, -hw * 0.4, bot + 6, -hw, bot);
        cairo_curve_to(cr, -hw * 0.8, bot - 10, -hw * 0.3, top + (bot - top) * 0.4, 0, top);
        cairo_close_path(cr);
        p.Fill(o.c1.Tint(0.05 * i), 0.18);
        // The snow cap is a notched polygon whose sides come down 45 percent of the tier and whose
        // middle comes down 35 percent. Clipping to the tier cuts it off along the curved edge.
        if (o.style == 1) {
            cairo_save(cr);
            cairo_clip_preserve(cr);
            p.Poly({{0, top - 2},
                    {hw * 0.45, top + (bot - top) * 0.45},
                    {0, top + (bot - top) * 0.35},
                    {-hw * 0.45, top + (bot - top) * 0.45}});
            p.Flat(Color::Rgb8(245, 248, 255));
            cairo_restore(cr);
            // The cap has replaced the tier's path, and cairo_restore brings back the clip but not
            // a path. The tier is therefore traced again for the outline; these three curves must
            // match the ones above.
            cairo_new_path(cr);
            cairo_move_to(cr, 0, top);
            cairo_curve_to(cr, hw * 0.3, top + (bot - top) * 0.4, hw * 0.8, bot - 10, hw, bot);
            cairo_curve_to(cr, hw * 0.4, bot + 6, -hw * 0.4, bot + 6, -hw, bot);
            cairo_curve_to(cr, -hw * 0.8, bot - 10, -hw * 0.3, top + (bot - top) * 0.4, 0, top);
            cairo_close_path(cr);
        }
        p.Outline(o.c1);
    }
}

// Palm tree: curved trunk c2, fronds c1, coconuts c3.
void Palm(Painter& p, const SceneObject& o, const SceneStyle&) {
    const double w = o.w, h = o.h;
    cairo_t* cr = p.Cr();
    // The top of the trunk, to the right of the anchor. Trunk, fronds and nuts are all placed from
    // this point, so moving it moves the crown as a whole.
    const Pt top{w * 0.12, -h * 0.8};
    for (int i = 0; i < 8; ++i) {
        // The trunk is a stack of eight ellipses. x grows with the square of t while y grows
        // evenly, so the trunk leaves the ground upright and leans more and more: halfway up it
        // has moved only a quarter of the way to top.x.
        const double t = i / 8.0;
        const double x = top.x * t * t, y = top.y * t;
        p.Ellipse(x, y - h * 0.05, w * 0.07 * (1 - t * 0.3), h * 0.055);
        // The Mix weight is 0 or 1 in turn, so neighbouring rings differ in tone.
        p.Shape(o.c2.Mix(o.c2.Tint(0.2), i % 2), 2);
    }
    for (int i = 0; i < 7; ++i) {
        // The fronds fan out from the left over the top to the right in steps of 30 degrees. The
        // offset turns the first four further left and the last three further right, which opens a
        // gap just right of the vertical.
        const double a = -kPi + i * kPi / 6 + (i > 3 ? 0.2 : -0.2);
        const double len = w * 0.5;
        // The tip gets a flattened rise plus a droop of 0.35 len. With w = 200 the upright frond,
        // i = 3, has its middle about 69 above the top of the trunk but its tip only about 19
        // above, so it arches over.
        const double ex = top.x + std::cos(a) * len,
                     ey = top.y + std::sin(a) * len * 0.55 + len * 0.35;
        const double mx = top.x + std::cos(a) * len * 0.5,
                     my = top.y + std::sin(a) * len * 0.6 - 10;
        cairo_new_path(cr);
        cairo_move_to(cr, top.x, top.y);
        // The two curves run out to the tip and back. Their control points are shifted to opposite
        // sides of the middle, which gives the frond its width.
        cairo_curve_to(cr, mx - 14 * std::sin(a), my - 10, ex, ey - 12, ex, ey);
        cairo_curve_to(cr, ex - 6, ey - 2, mx + 14 * std::sin(a), my + 10, top.x, top.y);
        cairo_close_path(cr);
        p.Shape(o.c1.Mix(o.c1.Tint(0.25), (i % 2) * 0.5), 2);
    }
    // The nuts are painted after the fronds so that they cover the point where the frond bases
    // meet.
    for (int i = 0; i < 3; ++i) {
        p.Circle(top.x - 8 + i * 9, top.y + 8 + (i % 2) * 4, 7);
        p.Shape(o.c3, 2);
    }
}

// Bush: blob c1, flowers/berries c2 when style 1 (count dots).
void Bush(Painter& p, const SceneObject& o, const SceneStyle&) {
    const double w = o.w, h = o.h;
    Rng r(o.seed);
    cairo_t* cr = p.Cr();
    cairo_new_path(cr);
    // A fixed number of blobs; o.count affects only the style 1 dots.
    const int n = 5;
    for (int i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) / (n - 1);
        // Each circle is centred its own radius above the ground, so they all rest on y = 0 while
        // the middle one, with a radius of 0.55h, stands tallest.
        const double rad = h * (0.35 + 0.2 * std::sin(t * kPi));
        cairo_new_sub_path(cr);
        cairo_arc(cr, -w * 0.32 + w * 0.64 * t, -rad, rad, 0, 2 * kPi);
    }
    // Stroke first and fill second, as in Tree, so that only the outer edge of the joined blobs
    // keeps a rim.
    Src(cr, o.c1.Outline());
    cairo_set_line_width(cr, 5);
    cairo_stroke_preserve(cr);
    Src(cr, o.c1);
    cairo_fill(cr);
    for (int i = 0; i < 4; ++i) {
        p.Circle(-w * 0.25 + i * w * 0.14, -h * 0.62 + r.Range(-4, 4), h * 0.16);
        p.Flat(o.c1.Tint(0.16).WithAlpha(0.8));
    }
    cairo_new_path(cr);
    if (o.style == 1) {
        // The dots take their positions from r after the highlights have taken theirs, so turning
        // style 1 on does not change the bush beneath.
        const int k = std::max(5, o.count);
        for (int i = 0; i < k; ++i) {
            p.Circle(r.Range(-w * 0.38, w * 0.38), -r.Range(h * 0.15, h * 0.8),
                     std::max(3.5, h * 0.06));
            p.Shape(o.c2, 1.5, 0.3);
        }
    }
}

// One flower on a stem: petals c1, centre c2; count = petals.
void Flower(Painter& p, const SceneObject& o, const SceneStyle&) {
    const double w = o.w, h = o.h;
    p.Line(0, 0, 0, -h * 0.7, Color::Rgb8(80, 140, 70), 3.5);
    p.Ellipse(w * 0.15, -h * 0.3, w * 0.16, h * 0.06);
    p.Shape(Color::Rgb8(100, 165, 80), 1.5);
    const double r = w * 0.4;
    // Four is the lowest number at which neighbouring petals still overlap: their centres are then
    // 0.78r apart and the circles are 0.84r across. With three they would stand apart.
    const int n = std::max(4, o.count);
    for (int i = 0; i < n; ++i) {
        const double a = i * 2 * kPi / n;
        p.Ellipse(std::cos(a) * r * 0.55, -h * 0.75 + std::sin(a) * r * 0.55, r * 0.42, r * 0.42);
        p.Shape(o.c1, 1.8, 0.2);
    }
    // The petals begin 0.13r from the middle, so the centre disc of 0.34r closes the hole and
    // covers their inner edges.
    p.Circle(0, -h * 0.75, r * 0.34);
    p.Shape(o.c2, 1.8, 0.3);
}

// A row of flowers in a bed: count flowers, colours c1/c2, leaves.
void FlowerBed(Painter& p, const SceneObject& o, const SceneStyle&) {
    const double w = o.w, h = o.h;
    Rng r(o.seed);
    const int n = std::max(1, o.count);
    // The bed is painted before the flowers, whose stems start at -0.1h, inside the ellipse, and
    // so seem to grow out of it.
    p.Ellipse(0, -h * 0.12, w / 2, h * 0.14);
    p.Shape(o.c3, 2);
    for (int i = 0; i < n; ++i) {
        // A single flower stands in the middle, and the test also avoids dividing by zero. With n
        // = 3 and w = 100 the flowers stand at -40, 0 and 40.
        const double x = n == 1 ? 0 : -w * 0.4 + w * 0.8 * i / (n - 1);
        // One random height per flower, taken in order. A changed count moves the flowers along
        // the bed, but flower i keeps its height.
        const double fh = h * r.Range(0.65, 0.95);
        p.Line(x, -h * 0.1, x, -fh, Color::Rgb8(80, 140, 70), 3);
        // The first flower takes c2 and the second c1, so c1 is visible only from two flowers up,
        // which is the smallest count registered for this kind.
        const Color c = i % 2 ? o.c1 : o.c2;
        for (int k = 0; k < 5; ++k) {
            const double a = k * 2 * kPi / 5;
            p.Circle(x + std::cos(a) * 6, -fh + std::sin(a) * 6, 5.5);
            p.Shape(c, 1.5, 0.2);
        }
        p.Circle(x, -fh, 3.5);
        p.Flat(Color::Rgb8(248, 210, 90));
        cairo_new_path(p.Cr());
    }
}

// Picket fence section: c1 paint; count = pickets.
void Fence(Painter& p, const SceneObject& o, const SceneStyle&) {
    const double w = o.w, h = o.h;
    const int n = std::max(2, o.count);
    // Width of one picket with its gaps. The picket takes 70 percent and leaves 15 percent free on
    // both sides: with w = 100 and n = 5 the pitch is 20 and the picket is 14 wide.
    const double pw = w / n;
    // Both rails go first so that the pickets stand in front of them and the rails show only in
    // the gaps.
    p.RoundRect(-w / 2, -h * 0.75, w, 10, 3);
    p.Shape(o.c1.Shade(0.08), 2);
    p.RoundRect(-w / 2, -h * 0.32, w, 10, 3);
    p.Shape(o.c1.Shade(0.08), 2);
    for (int i = 0; i < n; ++i) {
        const double x = -w / 2 + i * pw + pw * 0.15;
        const double bw = pw * 0.7;
        // The shoulders lie half a picket width below the tip, so the points keep a 45 degree
        // slope whatever the count.
        p.Poly(
            {{x, 0}, {x, -h + bw * 0.5}, {x + bw / 2, -h}, {x + bw, -h + bw * 0.5}, {x + bw, 0}});
        p.Shape(o.c1, 2.2, 0.15);
    }
}

// House: walls c1, roof c2, door c3; count = windows.
void House(Painter& p, const SceneObject& o, const SceneStyle&) {
    const double w = o.w, h = o.h;
    cairo_t* cr = p.Cr();
    // Negative, since y points down and the ground is 0. The height of the wall is therefore
    // -wallTop.
    const double wallTop = -h * 0.58;
    // Drawn first because its lower end, at -0.65h, lies below the slope of the roof and is
    // covered when the roof is painted.
    p.RoundRect(w * 0.18, -h * 0.95, w * 0.12, h * 0.3, 2);  // chimney
    p.Shape(o.c2.Shade(0.15), 2);
    p.RoundRect(-w * 0.42, wallTop, w * 0.84, -wallTop, 4);
    p.Fill(o.c1, 0.12);
    // The pattern goes between Fill and Outline, so the outline is drawn over the cut ends of the
    // stripes. Other objects keep the same order.
    if (o.style == 1)
        p.Stripes(o.c1.Shade(0.2).WithAlpha(0.25), 12, 2, 90);
    p.Outline(o.c1, 2.5);
    // The roof comes 4 below the top of the wall to hide the seam, and overhangs the walls by
    // 0.08w on both sides.
    p.Poly({{-w * 0.5, wallTop + 4}, {0, -h}, {w * 0.5, wallTop + 4}});
    p.Fill(o.c2, 0.2);
    p.Stripes(o.c2.Shade(0.2).WithAlpha(0.35), 14, 2.5, 90);
    p.Outline(o.c2, 3);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    p.TopRound(-w * 0.09, -h * 0.34, w * 0.18, h * 0.34, w * 0.09);
    p.Shape(o.c3, 2.5);
    p.Circle(w * 0.05, -h * 0.17, 3);
    p.Flat(Color::Rgb8(240, 210, 120));
    cairo_new_path(cr);
    const int n = std::max(1, o.count);
    for (int i = 0; i < n; ++i) {
        // There are two places: even i at -0.32w and odd i at 0.16w, which mirror each other
        // around the door. This fits the registered count of 1 to 2.
        const bool left = i % 2 == 0;
        const double wx = left ? -w * 0.32 : w * 0.16;
        const double wy = -h * 0.5 + (i / 2) * h * 0.0;
        p.RoundRect(wx, wy, w * 0.16, h * 0.16, 3);
        p.Fill(Color::Rgb8(200, 228, 240), 0.3);
        p.Outline(Color::Rgb8(250, 250, 245), 4);
        p.Line(wx + w * 0.08, wy, wx + w * 0.08, wy + h * 0.16, Color::Rgb8(250, 250, 245), 3);
    }
    p.Circle(0, -h * 0.72, w * 0.05);
    p.Fill(Color::Rgb8(200, 228, 240));
    p.Outline(Color::Rgb8(250, 250, 245), 3);
}

// Street building facade: wall c1, window frames c2, awning c3 (style 1 = stripes); count = floors.
void Building(Painter& p, const SceneObject& o, const SceneStyle& s) {
    const double w = o.w, h = o.h;
    cairo_t* cr = p.Cr();
    // The seed decides on the brick joints first and then on the lit windows, floor by floor from
    // the top. The order of these calls must stay, or existing seeds give other buildings.
    Rng r(o.seed);
    p.RoundRect(-w / 2, -h, w, h, 3);
    p.Fill(o.c1, 0.1);
    if (r.Chance(0.5)) {  // brick joints
        cairo_save(cr);
        cairo_clip_preserve(cr);
        cairo_new_path(cr);
        int row = 0;
        for (double y = -h + 6; y < 0; y += 12, ++row) {
            cairo_move_to(cr, -w / 2, y);
            cairo_line_to(cr, w / 2, y);
            // Odd rows start 14 further right, half of the 28 long brick, which gives the usual
            // staggered joints.
            for (double x = -w / 2 + (row % 2) * 14; x < w / 2; x += 28) {
                cairo_move_to(cr, x, y);
                cairo_line_to(cr, x, y + 12);
            }
        }
        // All joints are collected in one path and stroked once. With a transparent colour,
        // separate strokes would look darker wherever two lines meet.
        Src(cr, o.c1.Shade(0.3).WithAlpha(0.18));
        cairo_set_line_width(cr, 1.2);
        cairo_stroke(cr);
        cairo_restore(cr);
    }
    p.Outline(o.c1, 2.5);
    p.RoundRect(-w / 2 - 6, -h - 8, w + 12, 14, 3);  // cornice
    p.Shape(o.c1.Tint(0.25), 2);
    const int floors = std::max(1, o.count);
    // The ground floor takes 30 percent of the height, and 16 is kept free below the cornice; the
    // rest is shared by the upper floors. For w = 210, h = 400 and a count of 3, shopH is 120, fh
    // is 88 and there are 3 columns.
    const double shopH = h * 0.3;
    const double fh = (h - shopH - 16) / floors;
    const int cols = std::max(2, static_cast<int>(w / 70));
    for (int f = 0; f < floors; ++f) {
        for (int c = 0; c < cols; ++c) {
            const double cw = w / cols;
            // A window fills the middle 56 percent of its column. Vertically it takes 62 percent
            // of the floor, starting 15 percent down, which leaves room for the sill.
            const double wx = -w / 2 + c * cw + cw * 0.22, wy = -h + 16 + f * fh + fh * 0.15;
            const double ww = cw * 0.56, wh = fh * 0.62;
            p.TopRound(wx, wy, ww, wh, ww * 0.2);
            // Asked once for each window, with a higher chance at night. Night changes the odds
            // but not the number of calls.
            const bool lit = r.Chance(s.night ? 0.6 : 0.3);
            p.Fill(lit ? Color::Rgb8(250, 226, 150) : Color::Rgb8(120, 160, 190), 0.35);
            p.Outline(o.c2, 3);
            p.Line(wx + ww / 2, wy + 3, wx + ww / 2, wy + wh, o.c2, 2.5);
            p.RoundRect(wx - 4, wy + wh - 2, ww + 8, 7, 2);
            p.Shape(o.c2, 1.8);
        }
    }
    // Ground floor: shop window and door.
    const double sy = -shopH;
    p.RoundRect(-w / 2 + 10, sy + 26, w * 0.55, shopH - 30, 4);
    p.Fill(Color::Rgb8(150, 190, 210), 0.35);
    p.Outline(o.c2, 3);
    // The door is placed from the right wall and the shop window from the left one, so the wall
    // between them widens as the building does.
    p.RoundRect(w / 2 - w * 0.3, sy + 22, w * 0.22, shopH - 22, 4);
    p.Shape(o.c2.Shade(0.1), 3);
    p.Circle(w / 2 - w * 0.3 + 8, -shopH * 0.4, 3);
    p.Flat(Color::Rgb8(240, 210, 120));
    cairo_new_path(cr);
    // Awning over the shop window.
    cairo_new_path(cr);
    cairo_move_to(cr, -w / 2 + 2, sy + 4);
    cairo_line_to(cr, -w / 2 + 18 + w * 0.55, sy + 4);
    cairo_line_to(cr, -w / 2 + 26 + w * 0.55, sy + 34);
    // Walks the lower edge from right to left and alternates between 34 and 40 for a zigzag hem.
    // Eight steps are even, so both ends lie at 34. With w = 200 it runs from x = 36 to -106 in
    // steps of 17.75.
    for (int i = 0; i <= 8; ++i) {
        const double x = -w / 2 + 26 + w * 0.55 - (w * 0.55 + 32) * i / 8.0;
        cairo_line_to(cr, x, sy + (i % 2 ? 40 : 34));
    }
    cairo_close_path(cr);
    p.Fill(o.c3, 0.15);
    if (o.style == 1)
        p.Stripes(Color::Rgb8(250, 246, 236).WithAlpha(0.9), 24, 11, 0);
    p.Outline(o.c3, 2.5);
}

// Car seen from the side: body c1, windows, wheels; faces left.
void Car(Painter& p, const SceneObject& o, const SceneStyle&) {
    const double w = o.w, h = o.h;
    cairo_t* cr = p.Cr();
    // One closed outline for bonnet, roof and boot, starting at the front bumper on the left. It
    // ends at -0.14h, above the ground, where the wheels take over.
    cairo_new_path(cr);
    cairo_move_to(cr, -w / 2, -h * 0.25);
    cairo_curve_to(cr, -w / 2, -h * 0.5, -w * 0.42, -h * 0.55, -w * 0.3, -h * 0.56);
    cairo_line_to(cr, -w * 0.2, -h * 0.92);
    cairo_curve_to(cr, -w * 0.15, -h, w * 0.15, -h, w * 0.22, -h * 0.92);
    cairo_line_to(cr, w * 0.34, -h * 0.56);
    cairo_curve_to(cr, w * 0.46, -h * 0.55, w / 2, -h * 0.5, w / 2, -h * 0.25);
    cairo_line_to(cr, w / 2, -h * 0.14);
    cairo_line_to(cr, -w / 2, -h * 0.14);
    cairo_close_path(cr);
    p.Fill(o.c1, 0.22);
    // The stripe is a plain rectangle across the full width; the clip gives it the curved ends of
    // the body. The restore must come before the outline, or the outer half of that line would be
    // cut away.
    if (o.style == 1) {
        cairo_save(cr);
        cairo_clip_preserve(cr);
        cairo_new_path(cr);
        cairo_rectangle(cr, -w / 2, -h * 0.42, w, h * 0.08);
        Src(cr, o.c2);
        cairo_fill(cr);
        cairo_restore(cr);
    }
    p.Outline(o.c1, 2.5);
    // Both windows are the same shape, 0.16w wide at the bottom and 0.12w at the top, and stay
    // between the two slanted pillars of the body.
    for (double wx : {-w * 0.17, w * 0.06}) {
        p.Poly({{wx, -h * 0.58},
                {wx + w * 0.16, -h * 0.58},
                {wx + w * 0.14, -h * 0.86},
                {wx + w * 0.02, -h * 0.86}});
        p.Fill(Color::Rgb8(190, 222, 238), 0.3);
        p.Outline(o.c1.Shade(0.1), 2);
    }
    // The lamp marks the left end as the front and sticks out 2 beyond the body.
    p.RoundRect(-w / 2 - 2, -h * 0.3, 14, 8, 3);
    p.Shape(Color::Rgb8(250, 230, 160), 1.5);
    // The radius equals the height of the centre, so the wheels touch y = 0. They are drawn after
    // the body and cover its lower edge.
    for (double wx : {-w * 0.3, w * 0.3}) {
        p.Circle(wx, -h * 0.16, h * 0.16);
        p.Shape(Color::Rgb8(55, 50, 60), 2);
        p.Circle(wx, -h * 0.16, h * 0.07);
        p.Shape(Color::Rgb8(200, 200, 210), 1.5);
    }
}

// Bicycle: frame c1, wheels dark; faces left.
void Bicycle(Painter& p, const SceneObject& o, const SceneStyle&) {
    const double w = o.w, h = o.h;
    const double r = h * 0.3;
    const Color tyre = Color::Rgb8(60, 55, 65);
    for (double wx : {-w * 0.3, w * 0.3}) {
        p.Circle(wx, -r, r);
        // The wheel gets a fully transparent fill and a stroked rim, so the background stays
        // visible between the spokes.
        p.Flat(Color{0, 0, 0, 0});
        cairo_set_source_rgba(p.Cr(), tyre.r, tyre.g, tyre.b, 1);
        cairo_set_line_width(p.Cr(), 5);
        cairo_stroke(p.Cr());
        // Four lines through the hub, 45 degrees apart, make eight spokes.
        for (int k = 0; k < 4; ++k) {
            const double a = k * kPi / 4;
            p.Line(wx - std::cos(a) * r, -r - std::sin(a) * r, wx + std::cos(a) * r,
                   -r + std::sin(a) * r, Color::Rgb8(170, 170, 180), 1);
        }
    }
    // The joints of the frame. Rear, front and crank share the height of the axles, and the tubes
    // below are given as pairs of these points.
    const Pt rear{w * 0.3, -r}, front{-w * 0.3, -r}, seat{w * 0.1, -h * 0.72},
        bar{-w * 0.2, -h * 0.78}, crank{0, -r};
    // The whole frame is laid down in the outline colour before any tube gets its own colour, so
    // no dark edge crosses a tube at a joint. Both lists must name the same six tubes. At least
    // one entry has to spell out std::pair, because the element type is deduced from it.
    for (auto [a, b] : {std::pair{rear, crank},
                        {crank, seat},
                        {seat, rear},
                        {seat, bar},
                        {bar, crank},
                        {bar, front}}) {
        p.Line(a.x, a.y, b.x, b.y, o.c1.Outline(), 6);
    }
    for (auto [a, b] : {std::pair{rear, crank},
                        {crank, seat},
                        {seat, rear},
                        {seat, bar},
                        {bar, crank},
                        {bar, front}}) {
        p.Line(a.x, a.y, b.x, b.y, o.c1, 3.5);
    }
    p.RoundRect(seat.x - 10, seat.y - 8, 22, 7, 3);
    p.Shape(o.c2, 1.5);
    // The stem and the grip are placed relative to bar, so they follow the frame when the
    // proportions change.
    p.Line(bar.x, bar.y, bar.x - 6, bar.y - 12, tyre, 3.5);
    p.Line(bar.x - 6, bar.y - 12, bar.x + 8, bar.y - 14, tyre, 3.5);
    // The basket takes its x from the front wheel and its y from the handlebar, and is drawn last
    // so that it hides the frame behind it.
    if (o.style == 1) {  // basket
        p.RoundRect(front.x - 18, bar.y - 4, 30, 22, 4);
        p.Fill(Color::Rgb8(200, 160, 100), 0.2);
        p.Stripes(Color::Rgb8(150, 110, 60).WithAlpha(0.6), 6, 2, 45);
        p.Outline(Color::Rgb8(200, 160, 100), 2);
    }
}

// Boat: hull c1, stripe c2, cabin c3; style 1 = sailboat; faces left.
void Boat(Painter& p, const SceneObject& o, const SceneStyle&) {
    const double w = o.w, h = o.h;
    cairo_t* cr = p.Cr();
    // Mast or cabin come before the hull. They reach a little below its top edge at -0.36h (the
    // mast to -0.3h, the cabin to -0.34h), so the hull covers their lower ends.
    if (o.style == 1) {
        p.RoundRect(-3, -h, 6, h * 0.7, 2);
        p.Shape(Color::Rgb8(140, 100, 70), 1.5);
        p.Poly({{3, -h * 0.98}, {w * 0.38, -h * 0.36}, {3, -h * 0.36}});
        p.Fill(o.c3, 0.2);
        p.Outline(o.c3, 2.5);
        // The front sail takes c2 and the rear one c3, the colour that the cabin has in the other
        // style. A recoloured c3 thus shows in both styles.
        p.Poly({{-5, -h * 0.9}, {-w * 0.3, -h * 0.38}, {-5, -h * 0.38}});
        p.Fill(o.c2, 0.2);
        p.Outline(o.c2, 2.5);
    } else {
        p.RoundRect(-w * 0.15, -h * 0.68, w * 0.34, h * 0.34, 5);
        p.Shape(o.c3, 2.5);
        for (int i = 0; i < 2; ++i) {
            p.RoundRect(-w * 0.11 + i * w * 0.14, -h * 0.62, w * 0.09, h * 0.12, 3);
            p.Shape(Color::Rgb8(190, 222, 238), 1.8);
        }
        p.RoundRect(w * 0.05, -h * 0.9, w * 0.06, h * 0.24, 2);
        p.Shape(o.c2, 2);
    }
    // The deck line is straight and the two ends are curved differently: the left one sweeps in
    // more gently and forms the bow.
    cairo_new_path(cr);
    cairo_move_to(cr, -w / 2, -h * 0.36);
    cairo_line_to(cr, w / 2, -h * 0.36);
    cairo_curve_to(cr, w * 0.44, -h * 0.1, w * 0.35, 0, w * 0.25, 0);
    cairo_line_to(cr, -w * 0.3, 0);
    cairo_curve_to(cr, -w * 0.4, -h * 0.05, -w * 0.46, -h * 0.2, -w / 2, -h * 0.36);
    cairo_close_path(cr);
    p.Fill(o.c1, 0.2);
    // The stripe is limited to the hull by the clip and follows its curved ends. It runs from
    // -0.26h to -0.19h.
    cairo_save(cr);
    cairo_clip_preserve(cr);
    cairo_new_path(cr);
    cairo_rectangle(cr, -w / 2, -h * 0.26, w, h * 0.07);
    Src(cr, o.c2);
    cairo_fill(cr);
    cairo_restore(cr);
    p.Outline(o.c1, 2.5);
}

// Lighthouse: tower c1 with bands c2, lamp room c3.
void Lighthouse(Painter& p, const SceneObject& o, const SceneStyle& s) {
    const double w = o.w, h = o.h;
    cairo_t* cr = p.Cr();
    if (s.night) {
        // Two soft beams from the lamp room, kept inside the object's box.
        for (double dir : {-1.0, 1.0}) {
            // The beams end 100 beyond the half width, which is why the kind is registered with a
            // pad of 110: Footprint then reaches w/2 + 112 at a scale of 1. The gradient is
            // horizontal and reaches clear at the same x, so the beam has no visible end.
            PatternPtr g(cairo_pattern_create_linear(0, 0, dir * (w * 0.5 + 100), 0));
            cairo_pattern_add_color_stop_rgba(g.get(), 0, 1, 0.95, 0.7, 0.55);
            cairo_pattern_add_color_stop_rgba(g.get(), 1, 1, 0.95, 0.7, 0);
            cairo_new_path(cr);
            // The beam starts in the middle of the lamp room, at -0.85h, and is drawn before the
            // tower, which then covers its root.
            cairo_move_to(cr, 0, -h * 0.85);
            cairo_line_to(cr, dir * (w * 0.5 + 100), -h * 1.0);
            cairo_line_to(cr, dir * (w * 0.5 + 100), -h * 0.72);
            cairo_close_path(cr);
            cairo_set_source(cr, g.get());
            cairo_fill(cr);
        }
    }
    p.Poly({{-w * 0.32, 0}, {w * 0.32, 0}, {w * 0.2, -h * 0.75}, {-w * 0.2, -h * 0.75}});
    p.Fill(o.c1, 0.2);
    cairo_save(cr);
    cairo_clip_preserve(cr);
    // The bands are 2w wide and rely on the clip to follow the sloping walls. They begin at -0.2h,
    // -0.42h and -0.64h and are 0.1h high.
    cairo_new_path(cr);
    for (int i = 0; i < 3; ++i)
        cairo_rectangle(cr, -w, -h * 0.2 - i * h * 0.22, 2 * w, h * 0.1);
    Src(cr, o.c2);
    cairo_fill(cr);
    cairo_restore(cr);
    p.Outline(o.c1, 2.5);
    // The gallery hides the flat top of the tower. The lamp room and the roof are stacked on it,
    // each overlapping the part below so that no gap shows.
    p.RoundRect(-w * 0.3, -h * 0.79, w * 0.6, h * 0.05, 2);
    p.Shape(o.c2, 2);
    p.RoundRect(-w * 0.16, -h * 0.9, w * 0.32, h * 0.11, 3);
    p.Fill(o.c3, 0.3);
    p.Gloss(0.4);
    p.Outline(o.c3.Shade(0.2), 2);
    p.TopRound(-w * 0.2, -h, w * 0.4, h * 0.1, w * 0.2);
    p.Shape(o.c2, 2);
    p.TopRound(-w * 0.06, -h * 0.34, w * 0.12, h * 0.12, w * 0.06);
    p.Shape(Color::Rgb8(80, 70, 80), 2);
}

// Floating buoy: c1 with c2 band.
void Buoy(Painter& p, const SceneObject& o, const SceneStyle&) {
    const double w = o.w, h = o.h;
    p.RoundRect(-3, -h, 6, h * 0.3, 2);
    p.Shape(Color::Rgb8(90, 90, 100), 1.5);
    p.TopRound(-w * 0.35, -h * 0.72, w * 0.7, h * 0.72, w * 0.3);
    p.Fill(o.c1, 0.25);
    // The spacing of h is larger than the 0.72h body, so no more than one band can show.
    p.Stripes(o.c2, h, h * 0.18, 90);
    p.Outline(o.c1);
    // A half transparent white ellipse over the foot makes the buoy seem to sit in water, so it
    // has to come after the body.
    p.Ellipse(0, -2, w * 0.5, 5);
    p.Flat(Color{1, 1, 1, 0.5});
    cairo_new_path(p.Cr());
}

// Life ring: c1 with four c2 segments.
void Lifebuoy(Painter& p, const SceneObject& o, const SceneStyle&) {
    const double r = std::min(o.w, o.h) / 2;
    cairo_t* cr = p.Cr();
    // Eight segments of 45 degrees take c1 and c2 in turn, which makes four of each.
    for (int i = 0; i < 8; ++i) {
        cairo_new_path(cr);
        cairo_arc(cr, 0, -r, r, i * kPi / 4, (i + 1) * kPi / 4);
        // The inner arc has to run backwards to close a ring segment. A plain cairo_arc from the
        // larger to the smaller angle would go the long way round, through 315 degrees.
        cairo_arc_negative(cr, 0, -r, r * 0.55, (i + 1) * kPi / 4, i * kPi / 4);
        cairo_close_path(cr);
        p.Fill(i % 2 ? o.c2 : o.c1, 0.2);
        cairo_new_path(cr);
    }
    // Both rims are drawn as full circles after the segments, so they run unbroken across the
    // colour changes.
    p.Circle(0, -r, r);
    p.Outline(o.c1);
    p.Circle(0, -r, r * 0.55);
    p.Outline(o.c1);
}

// Wooden crate: c1 wood; count = fruit on top in c2 (0 = closed).
void Crate(Painter& p, const SceneObject& o, const SceneStyle&) {
    const double w = o.w, h = o.h;
    cairo_t* cr = p.Cr();
    const int n = o.count;
    // The radius shrinks as the count grows, but no fewer than six parts are assumed, so one fruit
    // does not become huge. With w = 140 and n = 3 it is 140 / 7 * 1.1 = 22, and the fruit sit at
    // -43.6, 0 and 43.6, just touching.
    const double fr = w / std::max(6, 2 * n + 1) * 1.1;
    // A count of 0 skips the loop and gives the closed crate. The case n == 1 below puts the fruit
    // in the middle instead of dividing by zero.
    for (int i = 0; i < n; ++i) {
        const double x =
            -w / 2 + fr * 1.2 + (w - fr * 2.4) * (n == 1 ? 0.5 : static_cast<double>(i) / (n - 1));
        p.Circle(x, -h + fr * 0.4 - (i % 2) * 3, fr);
        p.Fill(o.c2, 0.3);
        p.Gloss(0.25);
        p.Outline(o.c2, 2);
    }
    // The front is painted after the fruit and hides their lower parts, so they seem to lie
    // inside.
    p.RoundRect(-w / 2, -h * 0.9, w, h * 0.9, 4);
    p.Fill(o.c1, 0.15);
    p.Outline(o.c1, 2.5);
    // Three planks of 0.24h at a pitch of 0.29h, which leaves gaps of 0.05h where the box behind
    // them shows.
    for (int i = 0; i < 3; ++i) {
        p.RoundRect(-w / 2 + 4, -h * 0.86 + i * h * 0.29, w - 8, h * 0.24, 3);
        p.Fill(o.c1.Tint(0.06), 0.15);
        p.Grain(o.c1.Shade(0.5), 2, 0.25);
        p.Outline(o.c1, 1.8);
    }
    if (o.style == 1) {
        p.RoundRect(-w * 0.25, -h * 0.6, w * 0.5, h * 0.3, 3);
        p.Shape(o.c3, 2);
    }
    (void)cr;
}

// Barrel: c1 wood, c2 hoops.
void Barrel(Painter& p, const SceneObject& o, const SceneStyle&) {
    const double w = o.w, h = o.h;
    cairo_t* cr = p.Cr();
    cairo_new_path(cr);
    cairo_move_to(cr, -w * 0.38, -h);
    cairo_line_to(cr, w * 0.38, -h);
    // The control points lie at 0.52w, but the curve itself peaks at 0.485w, so the bulge stays
    // inside the box.
    cairo_curve_to(cr, w * 0.52, -h * 0.7, w * 0.52, -h * 0.3, w * 0.38, 0);
    cairo_line_to(cr, -w * 0.38, 0);
    cairo_curve_to(cr, -w * 0.52, -h * 0.3, -w * 0.52, -h * 0.7, -w * 0.38, -h);
    cairo_close_path(cr);
    p.Fill(o.c1, 0.2);
    p.Stripes(o.c1.Shade(0.3).WithAlpha(0.3), w * 0.2, 1.5, 0);
    p.Outline(o.c1);
    // At the height of the hoops the staves are about 0.45w from the middle. The hoops reach 0.47w
    // and so stick out slightly on both sides.
    for (double y : {-h * 0.82, -h * 0.18}) {
        p.RoundRect(-w * 0.47, y - 4, w * 0.94, 8, 3);
        p.Shape(o.c2, 2);
    }
}

// Beach umbrella: canopy c1 with c2 segments, pole; style 1 = plain.
void Umbrella(Painter& p, const SceneObject& o, const SceneStyle&) {
    const double w = o.w, h = o.h;
    cairo_t* cr = p.Cr();
    // The pole is drawn first; its upper end at -0.8h disappears under the canopy, which comes
    // down to -0.62h.
    p.RoundRect(-3, -h * 0.8, 6, h * 0.8, 3);
    p.Shape(Color::Rgb8(240, 236, 226), 2);
    const double top = -h, base = -h * 0.62;
    for (int i = 0; i < 6; ++i) {
        // The segments are equal slices of the width that share their corner points: x1 of one is
        // x0 of the next. With w = 120 the third runs from -20 to 0. They meet at the tip, and the
        // raised control points curve the lower edge of each slice upwards.
        const double x0 = -w / 2 + w * i / 6, x1 = -w / 2 + w * (i + 1) / 6;
        cairo_new_path(cr);
        cairo_move_to(cr, 0, top);
        cairo_curve_to(cr, x0 * 0.6, top + 4, x0, base - 14, x0, base);
        cairo_curve_to(cr, (x0 + x1) / 2, base - 14, (x0 + x1) / 2, base - 14, x1, base);
        cairo_curve_to(cr, x1, base - 14, x1 * 0.6, top + 4, 0, top);
        cairo_close_path(cr);
        // In style 0 the odd segments take c2; in style 1 the whole canopy is c1. The outline
        // stays c1 in both, so the ribs remain visible.
        p.Fill(o.style == 0 && i % 2 ? o.c2 : o.c1, 0.18);
        p.Outline(o.c1, 2.2);
    }
    p.Circle(0, top, 4);
    p.Shape(o.c2, 1.5);
}

// Beach ball (same look as Ball with brighter tones).
void BeachBall(Painter& p, const SceneObject& o, const SceneStyle& s) {
    const double r = std::min(o.w, o.h) / 2;
    cairo_t* cr = p.Cr();
    p.Circle(0, -r, r);
    p.Flat(Color::Rgb8(250, 248, 240));
    cairo_save(cr);
    // The wedges reach 1.1r, past the ball, so that the clip cuts them off exactly at its edge.
    cairo_clip_preserve(cr);
    const Color cols[3] = {o.c1, o.c2, o.c3};
    for (int i = 0; i < 3; ++i) {
        cairo_new_path(cr);
        // The inner save covers only the move and the turn. Cairo transforms points as they are
        // added to the path, so the wedge keeps its place when the transform is restored before
        // the fill.
        cairo_save(cr);
        cairo_translate(cr, 0, -r);
        // A third of a turn between wedges, plus 0.3 radians so that none of them stands exactly
        // upright. The white base shows between them.
        cairo_rotate(cr, i * 2 * kPi / 3 + 0.3);
        cairo_move_to(cr, 0, 0);
        cairo_curve_to(cr, r * 0.5, -r * 0.3, r * 0.5, -r * 0.8, 0, -r * 1.1);
        cairo_curve_to(cr, -r * 0.2, -r * 0.7, -r * 0.2, -r * 0.3, 0, 0);
        cairo_restore(cr);
        Src(cr, cols[i]);
        cairo_fill(cr);
    }
    cairo_restore(cr);
    // The fills have used up the path, so the circle is made again for the highlight and the
    // outline.
    p.Circle(0, -r, r);
    p.Gloss(0.35);
    p.Outline(o.c1);
    (void)s;
}

// Bucket with spade: c1 bucket, c2 handle/spade.
void Bucket(Painter& p, const SceneObject& o, const SceneStyle&) {
    const double w = o.w, h = o.h;
    // The spade and the handle go before the pail. The spade starts at -0.5h, below the rim at
    // -0.75h, so the front of the pail hides its lower end.
    p.Line(w * 0.1, -h * 0.5, w * 0.45, -h * 1.0, o.c2.Outline(), 6);
    p.Line(w * 0.1, -h * 0.5, w * 0.45, -h * 1.0, o.c2, 3.5);
    // With y pointing down, the angles from pi to 2 pi trace the upper half of the circle. The arc
    // ends at the height of the rim.
    p.Arc(0, -h * 0.75, w * 0.38, kPi, 2 * kPi, o.c1.Shade(0.35), 2.5);
    p.Poly({{-w * 0.42, -h * 0.75}, {w * 0.42, -h * 0.75}, {w * 0.3, 0}, {-w * 0.3, 0}});
    p.Fill(o.c1, 0.25);
    if (o.style == 1)
        p.Stripes(o.c3.WithAlpha(0.7), 14, 5, 90);
    p.Outline(o.c1);
    p.Ellipse(0, -h * 0.75, w * 0.42, 5);
    p.Shape(o.c1.Shade(0.2), 2);
}

// Draws two mirrored towers, then the gate wall in front of them. The wall is 0.18w wide on either
// side and the towers start at 0.16w, so they overlap slightly and no gap opens. The flag stands
// on the right tower alone, which makes the mirrored version look different.
void Sandcastle(Painter& p, const SceneObject& o, const SceneStyle&) {
    const double w = o.w, h = o.h;
    const Color c = o.c1;
    for (double sx : {-1.0, 1.0}) {
        p.RoundRect(sx * w * 0.3 - w * 0.14, -h * 0.72, w * 0.28, h * 0.72, 3);
        p.Shape(c, 2.2, 0.2);
        // Three battlements, 0.07w wide at a pitch of 0.1w, take up 0.27w of the 0.28w wide tower.
        // They reach down past its top edge and so join it.
        for (int k = 0; k < 3; ++k) {
            p.RoundRect(sx * w * 0.3 - w * 0.14 + k * w * 0.1, -h * 0.8, w * 0.07, h * 0.1, 1);
            p.Shape(c, 1.8);
        }
    }
    p.RoundRect(-w * 0.18, -h * 0.5, w * 0.36, h * 0.5, 3);
    p.Shape(c.Shade(0.05), 2.2);
    p.TopRound(-w * 0.07, -h * 0.24, w * 0.14, h * 0.24, w * 0.07);
    p.Shape(c.Shade(0.3), 2);
    p.Line(w * 0.3, -h * 0.72, w * 0.3, -h, Color::Rgb8(120, 90, 60), 2);
    p.Poly({{w * 0.3, -h}, {w * 0.46, -h * 0.94}, {w * 0.3, -h * 0.88}});
    p.Shape(o.c2, 1.5);
}

// Draws a fan whose two curves meet at the hinge near the anchor, with ribs spreading from there.
// The plate at the bottom is painted last and covers the point where the ribs come together.
void Shell(Painter& p, const SceneObject& o, const SceneStyle&) {
    const double w = o.w, h = o.h;
    cairo_t* cr = p.Cr();
    cairo_new_path(cr);
    cairo_move_to(cr, 0, -4);
    cairo_curve_to(cr, -w * 0.7, -h * 0.4, -w * 0.4, -h, 0, -h);
    cairo_curve_to(cr, w * 0.4, -h, w * 0.7, -h * 0.4, 0, -4);
    cairo_close_path(cr);
    p.Fill(o.c1, 0.25);
    p.Outline(o.c1);
    // Five ribs, from -0.32w to 0.32w at the top. The term with abs(i) ends the outer ones 5 or 10
    // lower, following the rounded upper edge.
    for (int i = -2; i <= 2; ++i)
        p.Line(0, -6, i * w * 0.16, -h * 0.9 + std::abs(i) * 5, o.c1.Outline(), 1.6);
    p.RoundRect(-w * 0.14, -8, w * 0.28, 8, 3);
    p.Shape(o.c1.Shade(0.1), 1.5);
}

// Puts ten points around (0, -r), 36 degrees apart, with radii of r and 0.45r in turn, and rounds
// the result into five arms. The start angle of -pi/2 makes the first arm point straight up.
void Starfish(Painter& p, const SceneObject& o, const SceneStyle&) {
    const double r = std::min(o.w, o.h) / 2;
    std::vector<Pt> pts;
    for (int i = 0; i < 10; ++i) {
        const double a = -kPi / 2 + i * kPi / 5;
        const double rr = i % 2 ? r * 0.45 : r;
        pts.push_back({std::cos(a) * rr, -r + std::sin(a) * rr});
    }
    p.Smooth(pts);
    p.Fill(o.c1, 0.25);
    p.Dots(o.c1.Tint(0.5).WithAlpha(0.7), 7, 1.4);
    p.Outline(o.c1);
}

// Draws legs, claws and eye stalks for both sides by mirroring with sx, then the shell over them.
// The limbs start inside the shell's ellipse, so drawing the shell last hides their ends.
void Crab(Painter& p, const SceneObject& o, const SceneStyle&) {
    const double w = o.w, h = o.h;
    for (double sx : {-1.0, 1.0}) {
        // The three legs leave one root and end at 0.38w, 0.42w and 0.46w, which spreads them into
        // a fan.
        for (int k = 0; k < 3; ++k)
            p.Line(sx * w * 0.2, -h * 0.3, sx * w * (0.38 + k * 0.04), -h * 0.05 + k * 0,
                   o.c1.Shade(0.2), 3);
        p.Line(sx * w * 0.2, -h * 0.45, sx * w * 0.36, -h * 0.7, o.c1.Shade(0.2), 3.5);
        p.Circle(sx * w * 0.38, -h * 0.78, w * 0.1);
        p.Shape(o.c1, 2);
        p.Line(sx * w * 0.08, -h * 0.5, sx * w * 0.1, -h * 0.75, o.c1.Shade(0.3), 2);
        p.Circle(sx * w * 0.1, -h * 0.78, 3.2);
        p.Shape(Color::Rgb8(250, 250, 250), 1.2);
    }
    p.Ellipse(0, -h * 0.35, w * 0.26, h * 0.2);
    p.Shape(o.c1, 2.5, 0.25);
}

// Beach towel lying flat (perspective): c1 with c2 stripes.
void Towel(Painter& p, const SceneObject& o, const SceneStyle&) {
    const double w = o.w, h = o.h;
    // The far edge is 0.8w wide and the near edge w, so the towel seems to lie on the ground and
    // not to hang.
    p.Poly({{-w * 0.4, -h}, {w * 0.4, -h}, {w / 2, 0}, {-w / 2, 0}});
    p.Fill(o.c1, 0.12);
    // The three tests match the three registered styles, 0 to 2: lengthwise stripes, dots and
    // cross stripes. Another value would leave the cloth plain.
    if (o.style == 0)
        p.Stripes(o.c2.WithAlpha(0.9), w * 0.2, w * 0.07, 0);
    if (o.style == 1)
        p.Dots(o.c2.WithAlpha(0.9), 16, 4);
    if (o.style == 2)
        p.Stripes(o.c2.WithAlpha(0.8), 16, 6, 90);
    p.Outline(o.c1);
}

// Draws an ellipse that fills the whole box, with a centre stripe in c2 that is 0.16w wide. The
// stripe is a rectangle of full height, and the clip rounds its ends to the shape of the board.
void Surfboard(Painter& p, const SceneObject& o, const SceneStyle&) {
    const double w = o.w, h = o.h;
    p.Ellipse(0, -h / 2, w / 2, h / 2);
    p.Fill(o.c1, 0.25);
    cairo_t* cr = p.Cr();
    cairo_save(cr);
    cairo_clip_preserve(cr);
    cairo_new_path(cr);
    cairo_rectangle(cr, -w * 0.08, -h, w * 0.16, h);
    Src(cr, o.c2);
    cairo_fill(cr);
    cairo_restore(cr);
    p.Gloss(0.3);
    p.Outline(o.c1);
}

// Tent: canvas c1, door flap c2, ropes.
void Tent(Painter& p, const SceneObject& o, const SceneStyle&) {
    const double w = o.w, h = o.h;
    // The ropes run from the ground at the edge of the box to the sides of the canvas and are
    // drawn first, so the canvas covers their upper ends.
    p.Line(-w * 0.5, 0, -w * 0.32, -h * 0.7, Color::Rgb8(200, 190, 170), 1.5);
    p.Line(w * 0.5, 0, w * 0.32, -h * 0.7, Color::Rgb8(200, 190, 170), 1.5);
    p.Poly({{0, -h}, {w * 0.44, 0}, {-w * 0.44, 0}});
    p.Fill(o.c1, 0.22);
    if (o.style == 1)
        p.Stripes(o.c3.WithAlpha(0.35), 26, 9, 0);
    p.Outline(o.c1, 3);
    // The flap and the dark opening share the point at -0.92h but lie on opposite sides of the
    // middle. This makes the tent lopsided, so a flipped one can be told apart.
    p.Poly({{0, -h * 0.92}, {w * 0.0, 0}, {-w * 0.2, 0}});
    p.Shape(o.c2, 2.5);
    p.Poly({{0, -h * 0.92}, {w * 0.16, 0}, {w * 0.02, 0}});
    p.Shape(o.c1.Shade(0.35), 2.5);
    p.Circle(0, -h, 4);
    p.Shape(o.c2, 1.5);
}

// Campfire: logs c1, stones c3, flames c2 (style 1 = out, smoke only).
void Campfire(Painter& p, const SceneObject& o, const SceneStyle&) {
    const double w = o.w, h = o.h;
    cairo_t* cr = p.Cr();
    if (o.style == 0) {
        // The glow reaches 0.75w from the middle, a quarter of w past the box on both sides. With
        // w = 120 that is 30, which the registered pad of 40 covers.
        PatternPtr g(cairo_pattern_create_radial(0, -h * 0.35, 0, 0, -h * 0.35, w * 0.75));
        cairo_pattern_add_color_stop_rgba(g.get(), 0, 1, 0.75, 0.35, 0.45);
        cairo_pattern_add_color_stop_rgba(g.get(), 1, 1, 0.75, 0.35, 0);
        cairo_new_path(cr);
        cairo_arc(cr, 0, -h * 0.35, w * 0.75, 0, 2 * kPi);
        cairo_set_source(cr, g.get());
        cairo_fill(cr);
    }
    // Seven stones from -0.42w to 0.42w. They come after the glow and before the flames and logs,
    // which stand in front of them.
    for (int i = 0; i < 7; ++i) {
        const double x = -w * 0.42 + i * w * 0.14;
        p.Ellipse(x, -6, w * 0.08, 6);
        p.Shape(o.c3, 2);
    }
    if (o.style == 0) {
        for (int i = 0; i < 3; ++i) {
            // Three flames are nested inside each other at scales of 1, 0.72 and 0.44. The largest
            // has c2 and the inner two have fixed, lighter tones. They share a base at -0.12h, so
            // only the tips move down.
            const double s = 1 - i * 0.28;
            const Color c =
                i == 0 ? o.c2 : (i == 1 ? Color::Rgb8(250, 170, 60) : Color::Rgb8(255, 232, 130));
            cairo_new_path(cr);
            cairo_move_to(cr, 0, -h * s);
            cairo_curve_to(cr, w * 0.3 * s, -h * 0.55 * s, w * 0.35 * s, -h * 0.2, 0, -h * 0.12);
            cairo_curve_to(cr, -w * 0.35 * s, -h * 0.2, -w * 0.3 * s, -h * 0.5 * s, -w * 0.06,
                           -h * 0.75 * s);
            cairo_curve_to(cr, -w * 0.02, -h * 0.6 * s, w * 0.02, -h * 0.85 * s, 0, -h * s);
            cairo_close_path(cr);
            Src(cr, c);
            cairo_fill(cr);
        }
    } else {
        // Three puffs rise from -0.4h to -0.8h and grow from 0.1w to 0.18w, drifting slightly to
        // the right.
        for (int i = 0; i < 3; ++i) {
            p.Circle(w * 0.05 * i, -h * (0.4 + i * 0.2), w * (0.1 + i * 0.04));
            p.Flat(Color{0.85, 0.85, 0.88, 0.5});
        }
        cairo_new_path(cr);
    }
    p.RoundRect(-w * 0.35, -h * 0.2, w * 0.7, h * 0.09, 5);
    p.Shape(o.c1, 2);
    cairo_save(cr);
    // The origin moves to the middle of the second log before the turn, so the log rotates about
    // its own centre by 0.35 radians, about 20 degrees. The restore keeps the turn from reaching
    // later drawing.
    cairo_translate(cr, 0, -h * 0.15);
    cairo_rotate(cr, 0.35);
    p.RoundRect(-w * 0.32, -h * 0.045, w * 0.64, h * 0.09, 5);
    p.Shape(o.c1.Tint(0.1), 2);
    cairo_restore(cr);
}

// Camping lantern: frame c1, glass glow c2.
void Lantern(Painter& p, const SceneObject& o, const SceneStyle&) {
    const double w = o.w, h = o.h;
    cairo_t* cr = p.Cr();
    // The glow takes the colour of the glass and does not depend on night. It reaches 0.9w from
    // the middle: with w = 60 that is 54, or 24 past the box, within the pad of 26.
    PatternPtr g(cairo_pattern_create_radial(0, -h * 0.45, 0, 0, -h * 0.45, w * 0.9));
    cairo_pattern_add_color_stop_rgba(g.get(), 0, o.c2.r, o.c2.g, o.c2.b, 0.45);
    cairo_pattern_add_color_stop_rgba(g.get(), 1, o.c2.r, o.c2.g, o.c2.b, 0);
    cairo_new_path(cr);
    cairo_arc(cr, 0, -h * 0.45, w * 0.9, 0, 2 * kPi);
    cairo_set_source(cr, g.get());
    cairo_fill(cr);
    p.Arc(0, -h * 0.86, w * 0.22, kPi, 2 * kPi, o.c1.Shade(0.3), 3);
    p.RoundRect(-w * 0.3, -h * 0.86, w * 0.6, h * 0.1, 3);
    p.Shape(o.c1, 2);
    // The glass lies between the cap, which ends at -0.76h, and the foot, which starts at -0.16h.
    // The glow is centred at about its middle.
    p.RoundRect(-w * 0.24, -h * 0.76, w * 0.48, h * 0.6, 6);
    p.Fill(o.c2.Tint(0.4), 0.3);
    p.Outline(o.c1, 2);
    p.RoundRect(-w * 0.34, -h * 0.16, w * 0.68, h * 0.16, 3);
    p.Shape(o.c1, 2);
}

// Backpack: c1 fabric, c2 pocket and straps.
void Backpack(Painter& p, const SceneObject& o, const SceneStyle&) {
    const double w = o.w, h = o.h;
    p.Arc(0, -h * 0.86, w * 0.18, kPi, 2 * kPi, o.c2.Shade(0.2), 4);
    // The body covers the lower part of the carrying loop, which was drawn first.
    p.RoundRect(-w * 0.4, -h * 0.88, w * 0.8, h * 0.88, w * 0.25);
    p.Shape(o.c1, 2.5, 0.22);
    // The flap repeats the left edge, width, top and corner radius of the body, so their outlines
    // coincide. Change them together.
    p.TopRound(-w * 0.4, -h * 0.88, w * 0.8, h * 0.3, w * 0.25);
    p.Shape(o.c1.Shade(0.1), 2.2);
    p.RoundRect(-w * 0.26, -h * 0.42, w * 0.52, h * 0.3, 8);
    p.Shape(o.c2, 2.2);
    // The buckle lies across the lower edge of the flap, which is at -0.58h, and so seems to hold
    // it shut.
    p.RoundRect(-w * 0.14, -h * 0.64, w * 0.28, 6, 3);
    p.Shape(o.c3, 1.5);
}

// Log lying on the ground (seat): bark c1, cut face c2.
void Log(Painter& p, const SceneObject& o, const SceneStyle&) {
    const double w = o.w, h = o.h;
    p.RoundRect(-w / 2, -h, w, h, h * 0.4);
    p.Fill(o.c1, 0.2);
    p.Grain(o.c1.Shade(0.5), 3, 0.35);
    p.Outline(o.c1);
    // The cut face is sized and placed from h alone, so it keeps its proportions however long the
    // log is. It reaches just past the right end and covers the rounded corner there.
    p.Ellipse(w / 2 - h * 0.3, -h / 2, h * 0.32, h / 2);
    p.Shape(o.c2, 2.2);
    p.Ellipse(w / 2 - h * 0.3, -h / 2, h * 0.16, h * 0.25);
    // The transparent fill leaves the inner ellipse as a bare line, a growth ring on the cut face.
    p.Flat(Color{0, 0, 0, 0});
    p.Outline(o.c2, 1.5);
}

// Tree stump: c1 bark, c2 top.
void Stump(Painter& p, const SceneObject& o, const SceneStyle&) {
    const double w = o.w, h = o.h;
    // The sides are almost straight down to -0.1h and then spread to 0.55w for the roots.
    p.Poly({{-w * 0.4, -h * 0.85},
            {w * 0.4, -h * 0.85},
            {w * 0.45, -h * 0.1},
            {w * 0.55, 0},
            {-w * 0.55, 0},
            {-w * 0.45, -h * 0.1}});
    p.Fill(o.c1, 0.2);
    p.Stripes(o.c1.Shade(0.35).WithAlpha(0.3), 10, 2, 0);
    p.Outline(o.c1);
    // Its half width of 0.4w matches the top edge of the bark, so the ellipse closes the trunk
    // without a step.
    p.Ellipse(0, -h * 0.85, w * 0.4, h * 0.14);
    p.Shape(o.c2, 2);
}

// Mushroom: cap c1 with c2 spots, stem c3.
void Mushroom(Painter& p, const SceneObject& o, const SceneStyle&) {
    const double w = o.w, h = o.h;
    p.RoundRect(-w * 0.14, -h * 0.6, w * 0.28, h * 0.6, 6);
    p.Shape(o.c3, 2.2);
    // The cap ends at -0.55h, a little below the top of the stem at -0.6h, and is drawn after it,
    // which hides the joint.
    p.TopRound(-w / 2, -h, w, h * 0.45, w * 0.48);
    p.Fill(o.c1, 0.25);
    // Style 0 has spots and style 1 leaves the cap plain, so c2 is visible only in style 0.
    if (o.style == 0)
        p.Dots(o.c2, w * 0.28, w * 0.07);
    p.Outline(o.c1);
}

// Owl perched: feathers c1, belly c2, eyes c3.
void Owl(Painter& p, const SceneObject& o, const SceneStyle&) {
    const double w = o.w, h = o.h;
    cairo_t* cr = p.Cr();
    // The ear tufts go first so that the body ellipse covers their inner corners.
    p.Poly({{-w * 0.36, -h * 0.88}, {-w * 0.3, -h}, {-w * 0.12, -h * 0.84}});
    p.Shape(o.c1, 2);
    p.Poly({{w * 0.36, -h * 0.88}, {w * 0.3, -h}, {w * 0.12, -h * 0.84}});
    p.Shape(o.c1, 2);
    p.Ellipse(0, -h * 0.48, w * 0.4, h * 0.46);
    p.Shape(o.c1, 2.5, 0.22);
    p.Ellipse(0, -h * 0.32, w * 0.26, h * 0.26);
    p.Fill(o.c2, 0.1);
    p.Dots(o.c1.Shade(0.2).WithAlpha(0.3), 8, 1.6);
    cairo_new_path(cr);
    // Each eye is built from the outside in: pale disc, iris in c3, highlight. The highlight is
    // moved 1.5 to the right on both sides, not mirrored, so both eyes seem lit from the same
    // direction.
    for (double sx : {-1.0, 1.0}) {
        p.Circle(sx * w * 0.16, -h * 0.7, w * 0.15);
        p.Shape(Color::Rgb8(250, 246, 230), 2);
        p.Circle(sx * w * 0.16, -h * 0.7, w * 0.08);
        p.Flat(o.c3);
        p.Circle(sx * w * 0.16 + 1.5, -h * 0.72, 1.6);
        p.Flat(Color{1, 1, 1, 1});
        cairo_new_path(cr);
    }
    p.Poly({{-w * 0.06, -h * 0.62}, {w * 0.06, -h * 0.62}, {0, -h * 0.52}});
    p.Shape(Color::Rgb8(236, 170, 70), 1.5);
    for (double sx : {-1.0, 1.0}) {
        p.Ellipse(sx * w * 0.12, -3, w * 0.08, 4);
        p.Shape(Color::Rgb8(236, 170, 70), 1.5);
    }
}

// Canoe on the shore: hull c1, rim c2; faces left.
void Canoe(Painter& p, const SceneObject& o, const SceneStyle&) {
    const double w = o.w, h = o.h;
    cairo_t* cr = p.Cr();
    cairo_new_path(cr);
    cairo_move_to(cr, -w / 2, -h);
    // The gunwale sags between the raised ends: the curve is at -0.7h in the middle.
    cairo_curve_to(cr, -w * 0.3, -h * 0.6, w * 0.3, -h * 0.6, w / 2, -h);
    cairo_curve_to(cr, w * 0.4, -h * 0.1, w * 0.2, 0, 0, 0);
    cairo_curve_to(cr, -w * 0.2, 0, -w * 0.4, -h * 0.1, -w / 2, -h);
    cairo_close_path(cr);
    p.Fill(o.c1, 0.22);
    p.Outline(o.c1);
    // The rim is traced again as an open curve, so c2 colours the top edge alone. Its points must
    // equal the first curve of the hull, or the rim drifts off the edge.
    cairo_new_path(cr);
    cairo_move_to(cr, -w / 2, -h);
    cairo_curve_to(cr, -w * 0.3, -h * 0.6, w * 0.3, -h * 0.6, w / 2, -h);
    Src(cr, o.c2);
    cairo_set_line_width(cr, p.Px(5));
    cairo_stroke(cr);
}

// Market stall: counter c3 wood, awning stripes c1/c2, posts.
void Stall(Painter& p, const SceneObject& o, const SceneStyle&) {
    const double w = o.w, h = o.h;
    cairo_t* cr = p.Cr();
    // The posts stand 12 in from both sides. The counter and the awning are drawn after them and
    // cover their lower and upper parts.
    for (double sx : {-1.0, 1.0}) {
        p.RoundRect(sx * (w / 2 - 12) - 5, -h * 0.86, 10, h * 0.86, 3);
        p.Shape(o.c3.Shade(0.1), 2);
    }
    p.RoundRect(-w / 2, -h * 0.36, w, h * 0.36, 4);
    p.Fill(o.c3, 0.15);
    p.Grain(o.c3.Shade(0.5), 4, 0.25);
    p.Outline(o.c3, 2.5);
    p.RoundRect(-w / 2 - 6, -h * 0.38, w + 12, 12, 4);
    p.Shape(o.c3.Tint(0.1), 2.5);
    // Scalloped awning.
    const int n = 8;
    cairo_new_path(cr);
    cairo_move_to(cr, -w / 2 - 14, -h * 0.86);
    cairo_line_to(cr, -w / 2 + 6, -h);
    cairo_line_to(cr, w / 2 - 6, -h);
    cairo_line_to(cr, w / 2 + 14, -h * 0.86);
    // The hem runs from right to left, because the path has just come down the right side of the
    // awning. With w = 212 it is 240 long and has eight scallops of 30: the first goes from 120 to
    // 90.
    for (int i = n; i > 0; --i) {
        const double x1 = -w / 2 - 14 + (w + 28) * (i - 1) / n;
        const double xm = -w / 2 - 14 + (w + 28) * (i - 0.5) / n;
        cairo_curve_to(cr, xm + 6, -h * 0.78, xm - 6, -h * 0.78, x1, -h * 0.86);
    }
    cairo_close_path(cr);
    p.Fill(o.c1, 0.12);
    // The stripes repeat once per scallop and are half as wide, so c1 and c2 share each scallop
    // equally.
    p.Stripes(o.c2, (w + 28) / n, (w + 28) / n / 2, 0);
    p.Outline(o.c1, 2.5);
}

// Basket with handle: wicker c1, contents c2 (count items).
void Basket(Painter& p, const SceneObject& o, const SceneStyle&) {
    const double w = o.w, h = o.h;
    // The handle and the contents come before the basket, whose front hides everything below the
    // rim at -0.55h. Half of each item, centred on the rim, stays visible.
    p.Arc(0, -h * 0.55, w * 0.36, kPi, 2 * kPi, o.c1.Outline(), 7);
    p.Arc(0, -h * 0.55, w * 0.36, kPi, 2 * kPi, o.c1, 4);
    const int n = o.count;
    for (int i = 0; i < n; ++i) {
        // A single item sits in the middle, which also avoids dividing by zero; a count of 0
        // leaves the basket empty. Four items are 0.19w apart and 0.24w across, so they overlap.
        const double x = n == 1 ? 0 : -w * 0.28 + w * 0.56 * i / (n - 1);
        p.Circle(x, -h * 0.55, w * 0.12);
        p.Fill(o.c2, 0.3);
        p.Gloss(0.25);
        p.Outline(o.c2, 2);
    }
    p.Poly({{-w / 2, -h * 0.55}, {w / 2, -h * 0.55}, {w * 0.38, 0}, {-w * 0.38, 0}});
    p.Fill(o.c1, 0.2);
    // Two passes of thin stripes at opposite angles cross to look like woven wicker.
    p.Stripes(o.c1.Shade(0.3).WithAlpha(0.4), 8, 2.5, 45);
    p.Stripes(o.c1.Shade(0.3).WithAlpha(0.4), 8, 2.5, -45);
    p.Outline(o.c1);
}

// Bucket of cut flowers (market): pail c1, blossoms c2/c3; count flowers.
void FlowerBucket(Painter& p, const SceneObject& o, const SceneStyle&) {
    const double w = o.w, h = o.h;
    // The lower limit keeps n - 1 above zero. It also ensures that c2 is seen, since flower 0
    // takes c3 and flower 1 takes c2, and c2 is the colour this kind changes in a recolour.
    const int n = std::max(2, o.count);
    Rng r(o.seed);
    for (int i = 0; i < n; ++i) {
        const double x = -w * 0.3 + w * 0.6 * i / (n - 1);
        // One random height per flower. With h = 120 the blossoms lie between -110 and -80.
        const double fy = -h * r.Range(0.75, 1.0) + 10;
        // The stem starts at half the x of its blossom, below the rim of the pail, so the bunch
        // spreads out from a narrow opening.
        p.Line(x * 0.5, -h * 0.45, x, fy, Color::Rgb8(80, 140, 70), 2.5);
        p.Circle(x, fy, w * 0.11);
        p.Shape(i % 2 ? o.c2 : o.c3, 1.8, 0.25);
        p.Circle(x, fy, w * 0.04);
        p.Flat(Color::Rgb8(250, 220, 100));
        cairo_new_path(p.Cr());
    }
    p.Poly({{-w * 0.32, -h * 0.48}, {w * 0.32, -h * 0.48}, {w * 0.24, 0}, {-w * 0.24, 0}});
    p.Fill(o.c1, 0.3);
    p.Gloss(0.2);
    p.Outline(o.c1);
}

// Hanging sign board: board c1, text bars c2; style 1 = round.
void Sign(Painter& p, const SceneObject& o, const SceneStyle&) {
    const double w = o.w, h = o.h;
    p.Line(-w * 0.3, -h, -w * 0.3, -h * 0.75, Color::Rgb8(90, 80, 80), 2);
    p.Line(w * 0.3, -h, w * 0.3, -h * 0.75, Color::Rgb8(90, 80, 80), 2);
    // Both shapes span -0.76h to 0, so the text bars that follow fit either without a change.
    if (o.style == 1) {
        p.Ellipse(0, -h * 0.38, w / 2, h * 0.38);
    } else {
        p.RoundRect(-w / 2, -h * 0.76, w, h * 0.76, 8);
    }
    p.Fill(o.c1, 0.2);
    p.Outline(o.c1, 2.5);
    p.RoundRect(-w * 0.3, -h * 0.5, w * 0.6, h * 0.1, 3);
    p.Flat(o.c2);
    cairo_new_path(p.Cr());
    // The second bar is shorter and paler than the first, so the two read as a heading with a line
    // of smaller text.
    p.RoundRect(-w * 0.2, -h * 0.32, w * 0.4, h * 0.08, 3);
    p.Flat(o.c2.WithAlpha(0.7));
    cairo_new_path(p.Cr());
}

// String of pennant flags across the top: colours c1, c2, c3; count flags.
void Bunting(Painter& p, const SceneObject& o, const SceneStyle&) {
    const double w = o.w, h = o.h;
    cairo_t* cr = p.Cr();
    cairo_new_path(cr);
    cairo_move_to(cr, -w / 2, -h);
    cairo_curve_to(cr, -w * 0.2, -h * 0.55, w * 0.2, -h * 0.55, w / 2, -h);
    Src(cr, Color::Rgb8(120, 100, 90));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    const Color cols[3] = {o.c1, o.c2, o.c3};
    const int n = std::max(2, o.count);
    for (int i = 0; i < n; ++i) {
        // Puts each flag in the middle of its share of the width. With n = 4 and w = 200 the first
        // has t = 0.125 and x = -75, so no flag hangs right at the end of the cord.
        const double t = (i + 0.5) / n;
        const double x = -w / 2 + w * t;
        const double u = 1 - t;
        // Evaluates the height of the cord's curve at t, with the same values -h, -0.55h, -0.55h
        // and -h. In the middle this gives -0.6625h. If the sag of the cord changes, this line has
        // to change with it.
        const double y =
            u * u * u * -h + 3 * u * u * t * -h * 0.55 + 3 * u * t * t * -h * 0.55 + t * t * t * -h;
        p.Poly({{x - 12, y}, {x + 12, y}, {x, y + h * 0.5}});
        // The three colours repeat in order, so c3 appears from three flags up, the smallest count
        // registered.
        p.Shape(cols[i % 3], 2, 0.2);
    }
}

// Street lamp: post c1, lamp glow c2.
void StreetLamp(Painter& p, const SceneObject& o, const SceneStyle& s) {
    const double w = o.w, h = o.h;
    cairo_t* cr = p.Cr();
    // At night the lamp is lit in both styles; by day style 1 lights it and style 0 does not. The
    // glow goes first so that the post stands in front of it.
    if (s.night || o.style == 1) {
        // The glow reaches 0.95w from the middle. For w = 100 that is 45 past the box, which the
        // registered pad of 60 allows for.
        PatternPtr g(cairo_pattern_create_radial(0, -h * 0.9, 0, 0, -h * 0.9, w * 0.95));
        cairo_pattern_add_color_stop_rgba(g.get(), 0, 1, 0.92, 0.6, 0.75);
        cairo_pattern_add_color_stop_rgba(g.get(), 1, 1, 0.92, 0.6, 0);
        cairo_new_path(cr);
        cairo_arc(cr, 0, -h * 0.9, w * 0.95, 0, 2 * kPi);
        cairo_set_source(cr, g.get());
        cairo_fill(cr);
    }
    p.RoundRect(-w * 0.1, -14, w * 0.2, 14, 3);
    p.Shape(o.c1, 2);
    // The post ends at -12, inside the 14 high foot, so the two parts overlap by 2 and no gap
    // shows.
    p.RoundRect(-4, -h * 0.82, 8, h * 0.82 - 12, 3);
    p.Shape(o.c1, 2);
    p.Poly({{-w * 0.14, -h * 0.82},
            {w * 0.14, -h * 0.82},
            {w * 0.2, -h * 0.96},
            {-w * 0.2, -h * 0.96}});
    p.Fill(o.c2, 0.3);
    p.Outline(o.c1, 2);
    p.TopRound(-w * 0.22, -h, w * 0.44, h * 0.05, 8);
    p.Shape(o.c1, 2);
}

// Park bench: slats c1, iron c2.
void Bench(Painter& p, const SceneObject& o, const SceneStyle&) {
    const double w = o.w, h = o.h;
    // The iron uprights are drawn first so that the back slats and the seat cross in front of
    // them.
    for (double sx : {-1.0, 1.0}) {
        p.RoundRect(sx * w * 0.38 - 4, -h * 0.9, 8, h * 0.9, 3);
        p.Shape(o.c2, 2);
    }
    for (int i = 0; i < 2; ++i) {
        // The two back slats start at -0.9h and -0.72h. The pitch of 0.18h against a height of
        // 0.13h leaves a gap to see through.
        p.RoundRect(-w / 2, -h * 0.9 + i * h * 0.18, w, h * 0.13, 4);
        p.Fill(o.c1, 0.2);
        p.Grain(o.c1.Shade(0.5), 1, 0.3);
        p.Outline(o.c1, 2);
    }
    p.RoundRect(-w / 2 - 4, -h * 0.45, w + 8, h * 0.12, 4);
    p.Shape(o.c1.Tint(0.05), 2.2);
}

// Stacks a foot, a barrel, a crossbar for the side outlets and a cap in c2. The barrel ends at -8,
// inside the foot that is 10 high, and the cap reaches below the top of the barrel, so the joints
// stay hidden.
void Hydrant(Painter& p, const SceneObject& o, const SceneStyle&) {
    const double w = o.w, h = o.h;
    p.RoundRect(-w * 0.45, -10, w * 0.9, 10, 3);
    p.Shape(o.c1.Shade(0.1), 2);
    p.RoundRect(-w * 0.3, -h * 0.8, w * 0.6, h * 0.8 - 8, 6);
    p.Shape(o.c1, 2.5, 0.25);
    p.RoundRect(-w / 2, -h * 0.6, w, h * 0.14, 4);
    p.Shape(o.c1.Tint(0.1), 2);
    p.TopRound(-w * 0.32, -h, w * 0.64, h * 0.22, w * 0.3);
    p.Shape(o.c2, 2.5);
}

// Mailbox on a post: box c1, flag c2.
void Mailbox(Painter& p, const SceneObject& o, const SceneStyle&) {
    const double w = o.w, h = o.h;
    p.RoundRect(-5, -h * 0.6, 10, h * 0.6, 2);
    p.Shape(Color::Rgb8(140, 100, 70), 2);
    // The box starts at the left edge but takes only 0.9w, which leaves room on the right for the
    // flag. The flag's stem at 0.36w overlaps the side of the box.
    p.TopRound(-w / 2, -h, w * 0.9, h * 0.42, w * 0.3);
    p.Shape(o.c1, 2.5, 0.25);
    p.RoundRect(w * 0.36, -h * 0.96, 6, h * 0.24, 2);
    p.Shape(o.c2, 1.5);
    p.RoundRect(w * 0.36, -h * 0.96, 16, 10, 2);
    p.Shape(o.c2, 1.5);
}

// Draws a foot plate and a tapering body that starts inside it, then two reflective bands in c2.
// The bands are wider than the cone and are cut to its sloping sides by the clip.
void Cone(Painter& p, const SceneObject& o, const SceneStyle&) {
    const double w = o.w, h = o.h;
    p.RoundRect(-w / 2, -8, w, 8, 2);
    p.Shape(o.c1.Shade(0.1), 2);
    p.Poly({{-w * 0.36, -6}, {w * 0.36, -6}, {w * 0.08, -h}, {-w * 0.08, -h}});
    p.Fill(o.c1, 0.25);
    cairo_t* cr = p.Cr();
    cairo_save(cr);
    cairo_clip_preserve(cr);
    cairo_new_path(cr);
    cairo_rectangle(cr, -w, -h * 0.62, 2 * w, h * 0.16);
    cairo_rectangle(cr, -w, -h * 0.32, 2 * w, h * 0.12);
    Src(cr, o.c2);
    cairo_fill(cr);
    cairo_restore(cr);
    p.Outline(o.c1);
}

// Tree in a planter box (street): canopy c1, box c2.
void Planter(Painter& p, const SceneObject& o, const SceneStyle& s) {
    // The tree is drawn by Tree itself, in the same frame and with the same size, so seed, style
    // and count work as they do there. Tree takes c1, c2 and c3 for canopy, trunk and style 1
    // dots; the box below also uses c3.
    SceneObject t = o;
    t.w = o.w;
    t.h = o.h;
    cairo_t* cr = p.Cr();
    // Keeps the line width and source colour that Tree sets on cr from carrying over to the box.
    cairo_save(cr);
    Tree(p, t, s);
    cairo_restore(cr);
    // Drawn after the tree so that the box hides the foot of the trunk.
    p.RoundRect(-o.w * 0.22, -o.h * 0.14, o.w * 0.44, o.h * 0.14, 4);
    p.Shape(o.c3, 2.5);
}

// The anchor is the lower end of the string, not the balloon, which floats in the upper 60 percent
// of the box. The string is drawn first and starts at -0.35h, where the base of the knot will be.
void Balloon(Painter& p, const SceneObject& o, const SceneStyle&) {
    const double w = o.w, h = o.h;
    cairo_t* cr = p.Cr();
    cairo_new_path(cr);
    cairo_move_to(cr, 0, -h * 0.35);
    cairo_curve_to(cr, 8, -h * 0.25, -8, -h * 0.12, 0, 0);
    Src(cr, Color::Rgb8(110, 100, 110));
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    p.Ellipse(0, -h * 0.7, w * 0.42, h * 0.3);
    p.Fill(o.c1, 0.3);
    p.Gloss(0.35);
    p.Outline(o.c1);
    // The tip of the knot reaches 0.01h into the balloon, whose lowest point is at -0.4h, so the
    // two join.
    p.Poly({{0, -h * 0.41}, {-5, -h * 0.35}, {5, -h * 0.35}});
    p.Shape(o.c1, 1.5);
}

// Kite with tail: c1/c2 quarters.
void Kite(Painter& p, const SceneObject& o, const SceneStyle&) {
    const double w = o.w, h = o.h;
    cairo_t* cr = p.Cr();
    cairo_new_path(cr);
    cairo_move_to(cr, 0, -h * 0.35);
    cairo_curve_to(cr, w * 0.3, -h * 0.25, -w * 0.2, -h * 0.1, w * 0.1, 0);
    Src(cr, Color::Rgb8(110, 100, 110));
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    // The four corners and the crossing point of the spars. The crossing lies at -0.72h, above the
    // middle, which makes the lower half longer.
    const Pt t{0, -h}, r{w * 0.42, -h * 0.72}, b{0, -h * 0.35}, l{-w * 0.42, -h * 0.72};
    const Pt c{0, -h * 0.72};
    // Four triangles around the crossing; opposite ones share a colour. They are flat, and the
    // outline goes around the corners alone, so there are no lines between the quarters.
    p.Poly({t, r, c});
    p.Flat(o.c1);
    p.Poly({r, b, c});
    p.Flat(o.c2);
    p.Poly({b, l, c});
    p.Flat(o.c1);
    p.Poly({l, t, c});
    p.Flat(o.c2);
    p.Poly({t, r, b, l});
    p.Outline(o.c1);
    // Three bows along the tail, each 0.09h lower than the last and moved slightly to the right.
    for (int i = 0; i < 3; ++i) {
        p.Poly({{w * 0.02 * i - 6, -h * (0.28 - i * 0.09)},
                {w * 0.02 * i + 6, -h * (0.24 - i * 0.09)},
                {w * 0.02 * i, -h * (0.2 - i * 0.09)}});
        p.Shape(o.c3, 1.2);
    }
}

// Flag on a pole: cloth c1 with c2 band.
void Flag(Painter& p, const SceneObject& o, const SceneStyle&) {
    const double w = o.w, h = o.h;
    cairo_t* cr = p.Cr();
    p.RoundRect(-w / 2, -h, 5, h, 2);
    p.Shape(Color::Rgb8(200, 200, 205), 1.5);
    cairo_new_path(cr);
    // The cloth starts 4 in from the left, under the edge of the 5 wide pole, so no gap shows. The
    // control points above and below the edge line give it a wave.
    cairo_move_to(cr, -w / 2 + 4, -h + 2);
    cairo_curve_to(cr, -w * 0.1, -h - 8, w * 0.1, -h + 10, w / 2, -h + 2);
    cairo_line_to(cr, w / 2, -h * 0.55);
    cairo_curve_to(cr, w * 0.1, -h * 0.47, -w * 0.1, -h * 0.65, -w / 2 + 4, -h * 0.55);
    cairo_close_path(cr);
    p.Fill(o.c1, 0.2);
    // Style 0 adds bands and style 1 dots. The kind has three styles, and style 2 matches neither
    // test, which leaves the cloth plain.
    if (o.style == 0)
        p.Stripes(o.c2, h * 0.3, h * 0.1, 90);
    if (o.style == 1)
        p.Dots(o.c2, 14, 4);
    p.Outline(o.c1);
}

// Watering can: body c1, rose c2; faces left.
void WateringCan(Painter& p, const SceneObject& o, const SceneStyle&) {
    const double w = o.w, h = o.h;
    // The spout and the handle are drawn first, since both end inside or at the edge of the body
    // that will cover them. Each is a wide dark line under a narrower coloured one.
    p.Line(-w * 0.2, -h * 0.35, -w * 0.48, -h * 0.8, o.c1.Outline(), 8);
    p.Line(-w * 0.2, -h * 0.35, -w * 0.48, -h * 0.8, o.c1, 5);
    p.Ellipse(-w * 0.48, -h * 0.82, 8, 5);
    p.Shape(o.c2, 1.5);
    // The upper half of a circle around (0.05w, -0.62h), the middle of the body's top edge, so the
    // handle is centred over the can.
    p.Arc(w * 0.05, -h * 0.62, w * 0.22, kPi, 2 * kPi, o.c1.Outline(), 8);
    p.Arc(w * 0.05, -h * 0.62, w * 0.22, kPi, 2 * kPi, o.c1, 5);
    p.RoundRect(-w * 0.25, -h * 0.62, w * 0.6, h * 0.62, 8);
    p.Fill(o.c1, 0.25);
    if (o.style == 1)
        p.Stripes(o.c2.WithAlpha(0.6), 12, 4, 0);
    p.Gloss(0.2);
    p.Outline(o.c1);
}

// Garden gnome: hat c1, coat c2, beard white.
void Gnome(Painter& p, const SceneObject& o, const SceneStyle&) {
    const double w = o.w, h = o.h;
    // Built from the bottom up: coat, belt, beard, face and hat. The order matters, because the
    // beard hangs over the belt and the hat covers the top of the face.
    p.RoundRect(-w * 0.34, -h * 0.42, w * 0.68, h * 0.42, 10);
    p.Shape(o.c2, 2.5, 0.2);
    p.RoundRect(-w * 0.34, -h * 0.2, w * 0.68, 7, 3);
    p.Shape(Color::Rgb8(80, 60, 50), 1.5);
    p.Smooth({{-w * 0.26, -h * 0.5},
              {w * 0.26, -h * 0.5},
              {w * 0.1, -h * 0.22},
              {0, -h * 0.18},
              {-w * 0.1, -h * 0.22}});
    p.Shape(Color::Rgb8(248, 246, 240), 2);
    p.Circle(0, -h * 0.56, w * 0.16);
    p.Shape(Color::Rgb8(246, 200, 170), 2);
    // The tip of the hat lies 0.05w to the right of the middle, the one thing that changes when
    // the gnome is flipped.
    p.Poly({{-w * 0.3, -h * 0.6}, {w * 0.3, -h * 0.6}, {w * 0.05, -h}});
    p.Shape(o.c1, 2.5, 0.25);
}

// Wheelbarrow: tub c1, wheel dark; faces left.
void Wheelbarrow(Painter& p, const SceneObject& o, const SceneStyle&) {
    const double w = o.w, h = o.h;
    p.Line(w * 0.1, -h * 0.35, w * 0.5, -h * 0.55, o.c2.Outline(), 7);
    p.Line(w * 0.1, -h * 0.35, w * 0.5, -h * 0.55, o.c2, 4.5);
    p.Line(w * 0.15, -h * 0.35, w * 0.2, 0, o.c2, 4);
    // The radius equals the height of the centre, so the wheel touches the ground at y = 0, where
    // the leg drawn before it ends too.
    p.Circle(-w * 0.3, -h * 0.2, h * 0.2);
    p.Shape(Color::Rgb8(70, 65, 75), 2.5);
    p.Circle(-w * 0.3, -h * 0.2, h * 0.07);
    p.Flat(Color::Rgb8(200, 200, 205));
    // The tub comes last; its floor at -0.38h covers the top of the wheel at -0.4h.
    p.Poly({{-w * 0.46, -h}, {w * 0.3, -h}, {w * 0.18, -h * 0.38}, {-w * 0.3, -h * 0.38}});
    p.Shape(o.c1, 2.5, 0.22);
}

// Scarecrow-free garden sign? No: a birdbath bowl on a pedestal, stone c1, water c2.
void Birdbath(Painter& p, const SceneObject& o, const SceneStyle&) {
    const double w = o.w, h = o.h;
    p.RoundRect(-w * 0.3, -10, w * 0.6, 10, 3);
    p.Shape(o.c1, 2);
    // The pedestal runs up to -0.7h, behind the bowl, which is painted over its end.
    p.Poly({{-w * 0.1, -10}, {w * 0.1, -10}, {w * 0.06, -h * 0.7}, {-w * 0.06, -h * 0.7}});
    p.Shape(o.c1, 2);
    p.Ellipse(0, -h * 0.8, w / 2, h * 0.16);
    p.Shape(o.c1, 2.5, 0.2);
    // The water is smaller than the bowl and set 0.06h higher, so more of the bowl shows below it
    // than above, as if seen slightly from the top.
    p.Ellipse(0, -h * 0.86, w * 0.4, h * 0.07);
    p.Shape(o.c2, 1.5, 0.3);
}

// Anchor: metal c1.
void Anchor(Painter& p, const SceneObject& o, const SceneStyle&) {
    const double w = o.w, h = o.h;
    const Color c = o.c1;
    p.Circle(0, -h * 0.9, h * 0.08);
    // A transparent fill and a thick outline give an open ring.
    p.Flat(Color{0, 0, 0, 0});
    p.Outline(c, 5);
    p.Line(0, -h * 0.82, 0, -h * 0.1, c.Outline(), 9);
    p.Line(0, -h * 0.82, 0, -h * 0.1, c, 6);
    // Each part gets its dark rim just before its own colour, so the rim of the crossbar stays
    // visible where it passes over the shaft.
    p.Line(-w * 0.3, -h * 0.66, w * 0.3, -h * 0.66, c.Outline(), 9);
    p.Line(-w * 0.3, -h * 0.66, w * 0.3, -h * 0.66, c, 6);
    // The angles from 18 to 162 degrees lie below the centre, because y points down, so the arc
    // opens upwards.
    p.Arc(0, -h * 0.45, w * 0.42, kPi * 0.1, kPi * 0.9, c.Outline(), 9);
    p.Arc(0, -h * 0.45, w * 0.42, kPi * 0.1, kPi * 0.9, c, 6);
}

// Coil of rope: c1.
void Rope(Painter& p, const SceneObject& o, const SceneStyle&) {
    const double w = o.w, h = o.h;
    for (int i = 0; i < 4; ++i) {
        // The loops shrink from 0.5 to 0.2 of the box and each sits 2 lower than the one outside
        // it. They are drawn from the outside in, so inner loops lie on top.
        p.Ellipse(0, -h * 0.5 + i * 2, w * (0.5 - i * 0.1), h * (0.5 - i * 0.1));
        p.Flat(Color{0, 0, 0, 0});
        cairo_set_source_rgba(p.Cr(), o.c1.Outline().r, o.c1.Outline().g, o.c1.Outline().b, 1);
        cairo_set_line_width(p.Cr(), 8);
        // The path is kept for the second stroke, which is narrower and leaves a dark rim of 1.5
        // on both edges of the rope.
        cairo_stroke_preserve(p.Cr());
        cairo_set_source_rgba(p.Cr(), o.c1.r, o.c1.g, o.c1.b, 1);
        cairo_set_line_width(p.Cr(), 5);
        cairo_stroke(p.Cr());
    }
}

// Wooden pier seen from the front: deck c1, posts c2 reaching into the water.
void Pier(Painter& p, const SceneObject& o, const SceneStyle&) {
    const double w = o.w, h = o.h;
    // This is the number of gaps; the loop runs to i <= posts and draws one post more. With w =
    // 360 there are 4 gaps and 5 posts, 85 apart from -170 to 170. The minimum of 2 keeps short
    // piers standing.
    const int posts = std::max(2, static_cast<int>(w / 90));
    for (int i = 0; i <= posts; ++i) {
        const double x = -w / 2 + 10 + (w - 20) * i / posts;
        p.RoundRect(x - 7, -h, 14, h, 4);
        p.Fill(o.c2, 0.15);
        p.Outline(o.c2, 2);
    }
    // The deck goes over the tops of the posts, which run the full height of the box.
    p.RoundRect(-w / 2, -h, w, h * 0.28, 4);
    p.Fill(o.c1, 0.2);
    p.Stripes(o.c1.Shade(0.3).WithAlpha(0.35), 30, 2, 0);
    p.Outline(o.c1, 2.5);
    p.RoundRect(-w / 2 - 4, -h - 6, w + 8, 10, 3);
    p.Shape(o.c1.Tint(0.1), 2);
}

// Rock or boulder: stone c1, moss c2 when style 1.
void Rock(Painter& p, const SceneObject& o, const SceneStyle&) {
    const double w = o.w, h = o.h;
    Rng r(o.seed);
    std::vector<Pt> pts;
    for (int i = 0; i < 7; ++i) {
        // Seven points, 30 degrees apart, run from the left over the top to the right; sin is
        // negative here, so they lie above the ground. The random factors do not exceed 1 and so
        // can only pull points inwards.
        const double a = kPi + i * kPi / 6;
        pts.push_back(
            {std::cos(a) * w * 0.5 * r.Range(0.85, 1.0), std::sin(a) * h * r.Range(0.8, 1.0)});
    }
    // The base corners follow in this order, right and then left, so that the loop closes without
    // crossing itself.
    pts.push_back({w * 0.45, 0});
    pts.push_back({-w * 0.45, 0});
    p.Smooth(pts);
    p.Fill(o.c1, 0.25);
    if (o.style == 1)
        p.Dots(o.c2.WithAlpha(0.5), 10, 3);
    p.Outline(o.c1);
}

// A leafy branch reaching in from the top-left corner of its box (flip for the
// top-right): framing in the foreground. Leaves c1, branch c2.
void Branch(Painter& p, const SceneObject& o, const SceneStyle&) {
    const double w = o.w, h = o.h;
    cairo_t* cr = p.Cr();
    Rng r(o.seed);
    // The branch begins 10 to the left of the box, so its cut end does not show when the box
    // touches the canvas edge.
    const Pt a{-w / 2 - 10, -h * 0.95}, b{w * 0.45, -h * 0.35};
    cairo_new_path(cr);
    cairo_move_to(cr, a.x, a.y);
    cairo_curve_to(cr, -w * 0.1, -h * 0.9, w * 0.1, -h * 0.5, b.x, b.y);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    const Color bark = o.c2;
    cairo_set_source_rgba(cr, bark.Outline().r, bark.Outline().g, bark.Outline().b, 1);
    cairo_set_line_width(cr, 13);
    // The same curve is stroked at 13 and then at 9, which leaves a rim of 2 on both sides of the
    // bark.
    cairo_stroke_preserve(cr);
    cairo_set_source_rgba(cr, bark.r, bark.g, bark.b, 1);
    cairo_set_line_width(cr, 9);
    cairo_stroke(cr);
    const int n = std::max(6, o.count);
    for (int i = 0; i < n; ++i) {
        // The leaves run from 15 percent of the way along to the very tip. The minimum of six
        // keeps the divisor above zero.
        const double t = 0.15 + 0.85 * i / (n - 1);
        // x and y below evaluate the same curve that was stroked above. Its control points appear
        // here as plain numbers, so a change to the branch must be made in both places or the
        // leaves come loose.
        const double u = 1 - t;
        // Point on the branch curve.
        const double x = u * u * u * a.x + 3 * u * u * t * (-w * 0.1) + 3 * u * t * t * (w * 0.1) +
                         t * t * t * b.x;
        const double y = u * u * u * a.y + 3 * u * u * t * (-h * 0.9) + 3 * u * t * t * (-h * 0.5) +
                         t * t * t * b.y;
        // Even leaves point about 29 degrees upwards and odd ones about 63 degrees downwards, with
        // a small random turn, so they alternate along the two sides.
        const double ang = (i % 2 ? 1.1 : -0.5) + r.Range(-0.25, 0.25);
        // Leaves get up to 30 percent shorter towards the tip. With h = 100 the last one is
        // between 19.6 and 28 long.
        const double len = h * r.Range(0.28, 0.4) * (1 - t * 0.3);
        const double ex = x + std::cos(ang) * len, ey = y + std::sin(ang) * len;
        // A vector at right angles to the leaf, about a third of its length. It is added on the
        // way out and subtracted on the way back, which makes both halves of the leaf alike.
        const double nx = -std::sin(ang) * len * 0.32, ny = std::cos(ang) * len * 0.32;
        cairo_new_path(cr);
        cairo_move_to(cr, x, y);
        cairo_curve_to(cr, x + (ex - x) * 0.3 + nx, y + (ey - y) * 0.3 + ny,
                       x + (ex - x) * 0.8 + nx, y + (ey - y) * 0.8 + ny, ex, ey);
        cairo_curve_to(cr, x + (ex - x) * 0.8 - nx, y + (ey - y) * 0.8 - ny,
                       x + (ex - x) * 0.3 - nx, y + (ey - y) * 0.3 - ny, x, y);
        cairo_close_path(cr);
        const Color leaf = o.c1.Mix(o.c1.Tint(0.25), (i % 3) * 0.4);
        p.Fill(leaf, 0.18);
        p.Outline(leaf, 2.2);
        // The midrib stops at 85 percent of the length, short of the pointed end.
        p.Line(x, y, x + (ex - x) * 0.85, y + (ey - y) * 0.85, leaf.Shade(0.25).WithAlpha(0.6),
               1.4);
    }
}

// A string of bulbs sagging across its box; bulbs glow at night. Bulbs c1/c2/c3.
void StringLights(Painter& p, const SceneObject& o, const SceneStyle& s) {
    const double w = o.w, h = o.h;
    cairo_t* cr = p.Cr();
    // Point on the wire for t from 0 to 1. x moves evenly and y sags from -h at the ends to
    // -0.475h in the middle. Wire and bulbs both use it, so the bulbs stay on the wire if the sag
    // is changed.
    auto at = [&](double t) {
        const double u = 1 - t;
        return Pt{-w / 2 + w * t, u * u * u * -h + 3 * u * u * t * -h * 0.3 +
                                      3 * u * t * t * -h * 0.3 + t * t * t * -h};
    };
    cairo_new_path(cr);
    // The wire is made of 40 short lines through 41 points, few enough to be cheap and close
    // enough to look curved.
    for (int i = 0; i <= 40; ++i) {
        const Pt q = at(i / 40.0);
        if (i == 0)
            cairo_move_to(cr, q.x, q.y);
        else
            cairo_line_to(cr, q.x, q.y);
    }
    cairo_set_source_rgba(cr, 0.3, 0.26, 0.3, 1);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    const Color cols[3] = {o.c1, o.c2, o.c3};
    const int n = std::max(3, o.count);
    for (int i = 0; i < n; ++i) {
        // The half step centres each bulb in its share of the width, which keeps the first and
        // last away from the ends.
        const Pt q = at((i + 0.5) / n);
        if (s.night) {
            // The halo has a fixed radius of 22 around a bulb. The registered pad of 26 leaves
            // room for it beyond the sides of the box.
            PatternPtr g(cairo_pattern_create_radial(q.x, q.y + 8, 0, q.x, q.y + 8, 22));
            const Color& c = cols[i % 3];
            cairo_pattern_add_color_stop_rgba(g.get(), 0, c.r, c.g, c.b, 0.6);
            cairo_pattern_add_color_stop_rgba(g.get(), 1, c.r, c.g, c.b, 0);
            cairo_new_path(cr);
            cairo_arc(cr, q.x, q.y + 8, 22, 0, 2 * kPi);
            cairo_set_source(cr, g.get());
            cairo_fill(cr);
        }
        p.Ellipse(q.x, q.y + 8, 5, 7);
        // Bulbs are tinted more strongly at night, on top of the halo drawn just before.
        p.Shape(cols[i % 3].Tint(s.night ? 0.4 : 0.1), 1.5, 0.3);
    }
}

}  // namespace

// Adds the drawing functions above under the names by which a SceneObject's kind is looked up.
// They have internal linkage, so other code reaches them through these entries. The designated
// initialisers must follow the order of the fields in ObjectKind, and fields left out keep their
// defaults. Adding a name twice replaces the earlier entry.
void RegisterOutdoorObjects(ObjectLibrary& lib) {
    lib.Add("cloud", {.draw = Cloud, .recolour = false});
    lib.Add("sun", {.draw = Sun, .recolour = false});
    lib.Add("moon", {.draw = Moon, .flippable = true, .recolour = false});
    lib.Add("bird", {.draw = Bird, .flippable = true, .tiltable = true});
    lib.Add("gull", {.draw = Gull, .recolour = false, .tiltable = true});
    lib.Add("butterfly", {.draw = Butterfly, .tiltable = true});
    lib.Add(
        "tree",
        {.draw = Tree, .styles = 2, .minCount = 4, .maxCount = 12, .recolour = false, .pad = 10});
    lib.Add("pine", {.draw = Pine, .styles = 2, .recolour = false});
    lib.Add("palm", {.draw = Palm, .flippable = true, .recolour = false, .pad = 14});
    lib.Add("bush", {.draw = Bush, .styles = 2, .minCount = 5, .maxCount = 14, .recolour = false});
    // The lowest count registered is not below the limit the drawing function clamps to (4 here).
    // Below that limit a different count would give the same picture.
    lib.Add("flower", {.draw = Flower, .minCount = 4, .maxCount = 8});
    lib.Add("flower_bed", {.draw = FlowerBed, .minCount = 2, .maxCount = 8});
    lib.Add("fence", {.draw = Fence, .minCount = 2, .maxCount = 14});
    lib.Add("house", {.draw = House, .styles = 2, .minCount = 1, .maxCount = 2});
    lib.Add("building", {.draw = Building, .styles = 2, .minCount = 1, .maxCount = 5});
    lib.Add("car", {.draw = Car, .flippable = true, .styles = 2});
    lib.Add("bicycle", {.draw = Bicycle, .flippable = true, .styles = 2});
    lib.Add("boat", {.draw = Boat, .flippable = true, .styles = 2});
    lib.Add("lighthouse", {.draw = Lighthouse, .pad = 110});
    lib.Add("buoy", {.draw = Buoy, .tiltable = true});
    lib.Add("lifebuoy", {.draw = Lifebuoy});
    // A minimum of 0 is valid here: it is the closed crate without fruit.
    lib.Add("crate", {.draw = Crate, .styles = 2, .minCount = 0, .maxCount = 6});
    lib.Add("barrel", {.draw = Barrel});
    lib.Add("umbrella", {.draw = Umbrella, .styles = 2, .tiltable = true});
    lib.Add("beach_ball", {.draw = BeachBall});
    lib.Add("bucket", {.draw = Bucket, .flippable = true, .styles = 2});
    lib.Add("sandcastle", {.draw = Sandcastle, .flippable = true});
    lib.Add("shell", {.draw = Shell, .tiltable = true});
    lib.Add("starfish", {.draw = Starfish, .tiltable = true});
    lib.Add("crab", {.draw = Crab, .recolour = false});
    lib.Add("towel", {.draw = Towel, .styles = 3});
    lib.Add("surfboard", {.draw = Surfboard, .tiltable = true});
    lib.Add("tent", {.draw = Tent, .flippable = true, .styles = 2});
    lib.Add("campfire", {.draw = Campfire, .styles = 2, .pad = 40});
    lib.Add("lantern", {.draw = Lantern, .pad = 26});
    lib.Add("backpack", {.draw = Backpack});
    lib.Add("log", {.draw = Log, .flippable = true});
    lib.Add("stump", {.draw = Stump});
    lib.Add("mushroom", {.draw = Mushroom, .styles = 2, .tiltable = true});
    lib.Add("owl", {.draw = Owl, .recolour = false});
    lib.Add("canoe", {.draw = Canoe, .tiltable = true});
    lib.Add("stall", {.draw = Stall});
    lib.Add("basket", {.draw = Basket, .minCount = 0, .maxCount = 4});
    // Recolouring uses slot 2 because c1 is the pail; the change is meant to show on the blossoms.
    lib.Add("flower_bucket",
            {.draw = FlowerBucket, .minCount = 2, .maxCount = 6, .recolourSlot = 2});
    lib.Add("sign", {.draw = Sign, .styles = 2, .tiltable = true});
    lib.Add("bunting", {.draw = Bunting, .minCount = 3, .maxCount = 14});
    lib.Add("street_lamp", {.draw = StreetLamp, .styles = 2, .pad = 60});
    lib.Add("bench", {.draw = Bench});
    lib.Add("hydrant", {.draw = Hydrant});
    lib.Add("mailbox", {.draw = Mailbox, .flippable = true});
    lib.Add("cone", {.draw = Cone});
    lib.Add("planter", {.draw = Planter, .styles = 2, .pad = 10});
    lib.Add("balloon", {.draw = Balloon});
    lib.Add("kite", {.draw = Kite, .tiltable = true});
    lib.Add("flag", {.draw = Flag, .flippable = true, .styles = 3});
    lib.Add("watering_can", {.draw = WateringCan, .flippable = true, .styles = 2});
    lib.Add("gnome", {.draw = Gnome, .flippable = true});
    lib.Add("wheelbarrow", {.draw = Wheelbarrow, .flippable = true});
    lib.Add("birdbath", {.draw = Birdbath});
    lib.Add("anchor", {.draw = Anchor, .tiltable = true});
    lib.Add("pier", {.draw = Pier});
    lib.Add("rock", {.draw = Rock, .styles = 2});
    // The wide pad covers the part of the branch that starts outside the box and leaves that hang
    // over its edge.
    lib.Add("branch", {.draw = Branch, .flippable = true, .pad = 30});
    lib.Add("string_lights", {.draw = StringLights, .pad = 26});
    lib.Add("rope", {.draw = Rope});
}

}  // namespace scenegen

// Small things of homes, kitchens and workshops: the usual hiding places of
// differences. Object frame: x in [-w/2, w/2], y in [-h, 0], anchor bottom centre.

#include <algorithm>
#include <cmath>
#include <numbers>

#include "tools/scenegen/lib/CairoHandles.h"
#include "tools/scenegen/lib/ObjectLibrary.h"

namespace scenegen {
namespace {

constexpr double kPi = std::numbers::pi;

void Src(cairo_t* cr, const Color& c) {
    cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a);
}

// Pattern on the current path by style: 1 stripes, 2 dots (kept path).
void Pattern(Painter& p, const SceneObject& o, double scale = 1) {
    // The tests are independent, so style 0 or an unlisted one leaves the plain fill. The shape
    // must still be the current path, which is why callers run this after Fill and before Outline.
    // scale grows the pattern with the object: a cup 90 wide passes 1.5, making the stripe numbers
    // 21 and 7.5.
    if (o.style == 1)
        p.Stripes(o.c2.WithAlpha(0.85), 14 * scale, 5 * scale, 0);
    if (o.style == 2)
        p.Dots(o.c2.WithAlpha(0.9), 12 * scale, 2.6 * scale);
    if (o.style == 3)
        p.Stripes(o.c2.WithAlpha(0.8), 16 * scale, 6 * scale, 45);
}

// Painted back to front: saucer, handle, bowl, then the dark ellipse of the opening. The bowl
// follows the handle so that its outline runs over the handle where the two meet.
void Cup(Painter& p, const SceneObject& o, const SceneStyle&) {
    const double w = o.w, h = o.h;
    p.Ellipse(0, -6, w * 0.5, 7);  // saucer
    p.Shape(o.c3, 2);
    const double bw = w * 0.72;
    // The same arc is stroked twice, 8 wide in the outline colour and then 4 wide in the body
    // colour, which leaves a rim of 2 on each side. As y runs down, -pi/2 to pi/2 is the right
    // half of the circle.
    p.Arc(bw / 2 - 2, -h * 0.55, h * 0.2, -kPi / 2, kPi / 2, o.c1.Outline(), 8);
    p.Arc(bw / 2 - 2, -h * 0.55, h * 0.2, -kPi / 2, kPi / 2, o.c1, 4);
    cairo_t* cr = p.Cr();
    cairo_new_path(cr);
    cairo_move_to(cr, -bw / 2, -h);
    cairo_line_to(cr, bw / 2, -h);
    cairo_curve_to(cr, bw / 2, -h * 0.4, bw * 0.3, -10, 0, -10);
    cairo_curve_to(cr, -bw * 0.3, -10, -bw / 2, -h * 0.4, -bw / 2, -h);
    cairo_close_path(cr);
    p.Fill(o.c1);
    Pattern(p, o, w / 60);
    p.Outline(o.c1);
    p.Ellipse(0, -h, bw / 2, 5);
    p.Shape(o.c1.Shade(0.3), 2);
}

// The body starts at the left edge and is 0.74w wide, leaving the rest for the handle. At w = 60
// it runs from -30 to 14.4, so the opening is centred on -7.8 and not on 0.
void Mug(Painter& p, const SceneObject& o, const SceneStyle&) {
    const double w = o.w, h = o.h;
    const double bw = w * 0.74;
    p.Arc(bw / 2 - 4, -h * 0.5, h * 0.24, -kPi / 2, kPi / 2, o.c1.Outline(), 10);
    p.Arc(bw / 2 - 4, -h * 0.5, h * 0.24, -kPi / 2, kPi / 2, o.c1, 5.5);
    p.RoundRect(-w / 2, -h, bw, h, 8);
    p.Fill(o.c1);
    Pattern(p, o, w / 60);
    p.Gloss(0.18);
    p.Outline(o.c1);
    p.Ellipse(-w / 2 + bw / 2, -h + 3, bw / 2 - 3, 3.5);
    p.Flat(o.c1.Shade(0.35));
    cairo_new_path(p.Cr());
}

void Teapot(Painter& p, const SceneObject& o, const SceneStyle&) {
    const double w = o.w, h = o.h;
    cairo_t* cr = p.Cr();
    // Spout on the left, handle on the right.
    cairo_new_path(cr);
    cairo_move_to(cr, -w * 0.22, -h * 0.4);
    cairo_curve_to(cr, -w * 0.4, -h * 0.45, -w * 0.42, -h * 0.7, -w * 0.5, -h * 0.75);
    cairo_line_to(cr, -w * 0.42, -h * 0.8);
    cairo_curve_to(cr, -w * 0.34, -h * 0.65, -w * 0.3, -h * 0.55, -w * 0.2, -h * 0.58);
    cairo_close_path(cr);
    p.Shape(o.c1);
    p.Arc(w * 0.3, -h * 0.48, h * 0.2, -kPi / 2, kPi / 2, o.c1.Outline(), 9);
    p.Arc(w * 0.3, -h * 0.48, h * 0.2, -kPi / 2, kPi / 2, o.c1, 5);
    // The round body follows spout and handle to hide where they join it. Lid and knob come last,
    // over the body's top.
    p.Ellipse(0, -h * 0.38, w * 0.34, h * 0.36);
    p.Fill(o.c1);
    Pattern(p, o, w / 70);
    p.Gloss(0.2);
    p.Outline(o.c1);
    p.Ellipse(0, -h * 0.74, w * 0.2, h * 0.06);
    p.Shape(o.c2, 2);
    p.Circle(0, -h * 0.84, h * 0.07);
    p.Shape(o.c2, 2);
}

// Vase with flowers: c1 vase, c2 pattern, c3 blossoms; count = flowers (0 = empty).
void Vase(Painter& p, const SceneObject& o, const SceneStyle&) {
    const double w = o.w, h = o.h;
    cairo_t* cr = p.Cr();
    // With flowers the vase takes the lower half of the box and the stems the upper half; empty,
    // it fills the whole height. Going from 1 flower to 0 therefore also doubles the vase.
    const double vh = o.count > 0 ? h * 0.5 : h;
    Rng r(o.seed);
    for (int i = 0; i < o.count; ++i) {
        // Fans the stems from -0.6 to 0.6 radians. A single flower uses 0.5, which stands it
        // upright and avoids dividing by zero; three get -0.6, 0 and 0.6. The spacing depends on
        // the count, so adding a flower moves others too.
        const double a = -0.6 + 1.2 * (o.count == 1 ? 0.5 : static_cast<double>(i) / (o.count - 1));
        // The cosine makes the fan an arch: with h = 100 and vh = 50 the middle blossom sits at
        // -97.5 and the outer ones at about -89.5.
        const double tx = std::sin(a) * w * 0.42,
                     ty = -vh - (h - vh) * (0.7 + 0.25 * std::cos(a * 2));
        p.Line(0, -vh + 4, tx, ty, Color::Rgb8(92, 140, 70), 3);
        p.Ellipse(tx * 0.6 + 6, (ty - vh) / 2, 7, 3.5);
        p.Flat(Color::Rgb8(110, 160, 84));
        cairo_new_path(cr);
        const Color petal = i % 2 ? o.c3 : o.c3.Mix(Color::Rgb8(255, 240, 200), 0.35);
        for (int k = 0; k < 5; ++k) {
            // The jitter of up to 0.5 is below the 1.26 between petals, so they stay in order. It
            // comes from the object's seed, so a redraw gives the same flower.
            const double pa = k * 2 * kPi / 5 + r.Range(0, 0.5);
            p.Circle(tx + std::cos(pa) * 7, ty + std::sin(pa) * 7, 6);
            p.Shape(petal, 1.6);
        }
        p.Circle(tx, ty, 4.5);
        p.Shape(Color::Rgb8(246, 200, 80), 1.5);
    }
    // Drawn after the flowers, so that the neck covers the stem ends 4 pixels below the rim.
    cairo_new_path(cr);
    cairo_move_to(cr, -w * 0.16, -vh);
    cairo_line_to(cr, w * 0.16, -vh);
    cairo_curve_to(cr, w * 0.14, -vh * 0.75, w * 0.36, -vh * 0.6, w * 0.34, -vh * 0.3);
    cairo_curve_to(cr, w * 0.32, -vh * 0.05, w * 0.2, 0, 0, 0);
    cairo_curve_to(cr, -w * 0.2, 0, -w * 0.32, -vh * 0.05, -w * 0.34, -vh * 0.3);
    cairo_curve_to(cr, -w * 0.36, -vh * 0.6, -w * 0.14, -vh * 0.75, -w * 0.16, -vh);
    cairo_close_path(cr);
    p.Fill(o.c1, 0.2);
    Pattern(p, o, w / 60);
    p.Gloss(0.2);
    p.Outline(o.c1);
}

// Potted plant: leaves c1, pot c2, rim c3; count = leaves.
void Plant(Painter& p, const SceneObject& o, const SceneStyle&) {
    const double w = o.w, h = o.h;
    const double ph = h * 0.34;
    Rng r(o.seed);
    // At least three leaves, which also keeps n - 1 in the angle below from being zero.
    const int n = std::max(3, o.count);
    for (int i = 0; i < n; ++i) {
        // -pi/2 points up. The leaves fan out 1.2 radians to either side, each with a small random
        // lean. The length is drawn next, and the order of these two random calls fixes the look
        // for a given seed.
        const double a =
            -kPi / 2 + (static_cast<double>(i) / (n - 1) - 0.5) * 2.4 + r.Range(-0.1, 0.1);
        const double len = (h - ph) * r.Range(0.75, 1.0);
        const double ex = std::cos(a) * len * 0.8, ey = -ph + std::sin(a) * len;
        // Unit vector at right angles to the leaf's angle. The curves run out on one side of the
        // axis and back on the other, with control points 0.11w off it, so tip and foot are
        // pointed.
        const double nx = -std::sin(a), ny = std::cos(a);
        const double lw = w * 0.11;
        cairo_t* cr = p.Cr();
        cairo_new_path(cr);
        cairo_move_to(cr, 0, -ph);
        cairo_curve_to(cr, ex * 0.3 + nx * lw, -ph + (ey + ph) * 0.3 + ny * lw, ex * 0.8 + nx * lw,
                       -ph + (ey + ph) * 0.8 + ny * lw, ex, ey);
        cairo_curve_to(cr, ex * 0.8 - nx * lw, -ph + (ey + ph) * 0.8 - ny * lw, ex * 0.3 - nx * lw,
                       -ph + (ey + ph) * 0.3 - ny * lw, 0, -ph);
        cairo_close_path(cr);
        const Color leaf = o.c1.Mix(o.c1.Tint(0.3), (i % 3) * 0.35);
        p.Fill(leaf, 0.15);
        p.Outline(leaf, 2);
        p.Line(0, -ph, ex * 0.85, -ph + (ey + ph) * 0.85, leaf.Shade(0.25).WithAlpha(0.6), 1.4);
    }
    // The pot comes after the leaves to hide the point they all grow from; the rim then covers the
    // pot's top edge.
    p.Poly({{-w * 0.3, -ph}, {w * 0.3, -ph}, {w * 0.22, 0}, {-w * 0.22, 0}});
    p.Fill(o.c2);
    if (o.style == 1)
        p.Stripes(o.c3.WithAlpha(0.5), 12, 4, 0);
    if (o.style == 2)
        p.Dots(o.c3.WithAlpha(0.6), 10, 2.2);
    p.Outline(o.c2);
    p.RoundRect(-w * 0.34, -ph - 4, w * 0.68, 12, 4);
    p.Shape(o.c3, 2);
}

// Row of standing books: count books, colours cycle c1, c2, c3 with seeded sizes.
void BookRow(Painter& p, const SceneObject& o, const SceneStyle&) {
    const double w = o.w, h = o.h;
    Rng r(o.seed);
    const Color cols[3] = {o.c1, o.c2, o.c3};
    // The floor of 1 avoids a division by zero; with count 0 the loop then draws nothing.
    const double bw = w / std::max(1, o.count);
    double x = -w / 2;
    for (int i = 0; i < o.count; ++i) {
        // Each book takes three random numbers in a fixed order: height, thickness, tint. Adding
        // or moving a draw changes the books after it.
        const double bh = h * r.Range(0.72, 1.0);
        const double thick = bw * r.Range(0.78, 0.98);
        // An odd seed starts the colour cycle at c2, an even one at c1.
        const Color c =
            cols[(i + (o.seed & 1)) % 3].Mix(Color::Rgb8(255, 245, 230), r.Range(0, 0.2));
        p.RoundRect(x, -bh, thick, bh, 3);
        p.Fill(c, 0.18);
        p.Outline(c, 2);
        p.RoundRect(x + 2, -bh + bh * 0.16, thick - 4, 4, 1);
        p.Flat(c.Tint(0.55));
        cairo_new_path(p.Cr());
        p.RoundRect(x + 2, -bh * 0.2, thick - 4, 4, 1);
        p.Flat(c.Tint(0.55));
        cairo_new_path(p.Cr());
        // Moves on by the book's own thickness, not by the slot bw, so gaps stay at 1 pixel and
        // slack collects at the right. For w = 200 and five books, the thickness lies between 31.2
        // and 39.2.
        x += thick + 1;
    }
}

// Stack of books lying flat; count books.
void BookStack(Painter& p, const SceneObject& o, const SceneStyle&) {
    const double w = o.w, h = o.h;
    Rng r(o.seed);
    const Color cols[3] = {o.c1, o.c2, o.c3};
    const int n = std::max(1, o.count);
    // Thickness is capped at 18, so five books in a box 100 high make a pile of 90. As y starts at
    // the ground and works up, the spare room is at the top.
    const double bh = std::min(h / n, 18.0);
    double y = 0;
    for (int i = 0; i < n; ++i) {
        const double bw = w * r.Range(0.78, 1.0);
        const double dx = r.Range(-w * 0.08, w * 0.08);
        const Color c = cols[i % 3];
        p.RoundRect(-bw / 2 + dx, y - bh, bw, bh, 3);
        p.Fill(c, 0.15);
        p.Outline(c, 2);
        // Pale strip for the page edges, placed from the book's right end and so shifted by dx
        // with it.
        p.RoundRect(bw / 2 + dx - 8, y - bh + 3, 5, bh - 6, 1);
        p.Flat(Color::Rgb8(250, 244, 228));
        cairo_new_path(p.Cr());
        y -= bh;
    }
}

// Picture frame: c1 frame, c2/c3 picture; style 0 landscape, 1 circles, 2 flower, 3 stripes.
void Frame(Painter& p, const SceneObject& o, const SceneStyle&) {
    const double w = o.w, h = o.h;
    cairo_t* cr = p.Cr();
    p.RoundRect(-w / 2, -h, w, h, 6);
    p.Fill(o.c1, 0.25);
    p.Outline(o.c1, 2.5);
    // Border width with a floor of 8: a frame 60 wide gets 8, one 120 wide gets 12. The opening
    // loses m on each side, so the box must be larger than 2m both ways.
    const double m = std::max(8.0, w * 0.1);
    p.RoundRect(-w / 2 + m, -h + m, w - 2 * m, h - 2 * m, 3);
    p.Flat(Color::Rgb8(250, 244, 232));
    cairo_save(cr);
    // Clips to the opening, using the path that Flat has just filled, so that the pictures below
    // may run past its edge. The save before it lets the restore after the switch lift the clip
    // again.
    cairo_clip_preserve(cr);
    const double ix = -w / 2 + m, iy = -h + m, iw = w - 2 * m, ih = h - 2 * m;
    switch (o.style) {
        case 0:
            p.RoundRect(ix, iy, iw, ih, 0);
            p.VGradient(o.c2.Tint(0.6), o.c2.Tint(0.3));
            p.Circle(ix + iw * 0.72, iy + ih * 0.3, ih * 0.13);
            p.Flat(Color::Rgb8(250, 210, 110));
            cairo_new_path(cr);
            cairo_move_to(cr, ix, iy + ih);
            cairo_curve_to(cr, ix + iw * 0.3, iy + ih * 0.35, ix + iw * 0.6, iy + ih * 0.8, ix + iw,
                           iy + ih * 0.5);
            cairo_line_to(cr, ix + iw, iy + ih);
            cairo_close_path(cr);
            p.Flat(o.c3);
            break;
        case 1:
            p.Circle(ix + iw * 0.4, iy + ih * 0.45, ih * 0.3);
            p.Flat(o.c2);
            p.Circle(ix + iw * 0.62, iy + ih * 0.6, ih * 0.22);
            p.Flat(o.c3.WithAlpha(0.85));
            break;
        case 2:
            p.Line(ix + iw / 2, iy + ih, ix + iw / 2, iy + ih * 0.45, Color::Rgb8(90, 140, 80), 3);
            // Six petals 60 degrees apart. Their distance and size hang on ih alone, so the flower
            // stays round in a wide frame.
            for (int k = 0; k < 6; ++k) {
                const double a = k * kPi / 3;
                p.Circle(ix + iw / 2 + std::cos(a) * ih * 0.14,
                         iy + ih * 0.4 + std::sin(a) * ih * 0.14, ih * 0.11);
                p.Flat(o.c2);
            }
            p.Circle(ix + iw / 2, iy + ih * 0.4, ih * 0.09);
            p.Flat(o.c3);
            break;
        // Catches style 3 and any other value, so an unexpected style still gets a picture.
        default:
            p.RoundRect(ix, iy, iw, ih, 0);
            p.Flat(o.c3.Tint(0.5));
            p.Stripes(o.c2, 18, 7, 30);
            break;
    }
    cairo_restore(cr);
    cairo_new_path(cr);
    // The opening is traced again because restore lifts the clip but doesn't bring back the path.
    // Outside the clip the line keeps its full width; the fill of alpha 0 adds nothing visible.
    p.RoundRect(-w / 2 + m, -h + m, w - 2 * m, h - 2 * m, 3);
    p.Flat(Color{0, 0, 0, 0});
    p.Outline(o.c1.Shade(0.2), 2);
}

// Wall clock: rim c1, face c3, hands at an hour given by `variant`-like count.
void Clock(Painter& p, const SceneObject& o, const SceneStyle&) {
    // The clock is a circle fitted to the shorter side and centred in the box, so it doesn't rest
    // on y = 0 when the box is taller than wide.
    const double r = std::min(o.w, o.h) / 2;
    const double cy = -o.h / 2;
    p.Circle(0, cy, r);
    p.Shape(o.c1, 3, 0.25);
    p.Circle(0, cy, r * 0.8);
    p.Fill(o.c3, 0.1);
    p.Outline(o.c3, 2);
    for (int i = 0; i < 12; ++i) {
        const double a = i * kPi / 6;
        // The four marks at multiples of 3 are longer: they start at 0.6r rather than 0.68r, and
        // are thicker too.
        const double r0 = i % 3 ? r * 0.68 : r * 0.6;
        p.Line(std::cos(a) * r0, cy + std::sin(a) * r0, std::cos(a) * r * 0.74,
               cy + std::sin(a) * r * 0.74, o.c1.Shade(0.4), i % 3 ? 1.5 : 2.5);
    }
    // Subtracting pi/2 turns zero to the top. One count sets both hands: 3 gives an hour angle of
    // 0, pointing right at three, and 21 % 12 = 9 for the minute hand, pointing left. Counts 12
    // apart look the same.
    const double hour = (o.count % 12) * kPi / 6 - kPi / 2;
    const double minute = ((o.count * 7) % 12) * kPi / 6 - kPi / 2;
    p.Line(0, cy, std::cos(hour) * r * 0.4, cy + std::sin(hour) * r * 0.4, o.c2, 4);
    p.Line(0, cy, std::cos(minute) * r * 0.62, cy + std::sin(minute) * r * 0.62, o.c2, 2.6);
    p.Circle(0, cy, 3.5);
    p.Flat(o.c2);
    cairo_new_path(p.Cr());
}

// Table lamp: shade c1, base c2; style 1 = lit (warm glow).
void Lamp(Painter& p, const SceneObject& o, const SceneStyle&) {
    const double w = o.w, h = o.h;
    cairo_t* cr = p.Cr();
    // The glow goes down first so that it lies behind the lamp. Its gradient fades to alpha 0 at
    // the radius of the filled circle, 0.55w, so no edge shows.
    if (o.style == 1) {
        PatternPtr g(cairo_pattern_create_radial(0, -h * 0.6, 0, 0, -h * 0.6, w * 0.55));
        cairo_pattern_add_color_stop_rgba(g.get(), 0, 1, 0.92, 0.6, 0.55);
        cairo_pattern_add_color_stop_rgba(g.get(), 1, 1, 0.92, 0.6, 0);
        // cairo_set_source takes its own reference, so g may be released at the end of the block.
        cairo_set_source(cr, g.get());
        cairo_new_path(cr);
        cairo_arc(cr, 0, -h * 0.6, w * 0.55, 0, 2 * kPi);
        cairo_fill(cr);
    }
    p.Ellipse(0, -6, w * 0.22, 6);
    p.Shape(o.c2.Shade(0.1), 2);
    cairo_new_path(cr);
    cairo_move_to(cr, -w * 0.08, -8);
    cairo_curve_to(cr, -w * 0.26, -h * 0.2, -w * 0.2, -h * 0.42, -w * 0.06, -h * 0.5);
    cairo_line_to(cr, w * 0.06, -h * 0.5);
    cairo_curve_to(cr, w * 0.2, -h * 0.42, w * 0.26, -h * 0.2, w * 0.08, -8);
    cairo_close_path(cr);
    p.Fill(o.c2);
    p.Gloss(0.2);
    p.Outline(o.c2);
    // The shade's lower edge and the stem's top both lie at -0.5h; moving one without the other
    // opens a gap or an overlap.
    p.Poly({{-w * 0.22, -h}, {w * 0.22, -h}, {w * 0.45, -h * 0.5}, {-w * 0.45, -h * 0.5}});
    p.Fill(o.c1, 0.2);
    if (o.style == 2)
        p.Stripes(o.c3.WithAlpha(0.5), 12, 5, 0);
    p.Outline(o.c1);
}

// Standing floor lamp: tall pole, shade c1, metal c2.
void FloorLamp(Painter& p, const SceneObject& o, const SceneStyle&) {
    const double w = o.w, h = o.h;
    p.Ellipse(0, -6, w * 0.3, 7);
    p.Shape(o.c2, 2);
    // The pole's top is at -0.78h and the shade's lower edge at -0.74h, so for h = 200 the shade
    // hides 8 pixels of pole.
    p.RoundRect(-3, -h * 0.78, 6, h * 0.78 - 6, 3);
    p.Shape(o.c2, 2);
    p.Poly({{-w * 0.25, -h}, {w * 0.25, -h}, {w * 0.5, -h * 0.74}, {-w * 0.5, -h * 0.74}});
    p.Fill(o.c1, 0.2);
    p.Outline(o.c1);
}

// Cushion: c1 with pattern c2 (style), piping c3.
void Cushion(Painter& p, const SceneObject& o, const SceneStyle&) {
    const double w = o.w, h = o.h;
    cairo_t* cr = p.Cr();
    cairo_new_path(cr);
    // Starts at the upper left corner and goes round clockwise. The control points lie further in
    // than the corners, which pulls the four sides inward and leaves the corners sticking out.
    cairo_move_to(cr, -w / 2 + 6, -h + 4);
    cairo_curve_to(cr, -w * 0.2, -h + 12, w * 0.2, -h + 12, w / 2 - 6, -h + 4);
    cairo_curve_to(cr, w / 2 - 14, -h * 0.6, w / 2 - 14, -h * 0.4, w / 2 - 6, -4);
    cairo_curve_to(cr, w * 0.2, -10, -w * 0.2, -10, -w / 2 + 6, -4);
    cairo_curve_to(cr, -w / 2 + 14, -h * 0.4, -w / 2 + 14, -h * 0.6, -w / 2 + 6, -h + 4);
    cairo_close_path(cr);
    p.Fill(o.c1, 0.2);
    Pattern(p, o, w / 70);
    p.Outline(o.c1, 2.5);
    p.Circle(0, -h / 2, 3);
    p.Flat(o.c1.Shade(0.3));
    cairo_new_path(cr);
}

// Sitting cat: body c1, belly/muzzle c2, eyes c3; faces left (flip for right).
void Cat(Painter& p, const SceneObject& o, const SceneStyle&) {
    const double w = o.w, h = o.h;
    cairo_t* cr = p.Cr();
    // Tail curling round on the right.
    cairo_new_path(cr);
    cairo_move_to(cr, w * 0.2, -6);
    cairo_curve_to(cr, w * 0.55, -4, w * 0.55, -h * 0.35, w * 0.38, -h * 0.45);
    Src(cr, o.c1.Outline());
    cairo_set_line_width(cr, w * 0.14 + 3);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    // The tail is one path stroked twice: preserve keeps it for the second, narrower stroke. The
    // first is 3 wider, which leaves 1.5 of outline on each side.
    cairo_stroke_preserve(cr);
    Src(cr, o.c1);
    cairo_set_line_width(cr, w * 0.14);
    cairo_stroke(cr);
    // Body.
    cairo_new_path(cr);
    cairo_move_to(cr, -w * 0.3, 0);
    cairo_curve_to(cr, -w * 0.4, -h * 0.25, -w * 0.3, -h * 0.55, -w * 0.1, -h * 0.6);
    cairo_line_to(cr, w * 0.12, -h * 0.58);
    cairo_curve_to(cr, w * 0.32, -h * 0.5, w * 0.4, -h * 0.2, w * 0.3, 0);
    cairo_close_path(cr);
    p.Fill(o.c1, 0.2);
    if (o.style == 1)
        p.Stripes(o.c1.Shade(0.25).WithAlpha(0.6), 12, 4, 80);
    p.Outline(o.c1);
    p.Ellipse(-w * 0.02, -h * 0.25, w * 0.13, h * 0.2);
    p.Flat(o.c2);
    cairo_new_path(cr);
    // Head with ears.
    const double hx = -w * 0.08, hy = -h * 0.7, hr = w * 0.24;
    // Ears come before the head, whose ellipse then hides their lower corners.
    p.Poly({{hx - hr * 0.9, hy - hr * 0.2},
            {hx - hr * 0.75, hy - hr * 1.25},
            {hx - hr * 0.2, hy - hr * 0.7}});
    p.Shape(o.c1, 2.5);
    p.Poly({{hx + hr * 0.9, hy - hr * 0.2},
            {hx + hr * 0.75, hy - hr * 1.25},
            {hx + hr * 0.2, hy - hr * 0.7}});
    p.Shape(o.c1, 2.5);
    p.Ellipse(hx, hy, hr, hr * 0.85);
    p.Fill(o.c1, 0.22);
    p.Outline(o.c1);
    p.Ellipse(hx - hr * 0.15, hy + hr * 0.38, hr * 0.42, hr * 0.3);
    p.Flat(o.c2);
    cairo_new_path(cr);
    // The eyes sit at -0.42 and 0.22 of the head radius, not evenly about its centre. Together
    // with the muzzle, also set off to the left, this turns the face that way.
    for (double ex : {-0.42, 0.22}) {
        p.Ellipse(hx + hr * ex, hy - hr * 0.08, hr * 0.14, hr * 0.2);
        p.Flat(o.c3);
        p.Circle(hx + hr * ex + 1.5, hy - hr * 0.14, hr * 0.05);
        p.Flat(Color{1, 1, 1, 0.9});
    }
    p.Poly({{hx - hr * 0.24, hy + hr * 0.22},
            {hx - hr * 0.04, hy + hr * 0.22},
            {hx - hr * 0.14, hy + hr * 0.34}});
    p.Flat(Color::Rgb8(226, 120, 130));
    cairo_new_path(cr);
    // Front paws.
    for (double px : {-w * 0.18, w * 0.08}) {
        p.Ellipse(px, -4, w * 0.09, 5);
        p.Shape(o.c2, 2);
    }
}

// Sitting dog: body c1, ears/patch c2, collar c3; faces left.
void Dog(Painter& p, const SceneObject& o, const SceneStyle&) {
    const double w = o.w, h = o.h;
    cairo_t* cr = p.Cr();
    // The tail is a thick line over one 3 wider, so 1.5 of outline shows on each side. The body
    // drawn next covers its root.
    p.Line(w * 0.3, -h * 0.15, w * 0.48, -h * 0.4, o.c1.Outline(), w * 0.1 + 3);
    p.Line(w * 0.3, -h * 0.15, w * 0.48, -h * 0.4, o.c1, w * 0.1);
    cairo_new_path(cr);
    cairo_move_to(cr, -w * 0.3, 0);
    cairo_curve_to(cr, -w * 0.32, -h * 0.35, -w * 0.2, -h * 0.55, 0, -h * 0.55);
    cairo_curve_to(cr, w * 0.25, -h * 0.5, w * 0.42, -h * 0.2, w * 0.34, 0);
    cairo_close_path(cr);
    p.Shape(o.c1, 2.5, 0.2);
    const double hx = -w * 0.14, hy = -h * 0.7, hr = w * 0.22;
    // The order builds the profile: snout, head over its back part, then the single ear over the
    // head. Nose and eye both lie left of the head's centre hx.
    p.Ellipse(hx - hr * 0.7, hy + hr * 0.6, hr * 0.7, hr * 0.32);  // snout
    p.Shape(o.c1.Tint(0.15), 2.5);
    p.Ellipse(hx, hy, hr, hr * 0.9);
    p.Shape(o.c1, 2.5, 0.22);
    p.Ellipse(hx + hr * 0.75, hy + hr * 0.3, hr * 0.32, hr * 0.7);  // ear
    p.Shape(o.c2, 2.5);
    p.Circle(hx - hr * 1.3, hy + hr * 0.45, hr * 0.16);
    p.Flat(Color::Rgb8(50, 36, 40));
    cairo_new_path(cr);
    p.Circle(hx - hr * 0.3, hy - hr * 0.15, hr * 0.13);
    p.Flat(Color::Rgb8(50, 36, 40));
    cairo_new_path(cr);
    p.RoundRect(-w * 0.2, -h * 0.52, w * 0.34, 8, 4);
    p.Shape(o.c3, 2);
    for (double px : {-w * 0.2, w * 0.06}) {
        p.Ellipse(px, -4, w * 0.1, 5);
        p.Shape(o.c1.Tint(0.1), 2);
    }
}

// Ball with two-colour segments.
void Ball(Painter& p, const SceneObject& o, const SceneStyle&) {
    const double r = std::min(o.w, o.h) / 2;
    cairo_t* cr = p.Cr();
    // Centred at -r, so the ball rests on the ground whatever the height of the box.
    p.Circle(0, -r, r);
    p.Fill(o.c1, 0.2);
    cairo_save(cr);
    cairo_clip_preserve(cr);
    // Three wedges of 60 degrees, 120 apart, leave three gaps in which the base colour c1 shows.
    // Their radius is r + 2 so that the clip, not the wedge's own arc, forms the edge.
    for (int i = 0; i < 3; ++i) {
        const double a = i * 2 * kPi / 3;
        cairo_new_path(cr);
        cairo_move_to(cr, 0, -r);
        cairo_arc(cr, 0, -r, r + 2, a, a + kPi / 3);
        cairo_close_path(cr);
        Src(cr, i == 1 ? o.c3 : o.c2);
        cairo_fill(cr);
    }
    cairo_restore(cr);
    // The wedges have replaced the path and restore doesn't bring it back, so the circle is set
    // again for gloss and outline.
    p.Circle(0, -r, r);
    p.Gloss(0.3);
    p.Outline(o.c1);
    p.Circle(0, -r, r * 0.18);
    p.Shape(Color::Rgb8(250, 248, 240), 1.5);
}

// Teddy bear: fur c1, muzzle c2, bow c3.
void Teddy(Painter& p, const SceneObject& o, const SceneStyle&) {
    const double w = o.w, h = o.h;
    cairo_t* cr = p.Cr();
    // Paired parts are mirrored by sx. Legs and arms go before the torso, and further down the
    // ears go before the head, so that the larger shape covers the joints.
    for (double sx : {-1.0, 1.0}) {
        p.Ellipse(sx * w * 0.26, -h * 0.1, w * 0.16, h * 0.1);
        p.Shape(o.c1, 2.5);
        p.Ellipse(sx * w * 0.36, -h * 0.38, w * 0.12, h * 0.15);
        p.Shape(o.c1, 2.5);
    }
    p.Ellipse(0, -h * 0.3, w * 0.32, h * 0.28);
    p.Shape(o.c1, 2.5, 0.2);
    p.Ellipse(0, -h * 0.26, w * 0.18, h * 0.16);
    p.Flat(o.c2);
    cairo_new_path(cr);
    for (double sx : {-1.0, 1.0}) {
        p.Circle(sx * w * 0.22, -h * 0.9, w * 0.12);
        p.Shape(o.c1, 2.5);
        p.Circle(sx * w * 0.22, -h * 0.9, w * 0.06);
        p.Flat(o.c2);
        cairo_new_path(cr);
    }
    p.Circle(0, -h * 0.72, w * 0.27);
    p.Shape(o.c1, 2.5, 0.22);
    p.Ellipse(0, -h * 0.64, w * 0.12, h * 0.07);
    p.Flat(o.c2);
    cairo_new_path(cr);
    p.Circle(0, -h * 0.67, 3.2);
    p.Flat(Color::Rgb8(60, 40, 40));
    for (double sx : {-1.0, 1.0}) {
        p.Circle(sx * w * 0.1, -h * 0.76, 2.8);
        p.Flat(Color::Rgb8(60, 40, 40));
    }
    cairo_new_path(cr);
    // The halves of the bow meet in a point at -0.52h. They follow head and torso to lie in front
    // of both.
    p.Poly({{0, -h * 0.52}, {-w * 0.16, -h * 0.58}, {-w * 0.16, -h * 0.45}});
    p.Shape(o.c3, 2);
    p.Poly({{0, -h * 0.52}, {w * 0.16, -h * 0.58}, {w * 0.16, -h * 0.45}});
    p.Shape(o.c3, 2);
}

// Glass jar with contents c1 and lid c2; style 1 = label c3.
void Jar(Painter& p, const SceneObject& o, const SceneStyle&) {
    const double w = o.w, h = o.h;
    cairo_t* cr = p.Cr();
    p.RoundRect(-w / 2, -h * 0.86, w, h * 0.86, 10);
    p.Flat(Color{0.85, 0.93, 0.95, 0.55});
    cairo_save(cr);
    cairo_clip_preserve(cr);
    // The contents are a rectangle with square corners, cut to the jar's rounded base by the clip.
    // In a jar 100 high the glass takes 86 and the filling 60.
    p.RoundRect(-w / 2, -h * 0.6, w, h * 0.6, 0);
    p.Fill(o.c1, 0.15);
    if (o.style == 2)
        p.Dots(o.c1.Shade(0.3), 10, 3);
    cairo_restore(cr);
    p.RoundRect(-w / 2, -h * 0.86, w, h * 0.86, 10);
    p.Gloss(0.35);
    p.Outline(Color::Rgb8(150, 170, 180), 2.5);
    if (o.style == 1) {
        p.RoundRect(-w * 0.36, -h * 0.5, w * 0.72, h * 0.26, 3);
        p.Shape(o.c3, 2);
    }
    // The lid is 2 wider than the glass on each side and laps 0.02h over its top, which hides the
    // upper rim.
    p.RoundRect(-w / 2 - 2, -h, w + 4, h * 0.16, 4);
    p.Shape(o.c2, 2.5);
}

// Bottle: glass c1, label c2, cap c3.
void Bottle(Painter& p, const SceneObject& o, const SceneStyle&) {
    const double w = o.w, h = o.h;
    cairo_t* cr = p.Cr();
    cairo_new_path(cr);
    // The outline runs clockwise from the neck, 0.16w either side down to -0.72h, then out over
    // the shoulders to 0.5w. The sides are upright from -0.45h to 6 above the ground; the label,
    // at -0.4h to -0.16h, has to stay in that stretch to fit flush.
    cairo_move_to(cr, -w * 0.16, -h);
    cairo_line_to(cr, w * 0.16, -h);
    cairo_line_to(cr, w * 0.16, -h * 0.72);
    cairo_curve_to(cr, w * 0.5, -h * 0.62, w * 0.5, -h * 0.55, w * 0.5, -h * 0.45);
    cairo_line_to(cr, w * 0.5, -6);
    cairo_curve_to(cr, w * 0.5, 0, w * 0.45, 0, w * 0.4, 0);
    cairo_line_to(cr, -w * 0.4, 0);
    cairo_curve_to(cr, -w * 0.45, 0, -w * 0.5, 0, -w * 0.5, -6);
    cairo_line_to(cr, -w * 0.5, -h * 0.45);
    cairo_curve_to(cr, -w * 0.5, -h * 0.55, -w * 0.5, -h * 0.62, -w * 0.16, -h * 0.72);
    cairo_close_path(cr);
    p.Fill(o.c1, 0.25);
    p.Gloss(0.3);
    p.Outline(o.c1);
    p.RoundRect(-w * 0.5, -h * 0.4, w, h * 0.24, 2);
    p.Shape(o.c2, 2);
    p.RoundRect(-w * 0.2, -h - 6, w * 0.4, 10, 3);
    p.Shape(o.c3, 2);
}

// Places the fruit by its base line y = by rather than by its centre, so different kinds can stand
// in one row. r is a size, not a bound: an apple's stalk reaches 2.1r above by and a pear's 2.6r.
// A type other than 0, 1 or 2 gives a lemon.
void FruitShape(Painter& p, int type, double cx, double by, double r, const Color& c) {
    cairo_t* cr = p.Cr();
    if (type == 0) {  // apple
        cairo_new_path(cr);
        cairo_move_to(cr, cx, by - r * 1.65);
        cairo_curve_to(cr, cx + r * 1.3, by - r * 2.1, cx + r * 1.3, by, cx, by - r * 0.1);
        cairo_curve_to(cr, cx - r * 1.3, by, cx - r * 1.3, by - r * 2.1, cx, by - r * 1.65);
        cairo_close_path(cr);
        p.Fill(c, 0.25);
        p.Gloss(0.3);
        p.Outline(c, 2);
        p.Line(cx, by - r * 1.65, cx + r * 0.2, by - r * 2.1, Color::Rgb8(100, 70, 40), 2.2);
        p.Ellipse(cx + r * 0.5, by - r * 2.0, r * 0.35, r * 0.16);
        p.Shape(Color::Rgb8(110, 170, 80), 1.5);
    } else if (type == 1) {  // orange
        p.Circle(cx, by - r, r);
        p.Fill(c, 0.25);
        p.Dots(c.Shade(0.25).WithAlpha(0.25), r * 0.4, 0.8);
        p.Gloss(0.3);
        p.Outline(c, 2);
    } else if (type == 2) {  // pear
        cairo_new_path(cr);
        cairo_move_to(cr, cx, by - r * 2.2);
        cairo_curve_to(cr, cx + r * 0.7, by - r * 2.2, cx + r * 0.4, by - r * 1.3, cx + r * 1.0,
                       by - r * 0.7);
        cairo_curve_to(cr, cx + r * 1.3, by, cx - r * 1.3, by, cx - r * 1.0, by - r * 0.7);
        cairo_curve_to(cr, cx - r * 0.4, by - r * 1.3, cx - r * 0.7, by - r * 2.2, cx,
                       by - r * 2.2);
        cairo_close_path(cr);
        p.Fill(c, 0.25);
        p.Gloss(0.25);
        p.Outline(c, 2);
        p.Line(cx, by - r * 2.2, cx - r * 0.1, by - r * 2.6, Color::Rgb8(100, 70, 40), 2.2);
    } else {  // lemon
        p.Ellipse(cx, by - r * 0.8, r * 1.2, r * 0.8);
        p.Fill(c, 0.25);
        p.Gloss(0.3);
        p.Outline(c, 2);
    }
}

// A single fruit; style picks the fruit (0 apple, 1 orange, 2 pear, 3 lemon).
void Fruit(Painter& p, const SceneObject& o, const SceneStyle&) {
    FruitShape(p, o.style, 0, 0, std::min(o.w, o.h) * 0.45, o.c1);
}

// Bowl with a heap of fruit: bowl c1, fruit colours c2/c3; count = fruit.
void FruitBowl(Painter& p, const SceneObject& o, const SceneStyle&) {
    const double w = o.w, h = o.h;
    Rng r(o.seed);
    const int n = std::max(1, o.count);
    const double fr = w * 0.13;
    for (int i = 0; i < n; ++i) {
        // Rows hold 4, then 3, then whatever is left. inRow is the number in this fruit's row and
        // k its place there: with n = 6, i = 5 is in row 1 with inRow 2 and k 1.
        const int row = i < 4 ? 0 : (i < 7 ? 1 : 2);
        const int inRow = row == 0 ? std::min(n, 4) : (row == 1 ? std::min(n - 4, 3) : n - 7);
        const int k = row == 0 ? i : (row == 1 ? i - 4 : i - 7);
        const double span = w * (0.62 - row * 0.15);
        // A lone fruit is centred, which also avoids dividing by zero. For w = 100 and n = 6, row
        // 1 spans 47 and its two fruits stand at -23.5 and 23.5.
        const double cx = inRow == 1 ? 0 : -span / 2 + span * k / (inRow - 1);
        // Each row rises by 1.3 fruit radii, less than the height of a fruit, so upper rows
        // overlap the lower ones.
        const double by = -h * 0.42 - row * fr * 1.3;
        // As 7 leaves 1 on division by 3, the kind changes with each fruit: seed 0 gives apple,
        // orange, pear and round again. Type 3, the lemon, doesn't occur here.
        const int type = static_cast<int>((o.seed + i * 7) % 3);
        FruitShape(p, type, cx, by, fr, i % 2 ? o.c2 : o.c3);
    }
    cairo_t* cr = p.Cr();
    cairo_new_path(cr);
    // The bowl follows the fruit: its rim at -0.45h is above the bottom row's base at -0.42h, so
    // it hides where they rest.
    cairo_move_to(cr, -w / 2, -h * 0.45);
    cairo_line_to(cr, w / 2, -h * 0.45);
    cairo_curve_to(cr, w * 0.45, -h * 0.12, w * 0.25, -8, 0, -8);
    cairo_curve_to(cr, -w * 0.25, -8, -w * 0.45, -h * 0.12, -w / 2, -h * 0.45);
    cairo_close_path(cr);
    p.Fill(o.c1, 0.2);
    if (o.style == 1)
        p.Stripes(o.c1.Tint(0.4).WithAlpha(0.6), 14, 5, 0);
    p.Outline(o.c1);
    p.Ellipse(0, -6, w * 0.18, 6);
    p.Shape(o.c1.Shade(0.15), 2);
}

// Loaf of bread with scores.
void Bread(Painter& p, const SceneObject& o, const SceneStyle&) {
    const double w = o.w, h = o.h;
    // A corner radius of 0.48h, just under half the height, rounds the ends almost to semicircles.
    p.RoundRect(-w / 2, -h, w, h, h * 0.48);
    p.Fill(o.c1, 0.25);
    p.Outline(o.c1);
    for (int i = 0; i < 3; ++i) {
        const double x = -w * 0.25 + i * w * 0.25;
        p.Line(x - 6, -h * 0.8, x + 6, -h * 0.45, o.c1.Tint(0.45), 3.5);
    }
}

// Cooking pot with lid: c1 body, c2 handles/knob.
void Pot(Painter& p, const SceneObject& o, const SceneStyle&) {
    const double w = o.w, h = o.h;
    for (double sx : {-1.0, 1.0}) {
        // A rectangle is placed by its left edge, so the two sides need different starts, not a
        // mirrored one. At w = 100 the handles run from -50 to -38 and from 38 to 50, and the
        // body, -40 to 40, covers their inner ends.
        p.RoundRect(sx > 0 ? w * 0.38 : -w / 2, -h * 0.7, w * 0.12, 8, 4);
        p.Shape(o.c2, 2);
    }
    p.RoundRect(-w * 0.4, -h * 0.78, w * 0.8, h * 0.78, 8);
    p.Fill(o.c1, 0.2);
    if (o.style == 1)
        p.Dots(o.c3.WithAlpha(0.7), 12, 2.6);
    if (o.style == 2)
        p.Stripes(o.c3.WithAlpha(0.6), 14, 5, 0);
    p.Gloss(0.18);
    p.Outline(o.c1);
    // The lid is wider than the body and centred just above its top edge, which it hides; the knob
    // then overlaps the lid's upper rim.
    p.Ellipse(0, -h * 0.8, w * 0.44, h * 0.08);
    p.Shape(o.c1.Tint(0.1), 2.5);
    p.RoundRect(-w * 0.08, -h * 0.96, w * 0.16, h * 0.1, 4);
    p.Shape(o.c2, 2);
}

// Frying pan hanging by its handle (handle up): c1 pan, c2 handle.
void Pan(Painter& p, const SceneObject& o, const SceneStyle&) {
    const double w = o.w, h = o.h;
    const double r = w / 2;
    // The handle runs from the top of the box to 6 pixels inside the disc, which is drawn later
    // and hides the overlap. With w = 80 and h = 150 it is 76 long. The box has to be taller than
    // wide, or there is next to no handle left.
    p.RoundRect(-5, -h, 10, h - 2 * r + 6, 4);
    p.Shape(o.c2, 2);
    p.Circle(0, -h + 7, 3);
    p.Flat(o.c2.Shade(0.5));
    p.Circle(0, -r, r);
    p.Shape(o.c1, 3, 0.2);
    p.Circle(0, -r, r * 0.78);
    p.Fill(o.c1.Shade(0.15), 0.1);
    p.Gloss(0.15);
    p.Outline(o.c1, 1.5);
}

// Kettle: c1 body, c2 handle.
void Kettle(Painter& p, const SceneObject& o, const SceneStyle&) {
    const double w = o.w, h = o.h;
    cairo_t* cr = p.Cr();
    // As y runs down, pi to 2pi is the upper half of the circle. Strokes of 9 and 5 leave an
    // outline of 2 on each side.
    p.Arc(0, -h * 0.62, w * 0.28, kPi, 2 * kPi, o.c2.Outline(), 9);
    p.Arc(0, -h * 0.62, w * 0.28, kPi, 2 * kPi, o.c2, 5);
    cairo_new_path(cr);
    // The spout comes before the body, which covers its root.
    cairo_move_to(cr, -w * 0.2, -h * 0.35);
    cairo_line_to(cr, -w * 0.5, -h * 0.6);
    cairo_line_to(cr, -w * 0.44, -h * 0.64);
    cairo_line_to(cr, -w * 0.2, -h * 0.5);
    cairo_close_path(cr);
    p.Shape(o.c1);
    cairo_new_path(cr);
    cairo_move_to(cr, -w * 0.24, -h * 0.58);
    cairo_line_to(cr, w * 0.24, -h * 0.58);
    cairo_curve_to(cr, w * 0.4, -h * 0.3, w * 0.42, 0, w * 0.3, 0);
    cairo_line_to(cr, -w * 0.3, 0);
    cairo_curve_to(cr, -w * 0.42, 0, -w * 0.4, -h * 0.3, -w * 0.24, -h * 0.58);
    cairo_close_path(cr);
    p.Fill(o.c1, 0.25);
    Pattern(p, o, w / 70);
    p.Gloss(0.25);
    p.Outline(o.c1);
    p.Circle(0, -h * 0.62, 4);
    p.Shape(o.c2, 1.5);
}

// Candle with flame: c1 wax, c2 holder.
void Candle(Painter& p, const SceneObject& o, const SceneStyle&) {
    const double w = o.w, h = o.h;
    cairo_t* cr = p.Cr();
    // The glow is drawn whatever the style. It is centred on the flame, fades to nothing at its
    // own radius of 0.8w, and so reaches 0.3w past each side of the box.
    PatternPtr g(cairo_pattern_create_radial(0, -h * 0.88, 0, 0, -h * 0.88, w * 0.8));
    cairo_pattern_add_color_stop_rgba(g.get(), 0, 1, 0.85, 0.4, 0.5);
    cairo_pattern_add_color_stop_rgba(g.get(), 1, 1, 0.85, 0.4, 0);
    cairo_new_path(cr);
    cairo_arc(cr, 0, -h * 0.88, w * 0.8, 0, 2 * kPi);
    cairo_set_source(cr, g.get());
    cairo_fill(cr);
    p.Ellipse(0, -5, w * 0.45, 5);
    p.Shape(o.c2, 2);
    p.RoundRect(-w * 0.18, -h * 0.75, w * 0.36, h * 0.75 - 6, 3);
    p.Shape(o.c1, 2);
    cairo_new_path(cr);
    // Both curves of the flame meet in the tip at -h, which makes it a drop; it gets a fill but no
    // outline.
    cairo_move_to(cr, 0, -h);
    cairo_curve_to(cr, w * 0.16, -h * 0.86, w * 0.1, -h * 0.78, 0, -h * 0.78);
    cairo_curve_to(cr, -w * 0.1, -h * 0.78, -w * 0.16, -h * 0.86, 0, -h);
    Src(cr, Color::Rgb8(255, 190, 70));
    cairo_fill(cr);
}

// Alarm clock with bells: c1 body, c3 face.
void AlarmClock(Painter& p, const SceneObject& o, const SceneStyle&) {
    const double w = o.w, h = o.h;
    const double r = w * 0.38;
    for (double sx : {-1.0, 1.0}) {
        p.Line(sx * r * 0.5, -8, sx * r * 0.8, 0, o.c1.Shade(0.3), 3);
        // The bells are the one part here that takes c2.
        p.Circle(sx * r * 0.75, -h + r * 0.35, r * 0.32);
        p.Shape(o.c2, 2);
    }
    p.Circle(0, -h * 0.45, r);
    p.Shape(o.c1, 3, 0.22);
    p.Circle(0, -h * 0.45, r * 0.75);
    p.Shape(o.c3, 2, 0.05);
    // The hands are fixed at three o'clock, the long one up and the short one to the right; unlike
    // in Clock, count has no effect.
    p.Line(0, -h * 0.45, 0, -h * 0.45 - r * 0.5, Color::Rgb8(60, 50, 60), 2.5);
    p.Line(0, -h * 0.45, r * 0.35, -h * 0.45, Color::Rgb8(60, 50, 60), 2.5);
}

// Toy blocks in a row/stack: count blocks with colours c1, c2, c3.
void Blocks(Painter& p, const SceneObject& o, const SceneStyle&) {
    const double w = o.w, h = o.h;
    const Color cols[3] = {o.c1, o.c2, o.c3};
    const int n = std::max(1, o.count);
    // (n + 2) / 3 is the number of rows, rounded up by integer division. The side s is the largest
    // that fits both ways: 5 blocks in a box of 90 by 80 make 2 rows, and s is min(30, 40) = 30.
    const double s = std::min(w / std::min(n, 3), h / ((n + 2) / 3));
    for (int i = 0; i < n; ++i) {
        const int row = i / 3, col = i % 3;
        const int inRow = std::min(3, n - row * 3);
        // Each row is centred on its own number of blocks, then set 0.1s further right than the
        // row below. With 5 blocks and s = 30, the upper two start at -27 and 3.
        const double x = -inRow * s / 2 + col * s + row * s * 0.1;
        const double y = -(row + 1) * s;
        p.RoundRect(x + 1, y + 1, s - 2, s - 2, 4);
        p.Shape(cols[i % 3], 2.5, 0.2);
        p.RoundRect(x + s * 0.25, y + s * 0.25, s * 0.5, s * 0.5, 3);
        p.Flat(Color{1, 1, 1, 0.35});
        cairo_new_path(p.Cr());
    }
}

// Pillow on a bed: c1 with style pattern c2.
void Pillow(Painter& p, const SceneObject& o, const SceneStyle& s) {
    // Shares the cushion's drawing, so a change there alters both objects; s is passed to meet the
    // signature, as Cushion doesn't read it.
    Cushion(p, o, s);
}

// Hanging tools (pegboard): style selects hammer 0, wrench 1, saw 2, screwdriver 3, scissors 4;
// c1 handle, c2 metal. Drawn hanging, top of the box is the hook.
void Tool(Painter& p, const SceneObject& o, const SceneStyle&) {
    const double w = o.w, h = o.h;
    cairo_t* cr = p.Cr();
    switch (o.style) {
        case 0:  // hammer, head at the top
            p.RoundRect(-w * 0.1, -h * 0.8, w * 0.2, h * 0.8, 5);
            p.Fill(o.c1, 0.2);
            p.Grain(o.c1.Shade(0.5), 2, 0.3);
            p.Outline(o.c1);
            p.RoundRect(-w / 2, -h, w, h * 0.22, 5);
            p.Shape(o.c2, 2.5, 0.3);
            break;
        case 1: {  // wrench
            p.RoundRect(-w * 0.12, -h * 0.8, w * 0.24, h * 0.7, 5);
            p.Shape(o.c2, 2.5, 0.3);
            p.Circle(0, -h * 0.85, w * 0.4);
            p.Shape(o.c2, 2.5, 0.3);
            p.RoundRect(-w * 0.16, -h * 1.02, w * 0.32, h * 0.2, 3);
            // CLEAR wipes pixels to transparent instead of painting, so the jaw is a real notch
            // and not a dark patch. It also wipes whatever else is already on that surface there.
            // The operator must go back to OVER, or the shapes that follow would erase too.
            cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
            cairo_fill(cr);
            cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
            p.Circle(0, -h * 0.1, w * 0.3);
            p.Shape(o.c2, 2.5, 0.3);
            p.Circle(0, -h * 0.1, w * 0.12);
            p.Flat(o.c2.Shade(0.5));
            cairo_new_path(cr);
            break;
        }
        case 2: {  // hand saw
            cairo_new_path(cr);
            cairo_move_to(cr, -w * 0.3, -h * 0.72);
            cairo_line_to(cr, w * 0.3, -h * 0.72);
            // Walks down the toothed edge. Odd points jut out by 0.12w, and the base line moves in
            // from 0.09w to 0 over the length, so the blade narrows: at w = 100 the x values begin
            // 9, 20.25, 7.5.
            for (int i = 0; i <= 12; ++i) {
                const double y = -h * 0.72 + h * 0.72 * i / 12;
                cairo_line_to(
                    cr, (i % 2 ? w * 0.12 : 0) + w * 0.3 * (1 - static_cast<double>(i) / 12) * 0.3,
                    y);
            }
            cairo_line_to(cr, -w * 0.3, -4);
            cairo_close_path(cr);
            p.Fill(o.c2, 0.3);
            p.Gloss(0.25);
            p.Outline(o.c2, 2);
            // The grip covers the square top of the blade, which ends 0.02h inside it.
            p.RoundRect(-w / 2, -h, w, h * 0.3, 10);
            p.Shape(o.c1, 2.5);
            p.RoundRect(-w * 0.25, -h * 0.92, w * 0.5, h * 0.12, 6);
            p.Flat(Color::Rgb8(60, 50, 50));
            cairo_new_path(cr);
            break;
        }
        case 3:  // screwdriver
            p.RoundRect(-w * 0.3, -h, w * 0.6, h * 0.42, 8);
            p.Fill(o.c1, 0.25);
            p.Stripes(o.c1.Shade(0.3).WithAlpha(0.5), 8, 2.5, 0);
            p.Outline(o.c1);
            // The shaft starts exactly at the grip's lower end, -0.58h, so the two lengths have to
            // be changed together.
            p.RoundRect(-w * 0.08, -h * 0.58, w * 0.16, h * 0.55, 2);
            p.Shape(o.c2, 2, 0.3);
            break;
        default: {  // scissors
            // Each pass draws one half: ring, hole and blade. A blade starts on its ring's side
            // and ends on the other, so the two cross, with the second on top. The hole is cut
            // with CLEAR as in the wrench.
            for (double sx : {-1.0, 1.0}) {
                p.Circle(sx * w * 0.24, -h * 0.8, w * 0.2);
                p.Shape(o.c1, 2.5);
                p.Circle(sx * w * 0.24, -h * 0.8, w * 0.1);
                cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
                cairo_fill(cr);
                cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
                p.Poly({{sx * w * 0.12, -h * 0.64},
                        {sx * w * 0.02, -h * 0.64},
                        {-sx * w * 0.1, 0},
                        {-sx * w * 0.02, 0}});
                p.Shape(o.c2, 2, 0.3);
            }
            break;
        }
    }
}

// Paint tin: c1 label/paint colour, c2 metal.
void PaintCan(Painter& p, const SceneObject& o, const SceneStyle&) {
    const double w = o.w, h = o.h;
    p.Arc(0, -h, w * 0.4, kPi, 2 * kPi, o.c2.Shade(0.4), 2.5);
    p.RoundRect(-w / 2, -h, w, h, 6);
    p.Fill(o.c2, 0.3);
    p.Outline(o.c2);
    p.RoundRect(-w / 2 + 2, -h * 0.7, w - 4, h * 0.45, 2);
    p.Fill(o.c1, 0.2);
    p.Outline(o.c1, 2);
    cairo_t* cr = p.Cr();
    cairo_new_path(cr);
    // A run of paint down the front: its lower edge alternates between 10 and 18 below the top,
    // and at w = 120 the points are 20 apart. The path then goes back along the top edge to close.
    cairo_move_to(cr, -w / 2, -h + 4);
    for (int i = 0; i <= 6; ++i) {
        const double x = -w / 2 + w * i / 6.0;
        cairo_line_to(cr, x, -h + 4 + (i % 2 ? 14 : 6));
    }
    cairo_line_to(cr, w / 2, -h);
    cairo_line_to(cr, -w / 2, -h);
    cairo_close_path(cr);
    p.Fill(o.c1, 0.2);
    p.Outline(o.c1, 2);
}

// Toolbox: c1 box, c2 handle and latches.
void Toolbox(Painter& p, const SceneObject& o, const SceneStyle&) {
    const double w = o.w, h = o.h;
    p.RoundRect(-w * 0.25, -h, w * 0.5, h * 0.3, 8);
    // The fill has alpha 0, so only the outline of width 5 shows and the handle stays open in the
    // middle. The box drawn next covers its lower 0.08h.
    p.Flat(Color{0, 0, 0, 0});
    p.Outline(o.c2, 5);
    p.RoundRect(-w / 2, -h * 0.78, w, h * 0.78, 6);
    p.Shape(o.c1, 3, 0.22);
    p.Line(-w / 2 + 3, -h * 0.55, w / 2 - 3, -h * 0.55, o.c1.Outline(), 2.5);
    for (double sx : {-0.3, 0.3}) {
        // The latches straddle the seam: in a toolbox 100 high they span -60 to -48, and the seam
        // is at -55.
        p.RoundRect(sx * w - 6, -h * 0.6, 12, 12, 2);
        p.Shape(o.c2, 2);
    }
}

// Birdhouse on a pole or hanging: c1 walls, c2 roof, hole dark.
void Birdhouse(Painter& p, const SceneObject& o, const SceneStyle&) {
    const double w = o.w;
    // count 2: on a post; the house takes the top of the box.
    const double h = o.count == 2 ? w * 1.25 : o.h;
    // Save and restore must enclose the translate below, or the next drawing on this context would
    // be shifted.
    cairo_save(p.Cr());
    if (o.count == 2) {
        // The post is in box coordinates and so comes before the translate. With w = 80 and a box
        // 200 high, h is 100: the post starts at -140, and the translate moves the base of the
        // house to -100, so 40 pixels of post are hidden behind it.
        p.RoundRect(-5, -o.h + h * 0.6, 10, o.h - h * 0.6, 3);
        p.Shape(Color::Rgb8(130, 96, 66), 2);
        cairo_translate(p.Cr(), 0, -o.h + h);
    }
    p.RoundRect(-w * 0.36, -h * 0.7, w * 0.72, h * 0.7, 5);
    p.Shape(o.c1, 2.5);
    p.Circle(0, -h * 0.42, w * 0.13);
    p.Flat(Color::Rgb8(50, 34, 30));
    p.Outline(o.c1, 2);
    p.RoundRect(-3, -h * 0.24, 6 + w * 0.14, 5, 2);
    p.Shape(o.c2, 1.5);
    // The roof's base at -0.64h is below the wall's top at -0.7h, and the overlap hides the wall's
    // upper edge.
    p.Poly({{0, -h}, {w / 2, -h * 0.64}, {-w / 2, -h * 0.64}});
    p.Shape(o.c2, 2.5, 0.25);
    cairo_restore(p.Cr());
}

// Globe on a stand: sea c1, land c2, stand c3.
void Globe(Painter& p, const SceneObject& o, const SceneStyle&) {
    const double w = o.w, h = o.h;
    const double r = w * 0.4;
    cairo_t* cr = p.Cr();
    p.Ellipse(0, -5, w * 0.3, 5);
    p.Shape(o.c3, 2);
    p.RoundRect(-3, -h * 0.3, 6, h * 0.3, 2);
    p.Shape(o.c3, 1.5);
    p.Circle(0, -h + r + 4, r);
    p.Fill(o.c1, 0.2);
    cairo_save(cr);
    cairo_clip_preserve(cr);
    p.Smooth({{-r * 0.6, -h + r * 0.7},
              {-r * 0.1, -h + r * 0.5},
              {0, -h + r * 1.1},
              {-r * 0.5, -h + r * 1.5}});
    p.Flat(o.c2);
    p.Smooth({{r * 0.3, -h + r * 1.2},
              {r * 0.9, -h + r * 1.0},
              {r * 0.7, -h + r * 1.7},
              {r * 0.25, -h + r * 1.6}});
    p.Flat(o.c2);
    cairo_restore(cr);
    // The land has taken over the path, so the sphere is set again before gloss and outline go
    // over it.
    p.Circle(0, -h + r + 4, r);
    p.Gloss(0.25);
    p.Outline(o.c1);
    // The bracket runs clockwise from just left of the bottom, round the left and the top, to just
    // above the right-hand side, 6 outside the sphere. Being lopsided, it looks different when
    // flipped.
    p.Arc(0, -h + r + 4, r + 6, kPi * 0.6, kPi * 1.9, o.c3, 3);
}

// Ceiling lamp on a cord from the top of the box: shade c1, cord dark.
void Pendant(Painter& p, const SceneObject& o, const SceneStyle& s) {
    const double w = o.w, h = o.h;
    cairo_t* cr = p.Cr();
    // The cord ends at -0.3h, where the shade begins; the two have to be moved together.
    p.Line(0, -h, 0, -h * 0.3, Color::Rgb8(70, 60, 70), 2.5);
    // In a night scene the lamp is lit whatever its style; no other object here reads the scene
    // style. The glow goes first, behind the shade, and is wider than the box: 0.7w from the
    // centre against 0.5w.
    if (s.night || o.style == 1) {
        PatternPtr g(cairo_pattern_create_radial(0, -h * 0.05, 0, 0, -h * 0.05, w * 0.7));
        cairo_pattern_add_color_stop_rgba(g.get(), 0, 1, 0.92, 0.6, 0.5);
        cairo_pattern_add_color_stop_rgba(g.get(), 1, 1, 0.92, 0.6, 0);
        cairo_new_path(cr);
        cairo_arc(cr, 0, -h * 0.05, w * 0.7, 0, 2 * kPi);
        cairo_set_source(cr, g.get());
        cairo_fill(cr);
    }
    cairo_new_path(cr);
    cairo_move_to(cr, -w * 0.12, -h * 0.3);
    cairo_line_to(cr, w * 0.12, -h * 0.3);
    cairo_curve_to(cr, w * 0.3, -h * 0.25, w * 0.5, -h * 0.15, w * 0.5, -h * 0.06);
    cairo_line_to(cr, -w * 0.5, -h * 0.06);
    cairo_curve_to(cr, -w * 0.5, -h * 0.15, -w * 0.3, -h * 0.25, -w * 0.12, -h * 0.3);
    cairo_close_path(cr);
    p.Fill(o.c1, 0.25);
    if (o.style == 2)
        p.Stripes(o.c2.WithAlpha(0.6), 14, 5, 0);
    p.Outline(o.c1);
    p.Ellipse(0, -h * 0.05, w * 0.16, h * 0.05);
    p.Flat(Color::Rgb8(255, 240, 190));
    cairo_new_path(cr);
}

// Radio with a dial: body c1, speaker c2.
void Radio(Painter& p, const SceneObject& o, const SceneStyle&) {
    const double w = o.w, h = o.h;
    p.Line(w * 0.2, -h * 0.75, w * 0.45, -h, Color::Rgb8(120, 120, 130), 2);
    p.RoundRect(-w / 2, -h * 0.75, w, h * 0.75, 10);
    p.Shape(o.c1, 2.5, 0.22);
    // The speaker is set off to the left, from -0.4w to 0.06w, leaving the right side for the two
    // dials, which take c3.
    p.RoundRect(-w * 0.4, -h * 0.62, w * 0.46, h * 0.5, 8);
    p.Fill(o.c2, 0.1);
    p.Stripes(o.c2.Shade(0.3).WithAlpha(0.5), 6, 2, 0);
    p.Outline(o.c2, 2);
    p.Circle(w * 0.26, -h * 0.5, h * 0.13);
    p.Shape(o.c3, 2);
    p.Circle(w * 0.26, -h * 0.2, h * 0.07);
    p.Shape(o.c3, 1.5);
}

}  // namespace

// Binds each name to its draw function and to what may be varied. styles has to keep step with the
// branches in that function: 5 for Tool, 2 for Cat. Fields left out keep their defaults, and C++20
// wants those given to follow the struct's declaration order.
void RegisterHomeObjects(ObjectLibrary& lib) {
    lib.Add("cup", {.draw = Cup, .flippable = true, .styles = 3});
    lib.Add("mug", {.draw = Mug, .flippable = true, .styles = 3});
    lib.Add("teapot", {.draw = Teapot, .flippable = true, .styles = 3});
    // Zero is a valid count: Vase then draws itself empty.
    lib.Add("vase", {.draw = Vase, .styles = 3, .minCount = 0, .maxCount = 5});
    // A minimum of 4 stays above the floor of 3 in Plant, so each step in count changes the number
    // of leaves. The part name matches the code there, which paints the pot in c2.
    lib.Add("plant", {.draw = Plant,
                      .styles = 3,
                      .minCount = 4,
                      .maxCount = 9,
                      .recolourSlot = 2,
                      .recolourPart = "pot"});
    lib.Add("book_row", {.draw = BookRow, .minCount = 2, .maxCount = 9, .tiltable = false});
    lib.Add("book_stack", {.draw = BookStack, .minCount = 1, .maxCount = 5});
    lib.Add("frame", {.draw = Frame, .styles = 4, .tiltable = true});
    lib.Add("clock", {.draw = Clock});
    // pad is given for the three objects whose glow passes the sides of the box: lamp here, candle
    // and pendant below.
    lib.Add("lamp", {.draw = Lamp, .styles = 3, .pad = 30});
    lib.Add("floor_lamp", {.draw = FloorLamp});
    // The cushion and the pillow have 4 styles where the cup has 3, to take in the diagonal
    // stripes that Pattern draws for style 3.
    lib.Add("cushion", {.draw = Cushion, .styles = 4, .tiltable = true});
    lib.Add("pillow", {.draw = Pillow, .styles = 4});
    lib.Add("cat", {.draw = Cat, .flippable = true, .styles = 2, .recolour = false});
    lib.Add("dog", {.draw = Dog, .flippable = true, .recolour = false});
    lib.Add("ball", {.draw = Ball});
    lib.Add("teddy", {.draw = Teddy, .tiltable = true});
    lib.Add("jar", {.draw = Jar, .styles = 3});
    lib.Add("bottle", {.draw = Bottle, .tiltable = true});
    lib.Add("fruit", {.draw = Fruit, .styles = 4});
    // Eight fruit fill the rows of FruitBowl as 4, 3 and 1.
    lib.Add("fruit_bowl", {.draw = FruitBowl, .styles = 2, .minCount = 2, .maxCount = 8});
    lib.Add("bread", {.draw = Bread});
    lib.Add("pot", {.draw = Pot, .styles = 3});
    lib.Add("pan", {.draw = Pan, .tiltable = true});
    lib.Add("kettle", {.draw = Kettle, .flippable = true, .styles = 3});
    lib.Add("candle", {.draw = Candle, .pad = 20});
    lib.Add("alarm_clock", {.draw = AlarmClock, .tiltable = true});
    lib.Add("blocks", {.draw = Blocks, .minCount = 1, .maxCount = 6});
    lib.Add("tool", {.draw = Tool, .styles = 5, .tiltable = true});
    lib.Add("paint_can", {.draw = PaintCan});
    lib.Add("toolbox", {.draw = Toolbox});
    lib.Add("birdhouse", {.draw = Birdhouse, .tiltable = true});
    lib.Add("pendant", {.draw = Pendant, .styles = 3, .pad = 40});
    lib.Add("radio", {.draw = Radio});
    lib.Add("globe", {.draw = Globe, .flippable = true});
}

}  // namespace scenegen

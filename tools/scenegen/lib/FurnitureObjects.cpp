// Big pieces of interior scenery: windows, shelves, tables, seats, beds,
// cabinets, kitchen units, the workbench. Drawn in the object frame:
// x in [-w/2, w/2], y in [-h, 0], anchor at the bottom centre.

#include <cmath>
#include <numbers>

#include "tools/scenegen/lib/CairoHandles.h"
#include "tools/scenegen/lib/ObjectLibrary.h"

namespace scenegen {
namespace {

constexpr double kPi = std::numbers::pi;

// Makes the colour cairo's current source, alpha included. It replaces whatever colour or gradient
// was set before, so call it right before the fill that needs it.
void Src(cairo_t* cr, const Color& c) {
    cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a);
}

// Window: frame c1, view of the sky (day c2 / night when style 1), sill c3.
void Window(Painter& p, const SceneObject& o, const SceneStyle&) {
    cairo_t* cr = p.Cr();
    const double w = o.w, h = o.h;
    // The frame stops at y = -10 and the sill, drawn last from -16 to 0, covers its lower edge.
    // The glass ends at -h + 12 + h - 34 = -22, which is also where the sky gradient ends, so a
    // change to one of these offsets has to be carried to the others.
    p.RoundRect(-w / 2, -h, w, h - 10, 8);
    p.Shape(o.c1, 3);
    p.RoundRect(-w / 2 + 12, -h + 12, w - 24, h - 34, 4);
    PatternPtr g(cairo_pattern_create_linear(0, -h, 0, -22));
    const Color top = o.style == 1 ? Color::Rgb8(28, 34, 74) : o.c2;
    const Color bot = o.style == 1 ? Color::Rgb8(74, 64, 120) : o.c2.Tint(0.55);
    cairo_pattern_add_color_stop_rgb(g.get(), 0, top.r, top.g, top.b);
    cairo_pattern_add_color_stop_rgb(g.get(), 1, bot.r, bot.g, bot.b);
    cairo_set_source(cr, g.get());
    // The preserving fill keeps the glass outline as the current path, which cairo_clip then uses
    // up. From there to cairo_restore all scenery is cut to the glass, so stars, hills and cloud
    // may run past its edges.
    cairo_fill_preserve(cr);
    cairo_save(cr);
    cairo_clip(cr);
    if (o.style == 1) {
        p.Circle(w * 0.18, -h * 0.72, 16);
        p.Flat(Color::Rgb8(250, 240, 200));
        // Each star takes two draws from the painter's generator, while the daytime branch takes a
        // single one for the cloud. Changing the number of stars shifts whatever is drawn from the
        // same generator afterwards.
        for (int i = 0; i < 12; ++i) {
            p.Circle(p.Random().Range(-w / 2, w / 2), p.Random().Range(-h, -h * 0.35), 1.4);
            p.Flat(Color{1, 1, 0.9, 0.8});
        }
    } else {
        // Far hills and a cloud through the glass.
        cairo_new_path(cr);
        // The hill shape is closed at y = 0, well below the glass bottom at -22. The clip trims
        // it, so no gap shows under the hills.
        cairo_move_to(cr, -w / 2, -40);
        cairo_curve_to(cr, -w * 0.2, -h * 0.45, w * 0.1, -h * 0.3, w / 2, -h * 0.42);
        cairo_line_to(cr, w / 2, 0);
        cairo_line_to(cr, -w / 2, 0);
        Src(cr, Color::Rgb8(150, 196, 140));
        cairo_fill(cr);
        // Three overlapping circles make the cloud, the middle one raised by 8 and with radius 17
        // instead of 12. With w = 200, cx lies between -50 and 40, so the cloud reaches at most 40
        // + 28 + 12 = 80 and stays inside the glass, which ends at 88.
        const double cx = p.Random().Range(-w * 0.25, w * 0.2), cy = -h * 0.72;
        for (int i = 0; i < 3; ++i) {
            p.Circle(cx + i * 14, cy - (i == 1 ? 8 : 0), 12 + (i == 1 ? 5 : 0));
            p.Flat(Color{1, 1, 1, 0.9});
        }
    }
    cairo_new_path(cr);
    cairo_rectangle(cr, -w / 2, -h, w * 0.3, h);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.12);
    cairo_fill(cr);
    // Restoring drops the clip; without it the crossbars would be cut to the glass and the sill
    // would vanish. The path was consumed by the clip, so the glass rectangle has to be built
    // again for its outline.
    cairo_restore(cr);
    p.RoundRect(-w / 2 + 12, -h + 12, w - 24, h - 34, 4);
    p.Outline(o.c1, 2.5);
    // Mullions.
    p.RoundRect(-3, -h + 12, 6, h - 34, 2);
    p.Shape(o.c1, 2);
    p.RoundRect(-w / 2 + 12, -h * 0.55 - 3, w - 24, 6, 2);
    p.Shape(o.c1, 2);
    // Sill.
    p.RoundRect(-w / 2 - 12, -16, w + 24, 16, 5);
    p.Shape(o.c3, 2.5, 0.25);
}

// One curtain panel hanging from the top, folds as vertical shading; flip for the right side.
void Curtain(Painter& p, const SceneObject& o, const SceneStyle&) {
    cairo_t* cr = p.Cr();
    const double w = o.w, h = o.h;
    cairo_new_path(cr);
    // The left edge is straight and the right one is drawn in to 0.35w at height 0.38h, then
    // widens to 0.45w at the hem. This lopsided shape is why a mirrored panel looks different and
    // suits the other side of a window.
    cairo_move_to(cr, -w / 2, -h);
    cairo_line_to(cr, w / 2, -h);
    cairo_curve_to(cr, w * 0.2, -h * 0.55, w * 0.1, -h * 0.45, w * 0.35, -h * 0.38);
    cairo_curve_to(cr, w * 0.15, -h * 0.2, w * 0.25, -h * 0.05, w * 0.45, 0);
    cairo_line_to(cr, -w / 2, 0);
    cairo_close_path(cr);
    p.Fill(o.c1, 0.12);
    for (int i = 1; i < 4; ++i) {
        const double x = -w / 2 + w * 0.22 * i;
        // Save and restore confine the clip to one fold, and the preserving clip keeps the curtain
        // path alive for the next fold and for the final outline. A plain cairo_clip here would
        // empty the path after the first pass.
        cairo_save(cr);
        cairo_clip_preserve(cr);
        // The gradient is 16 px wide and fully transparent at both ends. Cairo extends the end
        // colours of a linear gradient outwards by default, so cairo_paint darkens just this strip
        // and leaves the rest of the cloth as it was.
        PatternPtr g(cairo_pattern_create_linear(x - 8, 0, x + 8, 0));
        cairo_pattern_add_color_stop_rgba(g.get(), 0, 0, 0, 0, 0);
        cairo_pattern_add_color_stop_rgba(g.get(), 0.5, 0.1, 0, 0.1, 0.2);
        cairo_pattern_add_color_stop_rgba(g.get(), 1, 0, 0, 0, 0);
        cairo_set_source(cr, g.get());
        cairo_paint(cr);
        cairo_restore(cr);
    }
    if (o.style == 1)
        p.Stripes(o.c2.WithAlpha(0.5), 22, 7, 0);
    if (o.style == 2)
        p.Dots(o.c2.WithAlpha(0.6), 18, 3);
    p.Outline(o.c1, 2.5);
    // Tie-back band.
    p.RoundRect(w * 0.02, -h * 0.42, w * 0.42, 10, 5);
    p.Shape(o.c2, 2);
    // Rod.
    p.RoundRect(-w / 2 - 6, -h - 6, w + 12, 9, 4);
    // The rod starts 6 px above -h and sticks out 6 px on either side, so the drawn curtain is
    // larger than its nominal w by h box.
    p.Shape(o.c3, 2);
}

// Wall shelf plank with two brackets, c1 wood.
void Shelf(Painter& p, const SceneObject& o, const SceneStyle&) {
    const double w = o.w, h = o.h;
    // The bracket is a triangle with its upright on the inner side and its slope facing outwards;
    // the second one mirrors it. Both start at -h + 10 while the plank reaches -h + 14, so the
    // plank, drawn last, hides the joint. Brackets end at -h + 40 whatever h is.
    p.Poly({{-w * 0.35, -h + 10},
            {-w * 0.35 + 8, -h + 10},
            {-w * 0.35 + 8, -h + 40},
            {-w * 0.35 - 18, -h + 10}});
    p.Shape(o.c2, 2);
    p.Poly({{w * 0.35, -h + 10},
            {w * 0.35 - 8, -h + 10},
            {w * 0.35 - 8, -h + 40},
            {w * 0.35 + 18, -h + 10}});
    p.Shape(o.c2, 2);
    p.RoundRect(-w / 2, -h, w, 14, 4);
    p.Fill(o.c1, 0.2);
    p.Grain(o.c1.Shade(0.5), 2, 0.25);
    p.Outline(o.c1, 2.5);
}

// Table: top c1, legs; style 0 coffee table (low), 1 dining table with cloth c2.
void Table(Painter& p, const SceneObject& o, const SceneStyle&) {
    const double w = o.w, h = o.h;
    // The floor of 8 px keeps the legs of small tables visible: w = 150 would give 6 and is raised
    // to 8, while w = 400 gives 16.
    const double legW = std::max(8.0, w * 0.04);
    for (double lx : {-w / 2 + 14, w / 2 - 14 - legW}) {
        p.RoundRect(lx, -h + 14, legW, h - 14, 3);
        p.Shape(o.c1.Shade(0.1), 2);
    }
    // This single leg ends at -h + 14 + 0.8h - 14 = -0.2h, above the floor line, which makes it
    // read as standing further back than the front pair.
    p.RoundRect(-w / 2 + 30, -h + 14, legW * 0.8, h * 0.8 - 14, 3);
    p.Shape(o.c1.Shade(0.25), 2);
    if (o.style == 1) {
        cairo_t* cr = p.Cr();
        cairo_new_path(cr);
        cairo_move_to(cr, -w / 2 - 6, -h);
        cairo_line_to(cr, w / 2 + 6, -h);
        cairo_line_to(cr, w / 2 + 10, -h + 44);
        // The hem runs from right to left in eight steps, with odd points 6 px lower for a zigzag.
        // Step 0 repeats the corner just reached and step 8 lands on -w/2 - 10. The number of
        // steps must stay even for both corners to hang at the same height of 44.
        for (int i = 0; i <= 8; ++i) {
            const double x = w / 2 + 10 - (w + 20) * i / 8.0;
            cairo_line_to(cr, x, -h + (i % 2 ? 50 : 44));
        }
        cairo_close_path(cr);
        p.Fill(o.c2, 0.12);
        p.Stripes(o.c3.WithAlpha(0.35), 28, 8, 0);
        p.Outline(o.c2, 2.5);
    }
    // The table top comes after the cloth and covers its upper 16 px, so the cloth shows as a
    // hanging edge below the wood.
    p.RoundRect(-w / 2, -h, w, 16, 6);
    p.Fill(o.c1, 0.22);
    p.Grain(o.c1.Shade(0.5), 2, 0.2);
    p.Outline(o.c1, 2.5);
}

// Sofa: c1 upholstery, c2 legs; count = seat cushions.
void Sofa(Painter& p, const SceneObject& o, const SceneStyle&) {
    const double w = o.w, h = o.h;
    for (double lx : {-w / 2 + 20, w / 2 - 32}) {
        p.RoundRect(lx, -14, 12, 14, 3);
        p.Shape(o.c2, 2);
    }
    // Parts are painted from back to front: back, cushions, base, arms. Each later part hides the
    // edges of the earlier ones, so the order can't be changed freely.
    p.RoundRect(-w / 2 + 18, -h, w - 36, h * 0.62, 26);  // back
    p.Shape(o.c1.Shade(0.06), 3);
    // Counts below 2 are drawn as 2. With w = 300 and count 3 a cushion is 220 / 3 = 73.3 wide and
    // the row spans -110 to 110; the arms reach in to -104 and 104 and cover the outer 6 px at
    // both ends.
    const int n = std::max(2, o.count);
    const double sw = (w - 80) / n;
    for (int i = 0; i < n; ++i) {
        p.RoundRect(-w / 2 + 40 + i * sw, -h * 0.45, sw, h * 0.25, 12);
        p.Shape(o.c1.Tint(0.06), 2.5);
    }
    p.RoundRect(-w / 2 + 30, -h * 0.24, w - 60, h * 0.18, 10);  // base
    p.Shape(o.c1.Shade(0.12), 2.5);
    for (double ax : {-w / 2, w / 2 - 46}) {  // arms
        p.RoundRect(ax, -h * 0.6, 46, h * 0.58, 20);
        p.Shape(o.c1, 3);
    }
}

// Layers the parts from back to front as Sofa does, but with one fixed seat cushion, so count has
// no effect here. The style 1 stripes go on right after the back, before the cushion, base and
// arms are painted over it.
void Armchair(Painter& p, const SceneObject& o, const SceneStyle&) {
    const double w = o.w, h = o.h;
    for (double lx : {-w / 2 + 14, w / 2 - 24}) {
        p.RoundRect(lx, -12, 10, 12, 3);
        p.Shape(o.c2, 2);
    }
    p.RoundRect(-w / 2 + 12, -h, w - 24, h * 0.7, 30);
    p.Shape(o.c1.Shade(0.05), 3);
    if (o.style == 1)
        p.Stripes(o.c3.WithAlpha(0.3), 18, 6, 0);
    p.RoundRect(-w / 2 + 24, -h * 0.42, w - 48, h * 0.24, 12);
    p.Shape(o.c1.Tint(0.08), 2.5);
    p.RoundRect(-w / 2 + 18, -h * 0.22, w - 36, h * 0.12, 8);
    p.Shape(o.c1.Shade(0.12), 2.5);
    for (double ax : {-w / 2, w / 2 - 36}) {
        p.RoundRect(ax, -h * 0.58, 36, h * 0.5, 16);
        p.Shape(o.c1, 3);
    }
}

// Chair seen from the front: c1 wood.
void Chair(Painter& p, const SceneObject& o, const SceneStyle&) {
    const double w = o.w, h = o.h;
    p.RoundRect(-w / 2 + 4, -h, 10, h, 4);
    p.Shape(o.c1, 2);
    p.RoundRect(w / 2 - 14, -h, 10, h, 4);
    p.Shape(o.c1, 2);
    // The slats have a fixed pitch of 20 px, so the lowest ends at -h + 58 regardless of size. The
    // seat begins at -0.48h, which means the slats clear it just when h is above about 112.
    for (int i = 0; i < 3; ++i) {
        p.RoundRect(-w / 2 + 8, -h + 8 + i * 20, w - 16, 10, 4);
        p.Shape(o.c1.Tint(0.05), 2);
    }
    p.RoundRect(-w / 2, -h * 0.48, w, 12, 4);
    p.Shape(o.c2, 2.5);
}

// Rug on the floor, seen in perspective: ellipse (style 0) or rectangle (1), c1 with border c2.
void Rug(Painter& p, const SceneObject& o, const SceneStyle&) {
    const double w = o.w, h = o.h;
    if (o.style == 0) {
        p.Ellipse(0, -h / 2, w / 2, h / 2);
        p.Fill(o.c1, 0.08);
        p.Outline(o.c1, 2.5);
        // The border is inset 14 px sideways but 7 px vertically, which keeps the flattened look
        // of a circle lying on the floor.
        p.Ellipse(0, -h / 2, w / 2 - 14, h / 2 - 7);
        p.Flat(o.c2.WithAlpha(0.0));
        p.Outline(o.c2.Tint(0.3), 3);
        p.Ellipse(0, -h / 2, w / 4, h / 4);
        p.Flat(o.c3.WithAlpha(0.6));
        // Drops the path of the centre ellipse so that it can't become part of whatever is drawn
        // next.
        cairo_new_path(p.Cr());
    } else {
        // The far edge is 30 px shorter at each end, which gives the perspective. The inner border
        // repeats the slant, 14 px in from the corners at the top and 16 px at the bottom.
        p.Poly({{-w / 2 + 30, -h}, {w / 2 - 30, -h}, {w / 2, 0}, {-w / 2, 0}});
        p.Fill(o.c1, 0.08);
        p.Stripes(o.c2.WithAlpha(0.45), 36, 10, 0);
        p.Outline(o.c1, 2.5);
        p.Poly({{-w / 2 + 44, -h + 8}, {w / 2 - 44, -h + 8}, {w / 2 - 16, -8}, {-w / 2 + 16, -8}});
        p.Flat(o.c2.WithAlpha(0));
        p.Outline(o.c3.Tint(0.2), 3);
    }
}

// Low cabinet / sideboard with doors, c1 body, c2 handles; count = doors.
void Cabinet(Painter& p, const SceneObject& o, const SceneStyle&) {
    const double w = o.w, h = o.h;
    p.RoundRect(-w / 2, -h, w, h - 8, 6);
    p.Shape(o.c1, 3);
    // The lower bound of 1 prevents a division by zero when the count is unset.
    const int n = std::max(1, o.count);
    const double dw = (w - 20) / n;
    for (int i = 0; i < n; ++i) {
        const double x = -w / 2 + 10 + i * dw;
        p.RoundRect(x + 3, -h + 14, dw - 6, h - 30, 5);
        p.Fill(o.c1.Tint(0.06), 0.1);
        p.Outline(o.c1, 2);
        // Even doors carry the handle on the right and odd ones on the left, so neighbours open as
        // a pair. With w = 220 and two doors, dw is 100 and the handles sit at -12 and 12.
        p.Circle(x + (i % 2 ? 12 : dw - 12), -h * 0.55, 4.5);
        p.Shape(o.c2, 1.8);
    }
    p.RoundRect(-w / 2 - 6, -h - 6, w + 12, 14, 5);  // top
    p.Shape(o.c3, 2.5, 0.25);
    for (double lx : {-w / 2 + 10, w / 2 - 20}) {
        p.RoundRect(lx, -10, 10, 10, 2);
        p.Shape(o.c1.Shade(0.3), 1.5);
    }
}

// Kitchen counter run: cabinets c1, worktop c3, handles c2; count = units.
void Counter(Painter& p, const SceneObject& o, const SceneStyle&) {
    const double w = o.w, h = o.h;
    p.RoundRect(-w / 2, -h + 14, w, h - 14, 2);
    p.Flat(o.c1.Shade(0.1));
    cairo_new_path(p.Cr());
    const int n = std::max(1, o.count);
    const double dw = w / n;
    for (int i = 0; i < n; ++i) {
        const double x = -w / 2 + i * dw;
        p.RoundRect(x + 4, -h + 22, dw - 8, h * 0.22, 5);
        p.Shape(o.c1.Tint(0.04), 2);
        p.RoundRect(x + dw / 2 - 14, -h + 22 + h * 0.11 - 3, 28, 6, 3);
        p.Shape(o.c2, 1.5);
        // The door starts 6 px under the drawer and ends at -0.08h - 14, just above the plinth,
        // whose top is at -12. For h = 200 the drawer spans -178 to -134 and the door -128 to -30.
        p.RoundRect(x + 4, -h + 28 + h * 0.22, dw - 8, h * 0.7 - 42, 5);
        p.Shape(o.c1, 2);
        p.RoundRect(x + dw - 20, -h + 40 + h * 0.22, 6, 30, 3);
        p.Shape(o.c2, 1.5);
    }
    p.RoundRect(-w / 2 - 8, -h, w + 16, 18, 4);
    p.Fill(o.c3, 0.25);
    p.Grain(o.c3.Shade(0.5), 2, 0.18);
    p.Outline(o.c3, 2.5);
    p.RoundRect(-w / 2, -12, w, 12, 0);
    p.Shape(o.c1.Shade(0.35), 1.5);
}

// Wall cupboards, c1 doors, c2 knobs; count = doors.
void WallCupboard(Painter& p, const SceneObject& o, const SceneStyle&) {
    const double w = o.w, h = o.h;
    p.RoundRect(-w / 2, -h, w, h, 6);
    p.Shape(o.c1.Shade(0.08), 3);
    const int n = std::max(1, o.count);
    const double dw = (w - 12) / n;
    for (int i = 0; i < n; ++i) {
        const double x = -w / 2 + 6 + i * dw;
        p.RoundRect(x + 3, -h + 8, dw - 6, h - 16, 5);
        p.Shape(o.c1, 2);
        // The inner panel ends at y = -22, leaving a strip below it for the knob centred at -16. A
        // door must be wider than 28 px, or the panel width is no longer positive.
        p.RoundRect(x + 14, -h + 22, dw - 28, h - 44, 4);
        p.Flat(o.c1.WithAlpha(0));
        p.Outline(o.c1.Tint(0.2), 1.8);
        p.Circle(x + (i % 2 ? 12 : dw - 12), -16, 4.5);
        p.Shape(o.c2, 1.8);
    }
}

// Stove with oven door and knobs, c1 enamel, c2 dark parts.
void Stove(Painter& p, const SceneObject& o, const SceneStyle&) {
    const double w = o.w, h = o.h;
    p.RoundRect(-w / 2, -h, w, h, 6);
    p.Shape(o.c1, 3);
    p.RoundRect(-w / 2 + 10, -h + 34, w - 20, h - 50, 8);
    p.Shape(o.c2, 2.5);
    p.RoundRect(-w / 2 + 24, -h + 50, w - 48, h * 0.32, 6);
    p.Fill(o.c2.Tint(0.3), 0.3);
    p.Gloss(0.2);
    p.Outline(o.c2, 2);
    p.RoundRect(-w / 2 + 30, -h + 40, w - 60, 6, 3);
    p.Shape(o.c3, 1.5);
    for (int i = 0; i < 4; ++i) {
        // Dividing by 5 puts four knobs between five equal gaps: for w = 150 they land at -45,
        // -15, 15 and 45.
        p.Circle(-w / 2 + w * (i + 1) / 5, -h + 18, 6);
        p.Shape(o.c3, 1.8);
    }
    p.RoundRect(-w / 2 - 4, -h - 8, w + 8, 10, 3);
    p.Shape(o.c2.Tint(0.1), 2);
}

// Fridge, c1 body, c2 handles.
void Fridge(Painter& p, const SceneObject& o, const SceneStyle&) {
    const double w = o.w, h = o.h;
    p.RoundRect(-w / 2, -h, w, h - 4, 16);
    p.Fill(o.c1, 0.2);
    p.Gloss(0.15);
    p.Outline(o.c1, 3);
    // The seam at 0.62h splits the two doors. The upper handle hangs from a fixed 30 px below the
    // top and ends at -0.8h + 30, so it stays above the seam for h over about 167.
    p.Line(-w / 2 + 4, -h * 0.62, w / 2 - 4, -h * 0.62, o.c1.Outline(), 2.5);
    p.RoundRect(w / 2 - 22, -h + 30, 8, h * 0.2, 4);
    p.Shape(o.c2, 2);
    p.RoundRect(w / 2 - 22, -h * 0.55, 8, h * 0.25, 4);
    p.Shape(o.c2, 2);
}

// Bed seen from the side-front: frame c1, blanket c2 (style = pattern), sheet c3.
void Bed(Painter& p, const SceneObject& o, const SceneStyle&) {
    const double w = o.w, h = o.h;
    p.RoundRect(-w / 2, -h, 30, h, 10);  // headboard
    p.Shape(o.c1, 3);
    p.RoundRect(w / 2 - 22, -h * 0.55, 22, h * 0.55, 8);  // footboard
    p.Shape(o.c1, 3);
    p.RoundRect(-w / 2 + 20, -h * 0.52, w - 36, h * 0.3, 14);  // mattress
    p.Shape(o.c3, 2.5);
    cairo_t* cr = p.Cr();
    cairo_new_path(cr);
    // The blanket starts 0.3w from the head end, leaving the sheet visible there, and runs 4 to 8
    // px over the footboard, so it has to be painted after both. The rail at the bottom follows
    // later and goes over its lower edge.
    cairo_move_to(cr, -w / 2 + w * 0.3, -h * 0.56);
    cairo_curve_to(cr, -w * 0.05, -h * 0.62, w * 0.2, -h * 0.58, w / 2 - 18, -h * 0.56);
    cairo_line_to(cr, w / 2 - 14, -h * 0.12);
    cairo_curve_to(cr, w * 0.1, -h * 0.08, -w * 0.1, -h * 0.14, -w / 2 + w * 0.28, -h * 0.1);
    cairo_close_path(cr);
    p.Fill(o.c2, 0.15);
    if (o.style == 1)
        p.Stripes(o.c2.Tint(0.4).WithAlpha(0.6), 30, 10, 0);
    if (o.style == 2)
        p.Dots(o.c2.Tint(0.5).WithAlpha(0.7), 24, 4);
    if (o.style == 3)
        p.Stripes(o.c2.Shade(0.2).WithAlpha(0.35), 40, 20, 45);
    p.Outline(o.c2, 2.5);
    p.RoundRect(-w / 2 + 14, -14, w - 28, 14, 3);
    p.Shape(o.c1.Shade(0.15), 2);
}

// Wardrobe with two doors, c1 wood, c2 knobs.
void Wardrobe(Painter& p, const SceneObject& o, const SceneStyle&) {
    const double w = o.w, h = o.h;
    p.RoundRect(-w / 2, -h, w, h - 8, 8);
    p.Fill(o.c1, 0.15);
    p.Grain(o.c1.Shade(0.5), 10, 0.12);
    p.Outline(o.c1, 3);
    for (int i = 0; i < 2; ++i) {
        const double x = -w / 2 + 10 + i * (w - 20) / 2;
        p.RoundRect(x + 3, -h + 14, (w - 20) / 2 - 6, h - 40, 6);
        p.Flat(o.c1.WithAlpha(0));
        p.Outline(o.c1.Tint(0.15), 2);
        // The handles face each other across the middle. With w = 160 a door is 70 wide, and the
        // handles cover -16 to -10 and 10 to 16.
        p.RoundRect(x + (i ? 10 : (w - 20) / 2 - 16), -h * 0.55, 6, 30, 3);
        p.Shape(o.c2, 1.8);
    }
    p.RoundRect(-w / 2 - 6, -h - 6, w + 12, 12, 4);
    p.Shape(o.c1.Shade(0.1), 2.5);
}

// Workbench: thick top c1, legs, lower shelf.
void Workbench(Painter& p, const SceneObject& o, const SceneStyle&) {
    const double w = o.w, h = o.h;
    for (double lx : {-w / 2 + 12, w / 2 - 30}) {
        p.RoundRect(lx, -h + 20, 18, h - 20, 3);
        p.Shape(o.c1.Shade(0.12), 2.5);
    }
    p.RoundRect(-w / 2 + 12, -h * 0.3, w - 24, 12, 3);
    p.Shape(o.c1.Shade(0.08), 2);
    // The top is 26 px thick and the legs begin 20 px down, so painting it last hides the rounded
    // leg ends.
    p.RoundRect(-w / 2, -h, w, 26, 4);
    p.Fill(o.c1, 0.2);
    p.Grain(o.c1.Shade(0.5), 3, 0.25);
    p.Outline(o.c1, 3);
}

// Pegboard panel with holes, c1.
void Pegboard(Painter& p, const SceneObject& o, const SceneStyle&) {
    const double w = o.w, h = o.h;
    p.RoundRect(-w / 2, -h, w, h, 8);
    p.Fill(o.c1, 0.1);
    // The holes go between fill and outline so that the border is stroked over any hole reaching
    // the edge.
    p.Dots(o.c1.Shade(0.35).WithAlpha(0.6), 26, 2.6);
    p.Outline(o.c1, 3);
}

// Door with panels, c1 body, c2 knob, c3 frame.
void Door(Painter& p, const SceneObject& o, const SceneStyle&) {
    const double w = o.w, h = o.h;
    // For style 1 the radius equals half the width, which turns the top into a semicircular arch.
    // The frame is 10 px larger on each side and its radius grows by the same 10, so the visible
    // band keeps its width around the curve.
    p.TopRound(-w / 2 - 10, -h - 10, w + 20, h + 10, o.style == 1 ? w / 2 + 10 : 8);
    p.Shape(o.c3, 2.5);
    p.TopRound(-w / 2, -h, w, h, o.style == 1 ? w / 2 : 6);
    p.Shape(o.c1, 3);
    p.RoundRect(-w / 2 + 12, -h * 0.62, w - 24, h * 0.22, 5);
    p.Fill(o.c1.Tint(0.08), 0.1);
    p.Outline(o.c1, 2);
    p.RoundRect(-w / 2 + 12, -h * 0.34, w - 24, h * 0.28, 5);
    p.Fill(o.c1.Tint(0.08), 0.1);
    p.Outline(o.c1, 2);
    // The knob overlaps the right edge of the upper panel, so it must come after the panels.
    p.Circle(w / 2 - 14, -h * 0.42, 5);
    p.Shape(o.c2, 2);
}

// Nightstand / bedside table with a drawer, c1 wood, c2 knob.
void Nightstand(Painter& p, const SceneObject& o, const SceneStyle&) {
    const double w = o.w, h = o.h;
    p.RoundRect(-w / 2 + 6, -h + 10, w - 12, h - 18, 5);
    p.Shape(o.c1, 2.5);
    p.RoundRect(-w / 2 + 14, -h + 22, w - 28, h * 0.3, 4);
    p.Shape(o.c1.Tint(0.06), 2);
    // Half of the drawer height of 0.3h is added to the drawer's top, so the knob stays centred at
    // any size.
    p.Circle(0, -h + 22 + h * 0.15, 4);
    p.Shape(o.c2, 1.8);
    p.RoundRect(-w / 2, -h, w, 12, 4);
    p.Shape(o.c1.Tint(0.1), 2.5);
    for (double lx : {-w / 2 + 8, w / 2 - 16}) {
        p.RoundRect(lx, -10, 8, 10, 2);
        p.Shape(o.c1.Shade(0.2), 1.5);
    }
}

// Bookcase frame with shelves (the books are separate objects), c1 wood.
void Bookcase(Painter& p, const SceneObject& o, const SceneStyle&) {
    const double w = o.w, h = o.h;
    p.RoundRect(-w / 2, -h, w, h, 6);
    p.Shape(o.c1, 3);
    p.RoundRect(-w / 2 + 12, -h + 12, w - 24, h - 24, 3);
    p.Flat(o.c1.Shade(0.35));
    cairo_new_path(p.Cr());
    const int n = std::max(1, o.count);
    // The count is the number of compartments, so n - 1 boards are drawn and a count of 1 gives
    // none. With h = 204 and count 3, the inner height of 180 puts boards at y = -132 and -72.
    for (int i = 1; i < n; ++i) {
        const double y = -h + 12 + (h - 24) * i / n;
        p.RoundRect(-w / 2 + 8, y - 6, w - 16, 12, 3);
        p.Shape(o.c1.Tint(0.05), 2);
    }
}

}  // namespace

// Ties each object name to its drawing function and to the variations it can show. The limits must
// match the code above: Bed tests styles 1 to 3 and leaves 0 plain, hence 4 styles. Designated
// initialisers have to follow the declaration order of the members, and those left out keep their
// defaults.
void RegisterFurnitureObjects(ObjectLibrary& lib) {
    lib.Add("window", {.draw = Window, .styles = 2});
    lib.Add("curtain", {.draw = Curtain, .flippable = true, .styles = 3});
    lib.Add("shelf", {.draw = Shelf});
    lib.Add("table", {.draw = Table, .styles = 2});
    // The minimum of 2 matches the clamp in Sofa; with a minimum of 1, counts 1 and 2 would give
    // the same picture.
    lib.Add("sofa", {.draw = Sofa, .minCount = 2, .maxCount = 4});
    lib.Add("armchair", {.draw = Armchair, .styles = 2});
    lib.Add("chair", {.draw = Chair, .flippable = false});
    lib.Add("rug", {.draw = Rug, .styles = 2});
    lib.Add("cabinet", {.draw = Cabinet, .minCount = 1, .maxCount = 4});
    lib.Add("counter", {.draw = Counter, .minCount = 1, .maxCount = 8});
    lib.Add("wall_cupboard", {.draw = WallCupboard, .minCount = 1, .maxCount = 6});
    lib.Add("stove", {.draw = Stove});
    lib.Add("fridge", {.draw = Fridge});
    lib.Add("bed", {.draw = Bed, .styles = 4});
    lib.Add("wardrobe", {.draw = Wardrobe});
    lib.Add("workbench", {.draw = Workbench});
    lib.Add("pegboard", {.draw = Pegboard});
    lib.Add("door", {.draw = Door, .styles = 2});
    lib.Add("nightstand", {.draw = Nightstand});
    lib.Add("bookcase", {.draw = Bookcase, .minCount = 1, .maxCount = 6});
}

}  // namespace scenegen

// Stars, cups and medals in gold, silver and bronze, the round check badge and
// the counter badge. Metals are lit from the upper left: a horizontal sheen on
// round bodies, a darker rim, a white glint.

#include <cassert>
#include <cmath>
#include <numbers>
#include <string>

#include "tools/uiart/ArtItem.h"
#include "tools/uiart/Palette.h"
#include "tools/uiart/Shapes.h"

namespace uiart {

namespace {

using palette::Swatch;
constexpr double kPi = std::numbers::pi;

// A metal sheen across x0..x1: dark edge, bright band left of centre, dark edge.
void FillMetal(const Painter& p, const Swatch& s, double x0, double x1) {
    // The gradient runs along x alone, so x0 and x1 must be the sides of the body being filled.
    // Across the cup's bowl, 62 to 194, the bright band falls at about 112, left of the centre at
    // 128.
    p.FillWith(Gradient::Linear(x0, 0, x1, 0)
                   .Stop(0.0, s.edge)
                   .Stop(0.22, s.base)
                   .Stop(0.38, s.light)
                   .Stop(0.62, s.base)
                   .Stop(1.0, s.edge));
}

// The unit circle is traced under the scale, but the restore comes before any painting. The path
// survives it, so a later stroke has the same width all round. Neither radius may be 0, as cairo
// rejects a matrix that cannot be inverted.
void Ellipse(const Painter& p, double cx, double cy, double rx, double ry) {
    cairo_save(p.Cr());
    cairo_translate(p.Cr(), cx, cy);
    cairo_scale(p.Cr(), rx, ry);
    cairo_new_path(p.Cr());
    cairo_arc(p.Cr(), 0, 0, 1, 0, 2 * kPi);
    cairo_restore(p.Cr());
}

// The small inner radius, 0.22 of the outer, pulls the four points into a thin sparkle.
void Glint(const Painter& p, double cx, double cy, double size) {
    p.Star(cx, cy, size, size * 0.22, 4, 0.05);
    p.Fill(palette::kWhite.WithAlpha(0.9));
}

void DrawStar(Painter& p, bool full) {
    const double c = p.Width() / 2.0, cy = c + 4, outer = 54, inner = 27, round = 0.32;
    shapes::DropShadow(
        p, [&](Painter& l) { l.Star(c, cy, outer, inner, 5, round); }, 5, 4,
        palette::kShadow.WithAlpha(full ? 0.35 : 0.15));
    // The empty star is shaded dark to light from the top, opposite to the full one, and gets an
    // inner shadow, so it looks like a hollow. Its faint drop shadow keeps it flat against the
    // page.
    if (!full) {
        p.Star(c, cy, outer, inner, 5, round);
        p.FillVertical(Color::Hex(0xCDB994), Color::Hex(0xE9DCC2), cy - outer, cy + outer);
        shapes::InnerShadow(
            p, [&](Painter& l) { l.Star(c, cy, outer, inner, 5, round); }, 4, 3,
            palette::kInk.WithAlpha(0.3));
        p.Star(c, cy, outer, inner, 5, round);
        p.Stroke(Color::Hex(0xB59A6C), 5);
        return;
    }
    const Swatch& s = palette::kGold;
    p.Star(c, cy, outer, inner, 5, round);
    // Stroked before the fill, which then covers the inner half and leaves 4.5 of the outline
    // outside the shape. The empty star strokes last and so shows its full 5.
    p.Stroke(s.outline, 9);
    p.FillStops({{0.0, s.light}, {0.5, s.base}, {1.0, s.edge}}, cy - outer, cy + outer * 0.8);
    // A lighter inner star gives the bevel.
    p.Star(c, cy + 1, outer * 0.62, inner * 0.62, 5, round);
    p.FillVertical(s.light.WithAlpha(0.9), s.base.WithAlpha(0.0), cy - outer * 0.6,
                   cy + outer * 0.5);
    Ellipse(p, c - 14, cy - 20, 11, 6);
    p.Fill(palette::kWhite.WithAlpha(0.55));
}

// Coordinates are fixed for a 256 x 256 painter and centred on x = 128; to get another size, draw
// at 256 and scale the result as DrawHelpAwards does. Parts are painted back to front, and each
// hides the rough ends of the one before: the bowl covers the inner ends of the handles and the
// top of the stem, and the plinth covers the stem's foot.
void DrawCup(Painter& p, const Swatch& s) {
    cairo_t* cr = p.Cr();
    // Kept as a function because the same outline is needed twice, first to paint the bowl and
    // then to clip the shading inside it.
    auto bowl = [](const Painter& l) {
        cairo_t* c = l.Cr();
        cairo_new_path(c);
        cairo_move_to(c, 62, 46);
        cairo_line_to(c, 194, 46);
        cairo_curve_to(c, 194, 120, 172, 160, 128, 166);
        cairo_curve_to(c, 84, 160, 62, 120, 62, 46);
        cairo_close_path(c);
    };
    shapes::DropShadow(
        p, [](Painter& l) { l.RoundedRect(70, 200, 116, 40, 12); }, 6, 8,
        palette::kShadow.WithAlpha(0.35));
    // Handles: a dark stroke with a lighter core.
    for (int side : {-1, 1}) {
        // Handle centres fall at x = 64 and x = 192, near the bowl's upper sides.
        const double hx = 128 + side * 64;
        cairo_new_path(cr);
        // The two arcs mirror each other: the left one runs anticlockwise from the top through the
        // far left, the right one clockwise through the far right. Using the same direction for
        // both would draw the left handle on its inner side.
        if (side < 0) {
            cairo_arc_negative(cr, hx, 86, 32, -kPi * 0.45, kPi * 0.55);
        } else {
            cairo_arc(cr, hx, 86, 32, -kPi * 0.55, kPi * 0.45);
        }
        // The lighter core of 11 on a stroke of 20 leaves a dark edge of 4.5 on each side.
        p.Stroke(s.outline, 20);
        p.Stroke(s.base, 11);
    }
    // Stem and knob.
    p.RoundedRect(114, 158, 28, 34, 6);
    p.Stroke(s.outline, 4);
    FillMetal(p, s, 114, 142);
    Ellipse(p, 128, 172, 22, 8);
    p.Stroke(s.outline, 4);
    FillMetal(p, s, 106, 150);
    // Plinth: walnut with a metal plate.
    p.RoundedRect(72, 190, 112, 44, 12);
    p.Stroke(Color::Hex(0x4A2A18), 5);
    p.FillVertical(Color::Hex(0x8C5A38), Color::Hex(0x5E3820), 190, 234);
    p.RoundedRect(98, 202, 60, 18, 5);
    FillMetal(p, s, 98, 158);
    p.Stroke(s.outline, 2.5);
    // Bowl.
    bowl(p);
    p.Stroke(s.outline, 6);
    FillMetal(p, s, 62, 194);
    cairo_save(cr);
    bowl(p);
    // The shading ellipse spans 56 to 200, wider than the bowl's 62 to 194, so without this clip
    // it would spill onto the handles.
    cairo_clip(cr);
    // Shadow of the rim inside the bowl and a bright vertical shine.
    Ellipse(p, 128, 46, 72, 22);
    p.Fill(s.edge.WithAlpha(0.35));
    cairo_new_path(cr);
    // Two curves running down the left side, closed into a strip that follows the bowl's wall.
    cairo_move_to(cr, 84, 60);
    cairo_curve_to(cr, 84, 110, 96, 136, 112, 150);
    cairo_line_to(cr, 100, 150);
    cairo_curve_to(cr, 80, 132, 74, 104, 74, 60);
    cairo_close_path(cr);
    p.Fill(palette::kWhite.WithAlpha(0.55));
    cairo_restore(cr);
    // Rim.
    Ellipse(p, 128, 46, 68, 11);
    p.Fill(s.edge.Shade(0.15));
    p.Stroke(s.light, 6);
    // The thin outline runs along the middle of the light stroke, so (6 - 2.5) / 2 = 1.75 of light
    // remains on either side of it.
    Ellipse(p, 128, 46, 68, 11);
    p.Stroke(s.outline, 2.5);
    // Emblem.
    p.Star(128, 100, 26, 12, 5, 0.25);
    p.Stroke(s.outline, 5);
    p.FillVertical(palette::kWhite.Mix(s.light, 0.4), s.base, 74, 126);
    Glint(p, 92, 74, 13);
}

// The medal's ribbon: two crossing straps meeting above a disc centred at (cx, cy).
void DrawMedalRibbon(Painter& p, double cx, double cy) {
    cairo_t* cr = p.Cr();
    const Swatch& band = palette::kBlue;
    // Ribbon: two crossing straps, the far one darker.
    auto strap = [&](double topX, double dir, const Color& fill) {
        // `dir` is 1 for a strap leaning right on its way down and -1 for its mirror image. Both
        // are 44 wide at the top and at the bottom, and both end centred on cx.
        cairo_new_path(cr);
        cairo_move_to(cr, topX, 6);
        cairo_line_to(cr, topX + 44 * dir, 6);
        cairo_line_to(cr, cx + 22 * dir, cy - 20);
        cairo_line_to(cr, cx - 22 * dir, cy - 20);
        cairo_close_path(cr);
        p.Fill(fill);
        p.Stroke(band.outline, 4);
        // A white stripe down the middle of the strap.
        const double mid = topX + 22 * dir;
        cairo_new_path(cr);
        // The stripe narrows from 10 at the top to 8 at the disc.
        cairo_move_to(cr, mid - 5, 6);
        cairo_line_to(cr, mid + 5, 6);
        cairo_line_to(cr, cx + 4, cy - 20);
        cairo_line_to(cr, cx - 4, cy - 20);
        cairo_close_path(cr);
        // The far strap is filled with band.edge itself, so its red cannot exceed that value and
        // its stripe gets the fainter 0.55.
        p.Fill(palette::kWhite.WithAlpha(fill.r > band.edge.r ? 0.8 : 0.55));
    };
    // The far strap goes first so the near one overlaps it. Both stop at cy - 20, well inside the
    // disc of radius 62, which must be drawn afterwards to hide their ends.
    strap(cx + 62, -1, band.edge);
    strap(cx - 62, 1, band.base);
}

// The medal's disc of radius 62 centred at (cx, cy), with its star.
void DrawMedalDisc(Painter& p, const Swatch& s, double cx, double cy) {
    const double r = 62;
    shapes::DropShadow(
        p, [&](Painter& l) { l.Circle(cx, cy, r); }, 5, 6, palette::kShadow.WithAlpha(0.35));
    p.Circle(cx, cy, r);
    p.Stroke(s.outline, 6);
    p.FillStops({{0.0, s.light}, {0.5, s.base}, {1.0, s.edge}}, cy - r, cy + r);
    // This disc of radius 50 is shaded the opposite way to the rim, and the face of radius 46
    // covers all but a ring of 4. The reversed light makes that ring look like a groove.
    p.Circle(cx, cy, r - 12);
    p.FillStops({{0.0, s.edge}, {1.0, s.light}}, cy - r, cy + r);
    p.Circle(cx, cy, r - 16);
    p.FillStops({{0.0, s.light}, {0.6, s.base}, {1.0, s.base.Shade(0.05)}}, cy - r, cy + r);
    // A darker copy 2 lower peeks out under the light star and makes it look raised.
    p.Star(cx, cy + 2, 30, 14, 5, 0.25);
    p.Fill(s.edge.WithAlpha(0.9));
    p.Star(cx, cy, 30, 14, 5, 0.25);
    p.FillVertical(palette::kWhite.Mix(s.light, 0.5), s.base.Tint(0.2), cy - 30, cy + 30);
    Glint(p, cx - 34, cy - 36, 12);
}

void DrawMedal(Painter& p, const Swatch& s) {
    // With cy = 138 the disc spans 76 to 200, which leaves room for its shadow in the 216-pixel
    // height.
    const double cx = p.Width() / 2.0, cy = 138;
    DrawMedalRibbon(p, cx, cy);
    DrawMedalDisc(p, s, cx, cy);
}

void DrawCheckBadge(Painter& p) {
    const Swatch& s = palette::kGreen;
    const double c = p.Width() / 2.0, r = 52;
    shapes::DropShadow(
        p, [&](Painter& l) { l.Circle(c, c, r); }, 5, 5, palette::kShadow.WithAlpha(0.35));
    p.Circle(c, c, r);
    p.Stroke(s.outline, 7);
    p.FillStops({{0.0, s.light}, {0.6, s.base}, {1.0, s.edge}}, c - r, c + r);
    // A gloss over the upper half, fading out towards the middle of the disc.
    Ellipse(p, c, c - r * 0.45, r * 0.7, r * 0.38);
    p.FillVertical(palette::kWhite.WithAlpha(0.4), palette::kWhite.WithAlpha(0.02), c - r,
                   c - r * 0.1);
    // The wider, half-transparent check sits 3 lower and acts as the shadow of the white one.
    shapes::CheckPath(p, c, c + 3, r * 1.3);
    p.Stroke(s.outline.WithAlpha(0.5), 20);
    shapes::CheckPath(p, c, c, r * 1.3);
    p.Stroke(palette::kWhite, 15);
}

// An achievement badge: a coloured disc in a gold rim carrying a white glyph.
void DrawAchieveBadge(Painter& p, const Swatch& s, GlyphFn glyph) {
    // The rim takes gold for every badge; `s` colours just the disc inside it.
    const Swatch& rim = palette::kGold;
    const double c = p.Width() / 2.0, r = 66;
    shapes::DropShadow(
        p, [&](Painter& l) { l.Circle(c, c, r); }, 5, 5, palette::kShadow.WithAlpha(0.35));
    p.Circle(c, c, r);
    p.Stroke(rim.outline, 6);
    p.FillStops({{0.0, rim.light}, {0.5, rim.base}, {1.0, rim.edge}}, c - r, c + r);
    p.Circle(c, c, r - 11);
    // Shaded against the rim's light, this shows as a 3-wide groove between radius 55 and 52.
    p.FillStops({{0.0, s.edge}, {1.0, s.light}}, c - r, c + r);
    p.Circle(c, c, r - 14);
    p.FillStops({{0.0, s.light}, {0.6, s.base}, {1.0, s.edge}}, c - r, c + r);
    Ellipse(p, c, c - r * 0.42, r * 0.6, r * 0.3);
    p.FillVertical(palette::kWhite.WithAlpha(0.35), palette::kWhite.WithAlpha(0.0), c - r * 0.75,
                   c - r * 0.1);
    // The glyph is drawn on its own 128 x 128 painter and the finished picture is scaled, so its
    // shading shrinks with it. Half of 128 times 0.66 is 42.24, and subtracting that from the
    // centre places the icon in the middle.
    Painter icon(128, 128);
    shapes::Glyph(icon, glyph, 4, 0.4);
    const double scale = 0.66;
    cairo_save(p.Cr());
    cairo_translate(p.Cr(), c - 64 * scale, c - 64 * scale);
    cairo_scale(p.Cr(), scale, scale);
    cairo_set_source_surface(p.Cr(), icon.Surface(), 0, 0);
    cairo_paint(p.Cr());
    cairo_restore(p.Cr());
    // 0.62 * 66 in both directions is about 58 from the centre, which puts the glint on the gold
    // rim between radius 52 and 66.
    Glint(p, c - r * 0.62, c - r * 0.62, 11);
}

// `src` drawn onto `p` with its top left at (x, y), scaled.
void Stamp(const Painter& p, const Painter& src, double x, double y, double scale) {
    cairo_save(p.Cr());
    // Translating before scaling keeps x and y in the target's own units.
    cairo_translate(p.Cr(), x, y);
    cairo_scale(p.Cr(), scale, scale);
    cairo_set_source_surface(p.Cr(), src.Surface(), 0, 0);
    cairo_paint(p.Cr());
    cairo_restore(p.Cr());
}

// A small day square of the help pictures: green done, blue chosen, sand to come.
void MiniDay(const Painter& p, double x, double y, double size, const Swatch& s) {
    // The darker square 3 lower shows as a lip under the day, so a cell takes up size + 3 in
    // height.
    p.RoundedRect(x, y + 3, size, size, size * 0.22);
    p.Fill(s.outline.WithAlpha(0.8));
    p.RoundedRect(x, y, size, size, size * 0.22);
    p.FillStops({{0.0, s.light}, {1.0, s.base}}, y, y + size);
}

constexpr Swatch kSand{Color::Hex(0xFFFDF7), Color::Hex(0xF3E6CC), Color::Hex(0xE0CBA4),
                       Color::Hex(0xCDB38A)};

// A calendar card: finished days with medals, today chosen, the days still to come;
// a medal flies onto the last finished day.
void DrawHelpCalendar(Painter& p) {
    // The card covers 70 to 550 by 40 to 440 of the 620 x 480 picture, leaving a margin for its
    // shadow.
    const double x = 70, y = 40, w = 480, h = 400;
    shapes::DropShadow(
        p, [&](Painter& l) { l.RoundedRect(x, y, w, h, 36); }, 8, 10,
        palette::kShadow.WithAlpha(0.35));
    p.RoundedRect(x, y, w, h, 36);
    p.FillVertical(palette::kPanelTop, palette::kPanelBottom, y, y + h);
    p.Stroke(palette::kPanelBorder, 5);
    // The month band.
    p.RoundedRect(x + 24, y + 22, w - 48, 56, 20);
    p.FillStops({{0.0, palette::kBlue.light}, {1.0, palette::kBlue.base}}, y + 22, y + 78);
    for (int i = 0; i < 3; ++i) {
        p.Circle(x + 70 + i * 26, y + 50, 7);
        p.Fill(palette::kWhite.WithAlpha(0.85));
    }
    // Seven cells and six gaps make 422, so the grid starts at 70 + (480 - 422) / 2 = 99 and is
    // centred in the card.
    const double cell = 50, gap = 12, gx = x + (w - (7 * cell + 6 * gap)) / 2, gy = y + 100;
    // Drawn once and then stamped at two scales, because DrawMedal has a fixed layout for this
    // size.
    Painter medal(192, 216);
    DrawMedal(medal, palette::kGold);
    for (int d = 0; d < 28; ++d) {
        // Rows are 70 apart and columns 62. The chosen day, d = 11, is column 4 of row 1, at x =
        // 347 and y = 210.
        const double cx = gx + (d % 7) * (cell + gap), cy = gy + (d / 7) * (cell + gap + 8);
        const Swatch& s = d < 11 ? palette::kGreen : d == 11 ? palette::kBlue : kSand;
        MiniDay(p, cx, cy, cell, s);
        if (d < 11) {
            // At 0.16 the medal measures about 31 x 35 and fits inside the 50-pixel cell.
            Stamp(p, medal, cx + cell * 0.22, cy + cell * 0.12, 0.16);
        }
    }
    // The medal on its way to the chosen day.
    Stamp(p, medal, 430, 250, 0.7);
}

// A month with every day finished earns the gold cup.
void DrawHelpAwards(Painter& p) {
    const double cx = p.Width() / 2.0;
    p.Circle(cx, 190, 170);
    // The glow reaches zero alpha at 170, the radius of the circle it fills, so no edge shows.
    p.FillRadial(palette::kGold.light.WithAlpha(0.85), palette::kGold.light.WithAlpha(0.0), cx, 190,
                 20, 170);
    Painter cup(256, 256);
    DrawCup(cup, palette::kGold);
    // The scale makes the cup 300 wide, so starting 150 left of the centre centres it.
    Stamp(p, cup, cx - 150, 20, 300.0 / 256.0);
    // Two weeks of seven days, 368 wide, so they start at 310 - 184 = 126. The rows lie at 360 and
    // 414, and the second ends at 458, inside the 480 height.
    const double cell = 44, gap = 10, gx = cx - (7 * cell + 6 * gap) / 2, gy = 360;
    for (int row = 0; row < 2; ++row) {
        for (int d = 0; d < 7; ++d) {
            MiniDay(p, gx + d * (cell + gap), gy + row * (cell + gap), cell, palette::kGreen);
            // The check is placed by its centre, the day square by its corner, hence the added
            // half cell.
            shapes::CheckPath(p, gx + d * (cell + gap) + cell / 2,
                              gy + row * (cell + gap) + cell / 2, cell * 0.55);
            p.Stroke(palette::kWhite, 5);
        }
    }
}

void DrawCounterBadge(Painter& p) {
    const Swatch& s = palette::kRed;
    const double c = p.Width() / 2.0, r = 28;
    shapes::DropShadow(
        p, [&](Painter& l) { l.Circle(c, c, r + 3); }, 3, 3, palette::kShadow.WithAlpha(0.4));
    p.Circle(c, c, r + 2);
    // The stroke covers radius 27 to 33 and the red fill then hides its inner half, leaving a
    // white ring from 30 to 33. That is 3 short of the 72-pixel image's edge.
    p.Stroke(palette::kWhite, 6);
    p.FillStops({{0.0, s.light}, {0.6, s.base}, {1.0, s.edge}}, c - r, c + r);
}

}  // namespace

// Each name becomes a file name and an atlas entry, so it must be unique across the whole
// catalogue. The sizes here have to match the fixed coordinates of the draw functions: 256 x 256
// for a cup, 192 x 216 for a medal.
void AddAwards(ArtList& items) {
    items.push_back({"star_full", 128, 128, {}, false, [](Painter& p) { DrawStar(p, true); }});
    items.push_back({"star_empty", 128, 128, {}, false, [](Painter& p) { DrawStar(p, false); }});
    struct Metal {
        const char* name;
        const Swatch* swatch;
    };
    const Metal metals[] = {
        {"gold", &palette::kGold}, {"silver", &palette::kSilver}, {"bronze", &palette::kBronze}};
    for (const Metal& m : metals) {
        // The draw functions run after this one has returned and the local table is gone, so they
        // capture the pointer to the palette's swatch and not the table row.
        const Swatch* s = m.swatch;
        items.push_back({std::string("cup_") + m.name, 256, 256, {}, false, [s](Painter& p) {
                             DrawCup(p, *s);
                         }});
    }
    for (const Metal& m : metals) {
        const Swatch* s = m.swatch;
        items.push_back({std::string("medal_") + m.name, 192, 216, {}, false, [s](Painter& p) {
                             DrawMedal(p, *s);
                         }});
    }
    // The challenge win screen's medal in parts: the ribbon, and the disc not yet earned for
    // the gold one to fill over (the disc alone, so a fill reads as the stages won).
    items.push_back({"medal_ribbon", 192, 216, {}, false, [](Painter& p) {
                         // Uses the same centre as DrawMedal, so the ribbon lines up with that of
                         // a whole medal.
                         DrawMedalRibbon(p, p.Width() / 2.0, 138);
                     }});
    items.push_back({"medal_disc_empty", 144, 144, {}, false, [](Painter& p) {
                         // The same centre as the gold disc below, so one can be laid exactly over
                         // the other. With radius 62 it spans 8 to 132 in height, leaving 12 below
                         // for the shadow.
                         DrawMedalDisc(p, palette::kGrey, 72, 70);
                     }});
    items.push_back({"medal_disc_gold", 144, 144, {}, false, [](Painter& p) {
                         DrawMedalDisc(p, palette::kGold, 72, 70);
                     }});
    // One badge per achievement kind, in the order the achievements list them.
    struct Achieve {
        const char* name;
        const Swatch* swatch;
        const char* glyph;
    };
    const Achieve achieves[] = {
        {"levels_total", &palette::kBlue, "trophy"},
        {"levels_without_hints_inarow", &palette::kPurple, "hint_off"},
        {"use_n_hints_in_one_level", &palette::kTeal, "hint"},
        {"use_n_hints_total", &palette::kGreen, "magnifier"},
        {"retention", &palette::kRed, "calendar"},
        {"levels_today", &palette::kBlue, "star"},
        {"differences_total", &palette::kGreen, "eye"},
        {"levels_without_mistakes", &palette::kPurple, "privacy"},
        {"levels_without_mistakes_inarow", &palette::kRed, "flame"},
        {"win_level_1sec_remain", &palette::kTeal, "clock"},
        {"win_level_in_n_sec", &palette::kBlue, "bolt"},
    };
    for (const Achieve& a : achieves) {
        const Swatch* s = a.swatch;
        // Looked up while the list is built, so a misspelt glyph name trips the assert here,
        // before anything is drawn.
        const GlyphFn glyph = FindGlyph(a.glyph);
        assert(glyph != nullptr && "achievement glyph missing");
        items.push_back(
            {std::string("achieve_") + a.name, 160, 160, {}, false, [s, glyph](Painter& p) {
                 DrawAchieveBadge(p, *s, glyph);
             }});
    }
    // These need no swatch or flag, so the functions themselves serve as the draw callbacks.
    items.push_back({"checkmark", 128, 128, {}, false, DrawCheckBadge});
    items.push_back({"badge", 72, 72, {}, false, DrawCounterBadge});
    items.push_back({"dc_help_calendar", 620, 480, {}, false, DrawHelpCalendar});
    items.push_back({"dc_help_awards", 620, 480, {}, false, DrawHelpAwards});
}

}  // namespace uiart

// Panels, pill buttons, round buttons, progress bars, toggles, item-panel slots
// and calendar day cells. Shapes share one recipe: a soft drop shadow, a darker
// outline, a darker bottom edge, a gradient face and a glossy highlight.

#include <cmath>
#include <numbers>
#include <string>

#include "tools/uiart/ArtItem.h"
#include "tools/uiart/Palette.h"
#include "tools/uiart/Shapes.h"

namespace uiart {

namespace {

using palette::Swatch;

// Strength of the drop shadow under panels, buttons and ribbons; the buttons scale it down as they
// are pressed.
constexpr double kShadowAlpha = 0.32;

void DrawPanel(Painter& p) {
    // The margins leave room for the shadow: a 256 by 256 image has 18 pixels free at each side,
    // 12 above and 28 below, where the lowered shadow falls. The rounded corners end 62 pixels in
    // from the sides, 56 from the top and 72 from the bottom, within the 72 and 80 slice borders
    // given in AddSurfaces.
    const double x = 18, y = 12, w = p.Width() - 36, h = p.Height() - 40, r = 44;
    shapes::DropShadow(
        p, [&](Painter& l) { l.RoundedRect(x, y, w, h, r); }, 8, 9,
        palette::kShadow.WithAlpha(kShadowAlpha));
    p.RoundedRect(x, y, w, h, r);
    p.FillVertical(palette::kPanelTop, palette::kPanelBottom, y, y + h);
    // A bright line just inside the border catches the light from above.
    p.RoundedRect(x + 7, y + 7, w - 14, h - 14, r - 7);
    // The line runs all the way round, but its gradient fades to nothing 60 pixels down, so only
    // the upper part shows.
    p.StrokeWith(Gradient::Linear(0, y, 0, y + 60)
                     .Stop(0, palette::kWhite.WithAlpha(0.9))
                     .Stop(1, palette::kWhite.WithAlpha(0.0)),
                 3);
    p.RoundedRect(x + 2.5, y + 2.5, w - 5, h - 5, r - 2.5);
    p.Stroke(palette::kPanelBorder, 5);
}

void DrawInset(Painter& p) {
    const double x = 2, y = 2, w = p.Width() - 4, h = p.Height() - 4, r = 26;
    p.RoundedRect(x, y, w, h, r);
    p.FillVertical(palette::kInsetFill.Shade(0.04), palette::kInsetFill.Tint(0.25), y, y + h);
    // The shadow has to come after the fill, or the fill would hide it, and before the border,
    // which stays unshaded. InnerShadow uses up the path, so the border builds its own.
    shapes::InnerShadow(
        p, [&](Painter& l) { l.RoundedRect(x, y, w, h, r); }, 5, 4, palette::kInk.WithAlpha(0.22));
    p.RoundedRect(x + 1.5, y + 1.5, w - 3, h - 3, r - 1.5);
    p.Stroke(palette::kInsetBorder, 3);
}

void DrawHudPanel(Painter& p) {
    const double x = 3, y = 3, w = p.Width() - 6, h = p.Height() - 6, r = 36;
    p.RoundedRect(x, y, w, h, r);
    // Both ends are translucent, so whatever lies behind the panel shows through, a little less
    // towards the bottom. The white line below is translucent too and mixes with this fill.
    p.FillVertical(palette::kInk.WithAlpha(0.62), palette::kInk.Shade(0.2).WithAlpha(0.72), y,
                   y + h);
    p.RoundedRect(x + 1.5, y + 1.5, w - 3, h - 3, r - 1.5);
    p.Stroke(palette::kWhite.WithAlpha(0.28), 3);
}

// A pill button; `press` moves the face down over its bottom edge.
void DrawPillButton(Painter& p, const Swatch& s, double press, bool gloss) {
    // The face height is fixed rather than taken from the image. In a 184 pixel high image the
    // lower edge ends at 8 + 14 + 148 = 170, which leaves 14 pixels for outline and shadow.
    const double x = 10, top = 8, w = p.Width() - 20, faceH = 148, depth = 14;
    const double faceY = top + press;
    // The silhouette is already placed 4 pixels below the edge, so no further offset is passed. A
    // press of 10 halves the alpha from 0.32 to 0.16, as if the button lay closer to the ground.
    shapes::DropShadow(
        p, [&](Painter& l) { l.Pill(x, top + depth + 4, w, faceH); }, 0, 6,
        palette::kShadow.WithAlpha(kShadowAlpha * (1.0 - press / 20.0)));
    // Outline around face and edge together.
    p.Pill(x - 3, faceY - 3, w + 6, top + depth + faceH - faceY + 6);
    // The outline's bottom stays at 173 whatever the press: unpressed it runs from 5 over 168
    // pixels, and with a press of 10 from 15 over 158. Only its top follows the face.
    p.Fill(s.outline);
    // The edge pill does not move. The face painted next hides all but its lowest depth - press
    // pixels, 14 at rest and 4 at a press of 10, so press has to stay below depth for a rim to
    // remain.
    p.Pill(x, top + depth, w, faceH);
    p.Fill(s.edge);
    p.Pill(x, faceY, w, faceH);
    p.FillStops({{0.0, s.light}, {0.55, s.base}, {1.0, s.base.Shade(0.06)}}, faceY, faceY + faceH);
    if (gloss) {
        p.Pill(x + 22, faceY + 10, w - 44, faceH * 0.40);
        p.FillVertical(palette::kWhite.WithAlpha(0.45), palette::kWhite.WithAlpha(0.06), faceY + 10,
                       faceY + 10 + faceH * 0.40);
    }
    // Inner rim a touch lighter at the top.
    p.Pill(x + 3, faceY + 3, w - 6, faceH - 6);
    // A 3 pixel line that fades out at half the face's height, so the lower half keeps no light
    // rim.
    p.StrokeWith(Gradient::Linear(0, faceY, 0, faceY + faceH)
                     .Stop(0, palette::kWhite.WithAlpha(0.5))
                     .Stop(0.5, palette::kWhite.WithAlpha(0.0)),
                 3);
}

void DrawRoundButton(Painter& p, const Swatch& s, double press) {
    const double cx = p.Width() / 2.0, r = 70, top = 8, depth = 12;
    // In a 168 by 176 image the face centre is at 78 and the edge centre at 90. A press of 8 moves
    // the face to 86, leaving 4 pixels of edge visible. Press must not exceed depth, or the
    // joining rectangles below would get a negative height.
    const double cy = top + r + press;
    const double edgeY = top + r + depth;
    shapes::DropShadow(
        p, [&](Painter& l) { l.Circle(cx, edgeY + 4, r); }, 0, 6,
        palette::kShadow.WithAlpha(kShadowAlpha * (1.0 - press / 16.0)));
    // Two circles and the rectangle between them form one upright capsule; without the rectangle
    // the sides would show notches where the circles curve away. The whole outline is painted
    // before the edge, which repeats the same three parts 3.5 pixels smaller.
    p.Circle(cx, edgeY, r + 3.5);
    p.Fill(s.outline);
    p.Circle(cx, cy, r + 3.5);
    p.Fill(s.outline);
    p.Rect(cx - r - 3.5, cy, 2 * r + 7, edgeY - cy);
    p.Fill(s.outline);
    p.Circle(cx, edgeY, r);
    p.Fill(s.edge);
    p.Rect(cx - r, cy, 2 * r, edgeY - cy);
    p.Fill(s.edge);
    p.Circle(cx, cy, r);
    p.FillStops({{0.0, s.light}, {0.55, s.base}, {1.0, s.base.Shade(0.06)}}, cy - r, cy + r);
    // Gloss: an ellipse over the upper half.
    cairo_save(p.Cr());
    // Scaling a unit circle gives the ellipse. The restore comes before the fill so that the
    // gradient is measured in pixels again, while the path keeps its stretched form. The ellipse
    // spans cy - 57.4 to cy - 1.4, and the gradient starts at the same top.
    cairo_translate(p.Cr(), cx, cy - r * 0.42);
    cairo_scale(p.Cr(), r * 0.72, r * 0.40);
    cairo_new_path(p.Cr());
    cairo_arc(p.Cr(), 0, 0, 1, 0, 2 * std::numbers::pi);
    cairo_restore(p.Cr());
    p.FillVertical(palette::kWhite.WithAlpha(0.42), palette::kWhite.WithAlpha(0.04), cy - r * 0.82,
                   cy);
}

void DrawProgressTrack(Painter& p) {
    // In a 64 pixel high image the track is 54 high, and its 4 pixel border leaves 46 inside,
    // slightly more than the 44 of the fill images.
    const double x = 4, y = 5, w = p.Width() - 8, h = p.Height() - 10;
    p.Pill(x, y, w, h);
    p.FillVertical(Color::Hex(0xC9B28A), Color::Hex(0xE4D3B2), y, y + h);
    shapes::InnerShadow(
        p, [&](Painter& l) { l.Pill(x, y, w, h); }, 5, 4, palette::kInk.WithAlpha(0.30));
    p.Pill(x + 2, y + 2, w - 4, h - 4);
    p.Stroke(Color::Hex(0xB8996A), 4);
}

void DrawProgressFill(Painter& p, const Swatch& s) {
    const double x = 2, y = 2, w = p.Width() - 4, h = p.Height() - 4;
    p.Pill(x, y, w, h);
    p.FillStops({{0.0, s.light}, {0.5, s.base}, {1.0, s.edge}}, y, y + h);
    p.Pill(x + 12, y + 5, w - 24, h * 0.32);
    p.FillVertical(palette::kWhite.WithAlpha(0.55), palette::kWhite.WithAlpha(0.10), y + 5,
                   y + 5 + h * 0.32);
    // The outline goes on last so that neither the face nor the gloss covers its inner half.
    p.Pill(x + 1.5, y + 1.5, w - 3, h - 3);
    p.Stroke(s.outline, 3);
}

void DrawToggle(Painter& p, bool on) {
    const Swatch& s = on ? palette::kGreen : palette::kGrey;
    const double x = 8, y = 14, w = p.Width() - 16, h = 80;
    p.Pill(x, y, w, h);
    // The gradient runs from dark to light, the reverse of a button face, which together with the
    // inner shadow makes the track look sunken.
    p.FillVertical(s.edge, s.base, y, y + h);
    shapes::InnerShadow(
        p, [&](Painter& l) { l.Pill(x, y, w, h); }, 6, 5, palette::kShadow.WithAlpha(0.35));
    p.Pill(x + 2, y + 2, w - 4, h - 4);
    p.Stroke(s.outline, 4);
    // The knob is wider than the 80 pixel track and stands out 6 pixels above and below it. In a
    // 200 pixel wide image its centre is at 152 when on and 48 when off, and its outline then ends
    // half a pixel from the image's side.
    const double kr = 46;
    const double kx = on ? x + w - h / 2 : x + h / 2;
    const double ky = y + h / 2;
    shapes::DropShadow(
        p, [&](Painter& l) { l.Circle(kx, ky, kr); }, 4, 5, palette::kShadow.WithAlpha(0.4));
    p.Circle(kx, ky, kr);
    p.FillVertical(palette::kWhite, Color::Hex(0xD6DCE5), ky - kr, ky + kr);
    // The circle is still the current path after the fill, so it needs no second call.
    p.Stroke(Color::Hex(0xB9C0CC), 3);
    cairo_save(p.Cr());
    // The highlight is a scaled unit circle as in DrawRoundButton, and again the restore has to
    // precede the fill for the gradient to be in pixels.
    cairo_translate(p.Cr(), kx, ky - kr * 0.45);
    cairo_scale(p.Cr(), kr * 0.62, kr * 0.36);
    cairo_new_path(p.Cr());
    cairo_arc(p.Cr(), 0, 0, 1, 0, 2 * std::numbers::pi);
    cairo_restore(p.Cr());
    p.FillVertical(palette::kWhite.WithAlpha(0.9), palette::kWhite.WithAlpha(0.0), ky - kr * 0.8,
                   ky - kr * 0.1);
}

void DrawSlot(Painter& p, bool found) {
    // The one centre value serves for x and y, so the image has to be square. At 88 pixels it is
    // 44, and the circle leaves 6 pixels on each side for the shadow.
    const double c = p.Width() / 2.0, r = 38;
    if (found) {
        const Swatch& s = palette::kGreen;
        shapes::DropShadow(
            p, [&](Painter& l) { l.Circle(c, c + 2, r); }, 3, 4, palette::kShadow.WithAlpha(0.35));
        p.Circle(c, c, r);
        p.FillStops({{0.0, s.light}, {0.6, s.base}, {1.0, s.edge}}, c - r, c + r);
        p.Circle(c, c, r - 2);
        p.Stroke(s.outline, 4);
        shapes::CheckPath(p, c, c + 2, r * 1.05);
        // This wider, darker mark lies 2 pixels lower than the white one. Being 4 pixels thicker
        // as well, it shows mostly below the white strokes, like a small shadow.
        p.Stroke(s.outline.WithAlpha(0.45), 13);
        shapes::CheckPath(p, c, c, r * 1.05);
        p.Stroke(palette::kWhite, 9);
    } else {
        p.Circle(c, c, r);
        p.FillVertical(Color::Hex(0xCDB994), Color::Hex(0xE8DABD), c - r, c + r);
        shapes::InnerShadow(
            p, [&](Painter& l) { l.Circle(c, c, r); }, 4, 4, palette::kInk.WithAlpha(0.35));
        p.Circle(c, c, r - 2);
        p.Stroke(Color::Hex(0xB59A6C), 4);
    }
}

// A title banner: a glossy band with folded tails at both ends.
void DrawRibbon(Painter& p, const Swatch& s) {
    cairo_t* cr = p.Cr();
    const double w = p.Width();
    // The tails hang lower than the band: the band covers 10 to 114 and the tails 44 to 140, in an
    // image 150 high.
    const double bandTop = 10, bandH = 104, tailTop = 44, tailH = 96, notch = 30;
    shapes::DropShadow(
        p, [&](Painter& l) { l.RoundedRect(60, bandTop, w - 120, bandH, 18); }, 6, 6,
        palette::kShadow.WithAlpha(kShadowAlpha));
    // Both tails and folds are drawn before the band, which then covers their inner ends: a tail
    // reaches in to 96 while the band begins at 60. The sign of side mirrors the notch, whose tip
    // lies at 34 on the left and at 566 on the right of a 600 pixel image.
    for (int side : {-1, 1}) {
        const double outer = side < 0 ? 4 : w - 4;
        const double inner = side < 0 ? 96 : w - 96;
        cairo_new_path(cr);
        cairo_move_to(cr, inner, tailTop);
        cairo_line_to(cr, outer, tailTop);
        cairo_line_to(cr, outer - side * notch, tailTop + tailH / 2);
        cairo_line_to(cr, outer, tailTop + tailH);
        cairo_line_to(cr, inner, tailTop + tailH);
        cairo_close_path(cr);
        p.FillVertical(s.base, s.edge, tailTop, tailTop + tailH);
        p.Stroke(s.outline, 4);
        // The fold where the band turns behind itself.
        const double foldX = side < 0 ? 60 : w - 60;
        cairo_new_path(cr);
        // The triangle starts 2 pixels above the band's lower edge, so the band painted later
        // overlaps it and no gap can show between them.
        cairo_move_to(cr, foldX, bandTop + bandH - 2);
        cairo_line_to(cr, inner, bandTop + bandH - 2);
        cairo_line_to(cr, inner, tailTop + tailH);
        cairo_close_path(cr);
        p.Fill(s.outline);
    }
    p.RoundedRect(60, bandTop, w - 120, bandH, 18);
    // Stroking before filling lets the face cover the inner half of the line, so 2.5 of its 5
    // pixels remain outside. The fill reuses the path that the stroke kept.
    p.Stroke(s.outline, 5);
    p.FillStops({{0.0, s.light}, {0.55, s.base}, {1.0, s.base.Shade(0.08)}}, bandTop,
                bandTop + bandH);
    p.RoundedRect(76, bandTop + 8, w - 152, bandH * 0.36, 12);
    p.FillVertical(palette::kWhite.WithAlpha(0.42), palette::kWhite.WithAlpha(0.05), bandTop + 8,
                   bandTop + 8 + bandH * 0.36);
}

// Normal has no branch of its own in DrawDayCell and keeps the cream swatch set up there.
enum class DayState { Normal, Selected, Completed, Future };

void DrawDayCell(Painter& p, DayState state) {
    const double x = 6, y = 4, w = p.Width() - 12, h = p.Height() - 14, r = 26;
    // This is a copy, so replacing it for the other states leaves the palette untouched.
    Swatch s{palette::kWhite, Color::Hex(0xFFF6E6), Color::Hex(0xE6D2AE), Color::Hex(0xD2B88C)};
    if (state == DayState::Selected) {
        s = palette::kBlue;
    } else if (state == DayState::Completed) {
        s = palette::kGreen;
    }
    // A future day is one flat translucent plate without edge or gradient. It sits 4 pixels lower,
    // halfway between the face and the edge of the raised cells, and the early return keeps those
    // layers off it.
    if (state == DayState::Future) {
        p.RoundedRect(x, y + 4, w, h, r);
        p.Fill(Color::Hex(0xD9CBB2).WithAlpha(0.55));
        p.RoundedRect(x + 1.5, y + 5.5, w - 3, h - 3, r - 1.5);
        p.Stroke(Color::Hex(0xC4B08E).WithAlpha(0.7), 3);
        return;
    }
    // The layers go from back to front: an outline 2.5 pixels larger than face and edge together,
    // the edge 8 pixels lower, then the face, which leaves an 8 pixel strip of the edge in view.
    p.RoundedRect(x - 2.5, y - 2.5, w + 5, h + 8 + 5, r + 2.5);
    p.Fill(s.outline);
    p.RoundedRect(x, y + 8, w, h, r);
    p.Fill(s.edge);
    p.RoundedRect(x, y, w, h, r);
    p.FillStops({{0.0, s.light}, {1.0, s.base}}, y, y + h);
    if (state == DayState::Selected) {
        p.RoundedRect(x + 7, y + 7, w - 14, h - 14, r - 7);
        p.Stroke(palette::kWhite.WithAlpha(0.85), 4);
    }
}

// The glowing outline round a finished day that is chosen (136×144 over a 120×128 cell).
void DrawDayCellRing(Painter& p) {
    const double x = 8, y = 6, w = p.Width() - 16, h = p.Height() - 16, r = 32;
    p.RoundedRect(x, y, w, h, r);
    // Two strokes on the same path make the glow: the 6 pixel bright line covers the middle of the
    // 12 pixel translucent one, leaving 3 pixels of it on either side.
    p.Stroke(palette::kGold.edge.WithAlpha(0.55), 12);
    p.RoundedRect(x, y, w, h, r);
    p.Stroke(palette::kGold.light, 6);
}

// A round dot the game tints (page markers).
void DrawDot(Painter& p) {
    const double c = p.Width() / 2.0;
    p.Circle(c, c, c - 3);
    p.Fill(palette::kWhite);
}

// A white ring the game tints and fills radially to a day's progress.
void DrawProgressRing(Painter& p) {
    const double c = p.Width() / 2.0;
    // At 112 pixels the line runs from radius 44.5 to 53.5, which keeps 2.5 pixels clear of the
    // image's border.
    p.Circle(c, c, c - 7);
    p.Stroke(palette::kWhite, 9);
}

}  // namespace

// Appends one entry for each image, with its name, size, slice borders and drawing function.
// Nothing is drawn here. The flag before the function is true just for the two white images,
// day_progress_ring and dot.
void AddSurfaces(ArtList& items) {
    items.push_back({"panel", 256, 256, {72, 72, 72, 80}, false, DrawPanel});
    items.push_back({"panel_inset", 128, 128, {36, 36, 36, 36}, false, DrawInset});
    items.push_back({"panel_hud", 128, 128, {44, 44, 44, 44}, false, DrawHudPanel});

    struct Family {
        const char* name;
        const Swatch* swatch;
    };
    const Family pills[] = {{"green", &palette::kGreen},
                            {"blue", &palette::kBlue},
                            {"red", &palette::kRed},
                            {"yellow", &palette::kYellow}};
    // The rounded ends of a pill have radius 74 and start at 10, so they finish at 84, inside the
    // 90 pixel borders.
    const NineSlice pillSlice{90, 56, 90, 64};
    for (const Family& f : pills) {
        // The drawing functions may run after this function has returned, so they capture the
        // pointer to the palette's static swatch and not the loop variable, which refers to a
        // local array.
        const Swatch* s = f.swatch;
        const std::string base = std::string("button_") + f.name;
        items.push_back({base + "_normal", 400, 184, pillSlice, false,
                         [s](Painter& p) { DrawPillButton(p, *s, 0, true); }});
        items.push_back({base + "_pressed", 400, 184, pillSlice, false,
                         [s](Painter& p) { DrawPillButton(p, *s, 10, true); }});
        // Each colour gets its own disabled entry although all of them draw the same grey picture
        // without gloss; the round buttons share a single one.
        items.push_back({base + "_disabled", 400, 184, pillSlice, false,
                         [](Painter& p) { DrawPillButton(p, palette::kGrey, 0, false); }});
    }
    const Family rounds[] = {{"green", &palette::kGreen},
                             {"blue", &palette::kBlue},
                             {"red", &palette::kRed},
                             {"yellow", &palette::kYellow},
                             {"purple", &palette::kPurple}};
    for (const Family& f : rounds) {
        const Swatch* s = f.swatch;
        const std::string base = std::string("round_button_") + f.name;
        items.push_back({base + "_normal", 168, 176, {}, false, [s](Painter& p) {
                             DrawRoundButton(p, *s, 0);
                         }});
        items.push_back({base + "_pressed", 168, 176, {}, false, [s](Painter& p) {
                             DrawRoundButton(p, *s, 8);
                         }});
    }
    items.push_back({"round_button_disabled", 168, 176, {}, false, [](Painter& p) {
                         DrawRoundButton(p, palette::kGrey, 0);
                     }});

    // The tails and folds end 96 pixels from either side, so the borders of 120 hold them whole.
    items.push_back({"ribbon_blue", 600, 150, {120, 56, 120, 56}, false, [](Painter& p) {
                         DrawRibbon(p, palette::kBlue);
                     }});
    items.push_back({"ribbon_red", 600, 150, {120, 56, 120, 56}, false, [](Painter& p) {
                         DrawRibbon(p, palette::kRed);
                     }});

    // The track's round ends finish at 4 + 27 = 31 pixels, just inside 32; those of the fills
    // finish at 2 + 20 = 22, exactly on their border.
    items.push_back({"progress_track", 480, 64, {32, 28, 32, 28}, false, DrawProgressTrack});
    items.push_back({"progress_fill", 480, 44, {22, 20, 22, 20}, false, [](Painter& p) {
                         DrawProgressFill(p, palette::kGreen);
                     }});
    items.push_back({"progress_fill_gold", 480, 44, {22, 20, 22, 20}, false, [](Painter& p) {
                         DrawProgressFill(p, palette::kGold);
                     }});

    items.push_back({"toggle_on", 200, 112, {}, false, [](Painter& p) { DrawToggle(p, true); }});
    items.push_back({"toggle_off", 200, 112, {}, false, [](Painter& p) { DrawToggle(p, false); }});

    items.push_back({"slot_empty", 88, 88, {}, false, [](Painter& p) { DrawSlot(p, false); }});
    items.push_back({"slot_found", 88, 88, {}, false, [](Painter& p) { DrawSlot(p, true); }});

    // The four day states share one size, so one can replace another without moving anything; the
    // ring is 8 pixels larger on each side.
    items.push_back(
        {"day_cell", 120, 128, {}, false, [](Painter& p) { DrawDayCell(p, DayState::Normal); }});
    items.push_back({"day_cell_selected", 120, 128, {}, false, [](Painter& p) {
                         DrawDayCell(p, DayState::Selected);
                     }});
    items.push_back({"day_cell_completed", 120, 128, {}, false, [](Painter& p) {
                         DrawDayCell(p, DayState::Completed);
                     }});
    items.push_back({"day_cell_future", 120, 128, {}, false, [](Painter& p) {
                         DrawDayCell(p, DayState::Future);
                     }});
    items.push_back({"day_cell_ring", 136, 144, {}, false, DrawDayCellRing});
    items.push_back({"day_progress_ring", 112, 112, {}, true, DrawProgressRing});
    items.push_back({"dot", 48, 48, {}, true, DrawDot});
}

}  // namespace uiart

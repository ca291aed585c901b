// Overlay marks and decorations: the success ring over a found difference, the
// hint marker's ring and sparks, the miss cross, the loading spinner, the rays behind the start and
// finish screens, soft glows, confetti pieces and the menu backdrop.

#include <cmath>
#include <cstdint>
#include <numbers>
#include <string>

#include "tools/uiart/ArtItem.h"
#include "tools/uiart/Palette.h"
#include "tools/uiart/Shapes.h"

namespace uiart {

namespace {

constexpr double kPi = std::numbers::pi;

void DrawSuccessRing(Painter& p) {
    const double c = p.Width() / 2.0, r = 100;
    const palette::Swatch& s = palette::kGreen;
    // A soft white halo keeps the ring readable on any picture.
    Painter halo(p.Width(), p.Height());
    halo.Circle(c, c, r);
    halo.Stroke(palette::kWhite, 36);
    p.PaintShadowOf(halo, 0, 0, 6, palette::kWhite.WithAlpha(0.9));
    p.Circle(c, c, r);
    p.Stroke(s.outline, 30);
    p.Circle(c, c, r);
    p.StrokeWith(Gradient::Linear(0, c - r, 0, c + r).Stop(0, s.light).Stop(1, s.base), 24);
    // A glint on the upper left of the ring.
    cairo_new_path(p.Cr());
    cairo_arc(p.Cr(), c, c, r - 5, kPi * 1.08, kPi * 1.42);
    p.Stroke(palette::kWhite.WithAlpha(0.7), 6);
    // A tick on the lower right: a found difference reads by shape, not by its green alone.
    const double bx = c + r * 0.7, by = c + r * 0.7, br = 30;
    p.Circle(bx, by, br + 4);
    p.Fill(palette::kWhite);
    p.Circle(bx, by, br);
    p.Fill(s.outline);
    cairo_new_path(p.Cr());
    cairo_move_to(p.Cr(), bx - 14, by + 1);
    cairo_line_to(p.Cr(), bx - 4, by + 12);
    cairo_line_to(p.Cr(), bx + 15, by - 11);
    cairo_set_line_cap(p.Cr(), CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(p.Cr(), CAIRO_LINE_JOIN_ROUND);
    p.Stroke(palette::kWhite, 9);
}

// A missed difference in the review: a dashed ring, so it never passes for a find's solid
// one whatever colours the player sees.
void DrawMissedRing(Painter& p) {
    const double c = p.Width() / 2.0, r = 100;
    const palette::Swatch& s = palette::kYellow;
    Painter halo(p.Width(), p.Height());
    halo.Circle(c, c, r);
    halo.Stroke(palette::kWhite, 34);
    p.PaintShadowOf(halo, 0, 0, 6, palette::kWhite.WithAlpha(0.9));
    const double dash[] = {34.0, 18.0};
    cairo_set_dash(p.Cr(), dash, 2, 0);
    cairo_set_line_cap(p.Cr(), CAIRO_LINE_CAP_ROUND);
    p.Circle(c, c, r);
    p.Stroke(s.outline, 26);
    p.Circle(c, c, r);
    p.Stroke(s.base, 18);
    cairo_set_dash(p.Cr(), nullptr, 0, 0);
}

// A golden ring broken into arcs, so its slow turn shows; a soft halo keeps it
// readable on busy pictures.
void DrawHintRing(Painter& p) {
    const double c = p.Width() / 2.0, r = 96;
    const palette::Swatch& s = palette::kGold;
    Painter halo(p.Width(), p.Height());
    halo.Circle(c, c, r);
    halo.Stroke(palette::kWhite, 30);
    p.PaintShadowOf(halo, 0, 0, 8, palette::kWhite.WithAlpha(0.85));
    const int arcs = 6;
    for (int i = 0; i < arcs; ++i) {
        const double a0 = i * 2 * kPi / arcs + 0.12, a1 = (i + 1) * 2 * kPi / arcs - 0.12;
        cairo_new_path(p.Cr());
        cairo_arc(p.Cr(), c, c, r, a0, a1);
        cairo_set_line_cap(p.Cr(), CAIRO_LINE_CAP_ROUND);
        p.Stroke(s.outline, 22);
        cairo_new_path(p.Cr());
        cairo_arc(p.Cr(), c, c, r, a0, a1);
        p.StrokeWith(Gradient::Linear(0, c - r, 0, c + r).Stop(0, s.light).Stop(1, s.base), 15);
    }
}

// A four-pointed twinkle with a round glow, drawn white so each use tints it.
void DrawSpark(Painter& p) {
    const double c = p.Width() / 2.0;
    p.PaintWith(Gradient::Radial(c, c, 0, c)
                    .Stop(0.0, palette::kWhite.WithAlpha(0.9))
                    .Stop(0.45, palette::kWhite.WithAlpha(0.35))
                    .Stop(1.0, palette::kWhite.WithAlpha(0.0)));
    p.Star(c, c, c * 0.92, c * 0.22, 4, 0.15);
    p.Fill(palette::kWhite);
}

void DrawMissMarker(Painter& p) {
    const double c = p.Width() / 2.0, a = 30;
    auto cross = [&](const Painter& l) {
        cairo_new_path(l.Cr());
        cairo_move_to(l.Cr(), c - a, c - a);
        cairo_line_to(l.Cr(), c + a, c + a);
        cairo_move_to(l.Cr(), c + a, c - a);
        cairo_line_to(l.Cr(), c - a, c + a);
    };
    Painter shadow(p.Width(), p.Height());
    cross(shadow);
    shadow.Stroke(palette::kShadow, 36);
    p.PaintShadowOf(shadow, 0, 4, 4, palette::kShadow.WithAlpha(0.4));
    cross(p);
    p.Stroke(palette::kWhite, 36);
    p.Stroke(palette::kRed.outline, 26);
    p.Stroke(palette::kRed.base, 19);
    cairo_new_path(p.Cr());
    cairo_move_to(p.Cr(), c - a + 2, c - a - 3);
    cairo_line_to(p.Cr(), c - a * 0.35, c - a * 0.37 - 3);
    p.Stroke(palette::kRed.light, 5);
}

void DrawSpinner(Painter& p) {
    const double c = p.Width() / 2.0;
    const int dots = 12;
    for (int i = 0; i < dots; ++i) {
        const double t = static_cast<double>(i) / dots;
        const double angle = -kPi / 2 + t * 2 * kPi;
        const double dr = 4.0 + 7.0 * t;
        p.Circle(c + 44 * std::cos(angle), c + 44 * std::sin(angle), dr);
        p.Fill(palette::kWhite.WithAlpha(0.2 + 0.8 * t));
    }
}

void DrawGlow(Painter& p, double strength) {
    const double c = p.Width() / 2.0;
    p.PaintWith(Gradient::Radial(c, c, 0, c)
                    .Stop(0.0, palette::kWhite.WithAlpha(strength))
                    .Stop(0.35, palette::kWhite.WithAlpha(strength * 0.6))
                    .Stop(0.7, palette::kWhite.WithAlpha(strength * 0.18))
                    .Stop(1.0, palette::kWhite.WithAlpha(0.0)));
}

void DrawSlotGlow(Painter& p) {
    const double c = p.Width() / 2.0;
    const Color gold = palette::kGold.light;
    p.PaintWith(Gradient::Radial(c, c, 0, c)
                    .Stop(0.0, palette::kWhite.WithAlpha(0.95))
                    .Stop(0.4, gold.WithAlpha(0.8))
                    .Stop(0.7, gold.WithAlpha(0.25))
                    .Stop(1.0, gold.WithAlpha(0.0)));
}

void DrawConfetti(Painter& p, int kind) {
    const double c = p.Width() / 2.0;
    cairo_t* cr = p.Cr();
    switch (kind) {
        case 0:
            p.RoundedRect(c - 9, c - 15, 18, 30, 4);
            break;
        case 1:
            p.Circle(c, c, 11);
            break;
        case 2:
            cairo_new_path(cr);
            cairo_move_to(cr, c - 16, c + 6);
            cairo_curve_to(cr, c - 8, c - 14, c, c + 14, c + 8, c - 6);
            cairo_curve_to(cr, c + 12, c - 14, c + 16, c - 10, c + 17, c - 8);
            p.Stroke(palette::kWhite, 7);
            return;
        default:
            p.Star(c, c + 1, 15, 7, 5, 0.2);
            break;
    }
    p.Fill(palette::kWhite);
}

// A calm gradient with a lattice of soft rounded diamonds, sized for the full
// reference canvas; drawn in the palette's blues so white panels stand out.
void DrawMenuBackdrop(Painter& p) {
    cairo_t* cr = p.Cr();
    const double w = p.Width(), h = p.Height();
    cairo_rectangle(cr, 0, 0, w, h);
    p.FillStops(
        {{0.0, Color::Hex(0x7FD3F7)}, {0.55, Color::Hex(0x4FA3E8)}, {1.0, Color::Hex(0x3D6FD0)}}, 0,
        h);
    const double step = 135;
    for (int row = 0; row * step < h + step; ++row) {
        for (int col = 0; col * step < w + step; ++col) {
            const double x = col * step + ((row % 2) ? step / 2 : 0);
            const double y = row * step;
            cairo_save(cr);
            cairo_translate(cr, x, y);
            cairo_rotate(cr, kPi / 4);
            p.RoundedRect(-26, -26, 52, 52, 14);
            cairo_restore(cr);
            p.Fill(palette::kWhite.WithAlpha(0.07));
        }
    }
    // Light from the top, a little darker towards the corners.
    p.PaintWith(Gradient::Radial(w / 2, h * 0.38, h * 0.15, h * 0.75)
                    .Stop(0, palette::kWhite.WithAlpha(0.18))
                    .Stop(0.6, palette::kWhite.WithAlpha(0.0))
                    .Stop(1, Color{0.06, 0.1, 0.3, 0.3}));
}

}  // namespace

void AddEffects(ArtList& items) {
    items.push_back({"success_ring", 256, 256, {}, false, DrawSuccessRing});
    items.push_back({"missed_ring", 256, 256, {}, false, DrawMissedRing});
    items.push_back({"miss_marker", 128, 128, {}, false, DrawMissMarker});
    items.push_back({"hint_ring", 256, 256, {}, false, DrawHintRing});
    items.push_back({"spark", 64, 64, {}, true, DrawSpark});
    items.push_back({"spinner", 128, 128, {}, true, DrawSpinner});
    items.push_back({"glow", 256, 256, {}, true, [](Painter& p) { DrawGlow(p, 0.9); }});
    items.push_back({"slot_glow", 176, 176, {}, false, DrawSlotGlow});
    const char* pieces[] = {"confetti_strip", "confetti_dot", "confetti_curl", "confetti_star"};
    for (int i = 0; i < 4; ++i) {
        items.push_back({pieces[i], 48, 48, {}, true, [i](Painter& p) { DrawConfetti(p, i); }});
    }
    items.push_back({"backdrop_menu", 1080, 1920, {}, false, DrawMenuBackdrop});
}

}  // namespace uiart

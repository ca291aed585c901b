// Tutorial pieces: the tapping hand, the two frames of the zoom gesture, the
// ring that pulses from a fingertip, the pointing arrow, a speech bubble for
// lesson texts and the spotlight hole.

#include <cmath>

#include "tools/uiart/ArtItem.h"
#include "tools/uiart/Palette.h"
#include "tools/uiart/Shapes.h"

namespace uiart {

namespace {

const Color kGlove = palette::kWhite;
const Color kGloveShade = Color::Hex(0xDCE3EE);
const Color kOutline = palette::kInk;

// A rounded rectangle standing on its bottom centre (x, y), turned by `angle`.
void Finger(const Painter& p, double x, double y, double w, double h, double angle) {
    cairo_save(p.Cr());
    cairo_translate(p.Cr(), x, y);
    cairo_rotate(p.Cr(), angle);
    p.RoundedRect(-w / 2, -h, w, h, w / 2);
    cairo_restore(p.Cr());
}

// Draws the parts as one outlined silhouette: every part stroked first, then
// every part filled, so no outline shows inside the hand.
template <typename Parts>
void Silhouette(Painter& p, const Parts& parts) {
    Painter layer(p.Width(), p.Height());
    for (const auto& part : parts) {
        part(layer);
        layer.Stroke(kOutline, 10);
    }
    for (const auto& part : parts) {
        part(layer);
        layer.FillVertical(kGlove, kGloveShade, 0, layer.Height());
    }
    p.PaintShadowOf(layer, 6, 8, 6, palette::kShadow.WithAlpha(0.35));
    p.PaintLayer(layer);
}

void Cuff(const Painter& p, double x, double y, double w) {
    p.RoundedRect(x, y, w, 30, 10);
    p.Stroke(palette::kBlue.outline, 8);
    p.FillVertical(palette::kBlue.light, palette::kBlue.base, y, y + 30);
}

void DrawTapHand(Painter& p) {
    using Part = std::function<void(const Painter&)>;
    const Part parts[] = {
        [](const Painter& l) { Finger(l, 74, 128, 34, 114, -0.08); },   // index, pointing
        [](const Painter& l) { l.RoundedRect(62, 96, 104, 96, 32); },   // palm
        [](const Painter& l) { l.RoundedRect(96, 84, 32, 54, 16); },    // folded middle
        [](const Painter& l) { l.RoundedRect(124, 92, 30, 50, 15); },   // folded ring
        [](const Painter& l) { l.RoundedRect(148, 104, 26, 44, 13); },  // folded little
        [](const Painter& l) { Finger(l, 72, 170, 30, 62, -0.85); },    // thumb
    };
    Silhouette(p, parts);
    // Creases between the folded fingers and a nail on the pointing finger.
    cairo_t* cr = p.Cr();
    for (double x : {124.0, 150.0}) {
        cairo_new_path(cr);
        cairo_move_to(cr, x + 1, 108);
        cairo_line_to(cr, x, 126);
        p.Stroke(kOutline.WithAlpha(0.45), 4);
    }
    cairo_save(cr);
    cairo_translate(cr, 74, 128);
    cairo_rotate(cr, -0.08);
    p.RoundedRect(-9, -106, 18, 22, 8);
    cairo_restore(cr);
    p.Fill(kGloveShade);
    Cuff(p, 70, 188, 100);
}

void DrawGestureHand(Painter& p, bool spread) {
    using Part = std::function<void(const Painter&)>;
    const double open = spread ? 1.0 : 0.0;
    const Part parts[] = {
        [open](const Painter& l) { Finger(l, 104, 118, 32, 104, 0.02 + 0.5 * open); },  // index
        [open](const Painter& l) { Finger(l, 86, 150, 30, 84, -0.25 - 0.75 * open); },  // thumb
        [](const Painter& l) { l.RoundedRect(72, 100, 100, 92, 32); },                  // palm
        [](const Painter& l) { l.RoundedRect(118, 90, 30, 50, 15); },                   // folded
        [](const Painter& l) { l.RoundedRect(144, 102, 28, 44, 14); },                  // folded
    };
    Silhouette(p, parts);
    Cuff(p, 76, 188, 100);
}

void DrawTapRing(Painter& p) {
    const double c = p.Width() / 2.0;
    p.Circle(c, c, c - 10);
    p.Stroke(palette::kWhite, 10);
}

void DrawArrow(Painter& p) {
    const palette::Swatch& s = palette::kYellow;
    auto arrow = [](const Painter& l) {
        cairo_t* cr = l.Cr();
        cairo_new_path(cr);
        cairo_move_to(cr, 62, 14);
        cairo_line_to(cr, 118, 14);
        cairo_line_to(cr, 118, 112);
        cairo_line_to(cr, 160, 112);
        cairo_line_to(cr, 90, 204);
        cairo_line_to(cr, 20, 112);
        cairo_line_to(cr, 62, 112);
        cairo_close_path(cr);
    };
    shapes::DropShadow(
        p, [&](Painter& l) { arrow(l); }, 6, 5, palette::kShadow.WithAlpha(0.35));
    arrow(p);
    p.Stroke(s.outline, 10);
    p.FillStops({{0.0, s.light}, {0.6, s.base}, {1.0, s.edge}}, 14, 204);
    cairo_new_path(p.Cr());
    cairo_move_to(p.Cr(), 74, 26);
    cairo_line_to(p.Cr(), 74, 100);
    p.Stroke(palette::kWhite.WithAlpha(0.55), 8);
}

void DrawBubble(Painter& p) {
    const double x = 8, y = 6, w = p.Width() - 16, h = p.Height() - 20, r = 36;
    shapes::DropShadow(
        p, [&](Painter& l) { l.RoundedRect(x, y, w, h, r); }, 6, 6,
        palette::kShadow.WithAlpha(0.3));
    p.RoundedRect(x, y, w, h, r);
    p.FillVertical(palette::kWhite, Color::Hex(0xEEF3FA), y, y + h);
    p.RoundedRect(x + 2.5, y + 2.5, w - 5, h - 5, r - 2.5);
    p.Stroke(Color::Hex(0xB7C3D6), 5);
}

void DrawBubbleTail(Painter& p) {
    cairo_t* cr = p.Cr();
    // Overlaps the bubble's bottom edge by 8 px so the seam hides under it.
    auto tail = [](const Painter& l) {
        cairo_new_path(l.Cr());
        cairo_move_to(l.Cr(), 6, 0);
        cairo_line_to(l.Cr(), 58, 0);
        cairo_curve_to(l.Cr(), 46, 20, 40, 40, 28, 56);
        cairo_curve_to(l.Cr(), 26, 36, 18, 16, 6, 0);
        cairo_close_path(l.Cr());
    };
    tail(p);
    p.Stroke(Color::Hex(0xB7C3D6), 5);
    p.Fill(Color::Hex(0xEEF3FA));
    cairo_rectangle(cr, 0, 0, p.Width(), 6);
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    cairo_fill(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
}

// Dark all round with a soft clear circle in the middle; the game scales it to
// the spotlight's radius and fills beyond its edges with the same darkness.
// `share`: the hole's size as a part of the picture's (1 for the plain one).
void DrawSpotlight(Painter& p, double share) {
    const double c = p.Width() / 2.0;
    const Color dark = Color::Hex(0x0F142E);
    p.PaintWith(Gradient::Radial(c, c, c * 0.46 * share, c * 0.62 * share)
                    .Stop(0, dark.WithAlpha(0.0))
                    .Stop(1, dark.WithAlpha(0.72)));
}

}  // namespace

void AddTutorial(ArtList& items) {
    items.push_back({"tutor_hand", 192, 224, {}, false, DrawTapHand});
    items.push_back(
        {"tutor_hand_spread", 208, 224, {}, false, [](Painter& p) { DrawGestureHand(p, true); }});
    items.push_back(
        {"tutor_hand_pinch", 208, 224, {}, false, [](Painter& p) { DrawGestureHand(p, false); }});
    items.push_back({"tap_ring", 128, 128, {}, true, DrawTapRing});
    items.push_back({"tutor_arrow", 180, 220, {}, false, DrawArrow});
    items.push_back({"bubble", 160, 128, {48, 44, 48, 52}, false, DrawBubble});
    items.push_back({"bubble_tail", 64, 60, {}, false, DrawBubbleTail});
    items.push_back({"spotlight", 512, 512, {}, false, [](Painter& p) { DrawSpotlight(p, 1.0); }});
    // An eighth of the size: its dim margin covers a whole picture around the hole.
    items.push_back(
        {"spotlight_wide", 512, 512, {}, false, [](Painter& p) { DrawSpotlight(p, 0.125); }});
}

}  // namespace uiart

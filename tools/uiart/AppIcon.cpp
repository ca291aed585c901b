/*
 * Draws the application icon from cairo paths and saves it as a set of PNG files, one folder per
 * size. Draw works in fixed 512 x 512 coordinates, painting back to front: the tile, two cards
 * that differ in roof colour and ring, then the magnifier over them. WriteTheme calls Draw once on
 * a full-size painter and resamples that picture for each entry of Sizes(), so a change to the
 * design reaches all of them.
 */
#include "tools/uiart/AppIcon.h"

#include <string>
#include <system_error>

#include "tools/uiart/Palette.h"
#include "tools/uiart/Shapes.h"

namespace uiart {

namespace {

constexpr double kDesign = 512.0;

// One view of the scene: sky, sun, two hills and a little house.
void DrawCard(Painter& p, double x, double y, double w, double h, bool withDifference) {
    cairo_t* cr = p.Cr();
    const double r = 28;
    shapes::DropShadow(
        p, [&](Painter& l) { l.RoundedRect(x, y, w, h, r); }, 8, 10,
        palette::kShadow.WithAlpha(0.35));
    p.RoundedRect(x, y, w, h, r);
    p.Fill(palette::kWhite);
    const double in = 12;
    cairo_save(cr);
    // The picture sits 12 inside the white card, with the corner radius cut from 28 to 22 to
    // follow the outer curve. The clip lets the hills below run past the frame.
    p.RoundedRect(x + in, y + in, w - 2 * in, h - 2 * in, r - in / 2);
    cairo_clip(cr);
    p.Rect(x + in, y + in, w - 2 * in, h - 2 * in);
    p.FillVertical(Color::Hex(0x8FD3FF), Color::Hex(0xDDF3FF), y + in, y + h - in);
    p.Circle(x + w * 0.78, y + h * 0.30, h * 0.13);
    p.Fill(Color::Hex(0xFFD45C));
    cairo_new_path(cr);
    cairo_move_to(cr, x, y + h);
    // Both ends lie on the card's bottom edge, 12 below the clip, so the hill's flat base is
    // hidden.
    cairo_curve_to(cr, x + w * 0.2, y + h * 0.45, x + w * 0.45, y + h * 0.5, x + w * 0.62, y + h);
    cairo_close_path(cr);
    p.Fill(Color::Hex(0x6CC46A));
    cairo_new_path(cr);
    cairo_move_to(cr, x + w * 0.35, y + h);
    cairo_curve_to(cr, x + w * 0.6, y + h * 0.55, x + w * 0.85, y + h * 0.6, x + w, y + h * 0.75);
    cairo_line_to(cr, x + w, y + h);
    cairo_close_path(cr);
    p.Fill(Color::Hex(0x4DA957));
    // The house: body and roof; the bottom view's roof is red, the top's blue.
    const double hx = x + w * 0.22, hy = y + h * 0.50, hw = w * 0.2, hh = h * 0.26;
    p.Rect(hx, hy, hw, hh);
    p.Fill(Color::Hex(0xFFF1D6));
    cairo_new_path(cr);
    // The eaves overhang the walls by 12% of the house width on each side.
    cairo_move_to(cr, hx - hw * 0.12, hy);
    cairo_line_to(cr, hx + hw / 2, hy - hh * 0.7);
    cairo_line_to(cr, hx + hw * 1.12, hy);
    cairo_close_path(cr);
    p.Fill(withDifference ? Color::Hex(0xE9503F) : Color::Hex(0x3293E6));
    // 0.45 down plus 0.55 high puts the foot of the door exactly on the base of the wall.
    p.Rect(hx + hw * 0.38, hy + hh * 0.45, hw * 0.24, hh * 0.55);
    p.Fill(Color::Hex(0x9A6A43));
    cairo_restore(cr);
    // The ring is drawn after the restore, free of the picture's clip.
    if (withDifference) {
        p.Circle(hx + hw / 2, hy - hh * 0.05, hh * 0.95);
        p.Stroke(Color::Hex(0x2DB35A), 9);
    }
}

void DrawMagnifier(Painter& p, double cx, double cy, double radius) {
    cairo_t* cr = p.Cr();
    const double handle = radius * 1.15;
    shapes::DropShadow(
        p,
        [&](Painter& l) {
            l.Circle(cx, cy, radius + 10);
            cairo_t* lc = l.Cr();
            // Handle and lens are painted on one layer, so they cast a single shadow.
            cairo_new_path(lc);
            cairo_move_to(lc, cx + radius * 0.7, cy + radius * 0.7);
            cairo_line_to(lc, cx + radius * 0.7 + handle, cy + radius * 0.7 + handle);
            cairo_set_line_width(lc, 40);
            cairo_set_line_cap(lc, CAIRO_LINE_CAP_ROUND);
            cairo_stroke(lc);
            l.Circle(cx, cy, radius + 10);
            l.Fill(palette::kWhite);
        },
        10, 12, palette::kShadow.WithAlpha(0.4));
    cairo_new_path(cr);
    // The handle is drawn before the lens, whose ring then covers the joint. For radius 70 it
    // starts about 74 from the centre, while the ring reaches out to 83.
    cairo_move_to(cr, cx + radius * 0.75, cy + radius * 0.75);
    cairo_line_to(cr, cx + radius * 0.75 + handle, cy + radius * 0.75 + handle);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    // A wide dark stroke under a narrower light one leaves a rim of (42 - 30) / 2 = 6 on each
    // side.
    p.Stroke(palette::kYellow.edge, 42);
    p.Stroke(palette::kYellow.base, 30);
    p.Circle(cx, cy, radius);
    p.Fill(palette::kWhite.WithAlpha(0.28));
    p.Stroke(palette::kYellow.edge, 26);
    p.Stroke(palette::kYellow.base, 16);
    cairo_new_path(cr);
    // With y pointing down, 3.5 to 4.4 radians is the upper left of the glass.
    cairo_arc(cr, cx, cy, radius * 0.68, 3.5, 4.4);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    p.Stroke(palette::kWhite.WithAlpha(0.85), 12);
}

}  // namespace

const std::vector<int>& AppIcon::Sizes() {
    static const std::vector<int> sizes{16, 32, 48, 64, 128, 256, 512};
    return sizes;
}

void AppIcon::Draw(Painter& p) {
    cairo_t* cr = p.Cr();
    cairo_save(cr);
    p.RoundedRect(16, 16, 480, 480, 108);
    p.FillStops(
        {{0.0, palette::kTeal.light}, {0.5, palette::kTeal.base}, {1.0, palette::kBlue.edge}}, 16,
        496);
    p.Stroke(palette::kBlue.outline, 6);
    // Same width and height for both cards, so their scenes match point for point apart from the
    // marked difference.
    DrawCard(p, 64, 58, 384, 180, false);
    DrawCard(p, 64, 262, 384, 180, true);
    DrawMagnifier(p, 350, 330, 70);
    cairo_restore(cr);
}

engine::Result<void> AppIcon::WriteTheme(const std::filesystem::path& dir, const char* name) {
    Painter full(static_cast<int>(kDesign), static_cast<int>(kDesign));
    Draw(full);
    for (int size : Sizes()) {
        const std::string side = std::to_string(size);
        const std::filesystem::path folder = dir / (side + "x" + side) / "apps";
        std::error_code ec;
        std::filesystem::create_directories(folder, ec);
        if (ec) {
            return engine::Fail("cannot create " + folder.string() + ": " + ec.message());
        }
        // Shadows are blurred in pixels, so draw once at the design size and scale down.
        Painter p(size, size);
        cairo_t* cr = p.Cr();
        // Maps the 512 design units onto the target: size 16 scales by 1/32.
        cairo_scale(cr, size / kDesign, size / kDesign);
        cairo_set_source_surface(cr, full.Surface(), 0, 0);
        // The filter belongs to the source pattern, so it has to be set after the source.
        cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_BEST);
        cairo_paint(cr);
        if (auto done = p.WritePng(folder / (std::string(name) + ".png")); !done) {
            return done;
        }
    }
    return {};
}

}  // namespace uiart

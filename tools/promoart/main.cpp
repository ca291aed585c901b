// promoart: draws the promoted games' pictures with cairo, one folder per game:
//   <out>/<bundle>/pause_screen.png  the sliding banner (960×240)
//   <out>/<bundle>/popup_screen.png  the list picture (840×420)
// Each game has its own palette and emblem; the output is the same on every run.

#include <cairo.h>

#include <CLI/CLI.hpp>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

struct Rgb {
    double r, g, b;
};

// Splits 0xRRGGBB into cairo's 0 to 1 range: 0x8fd3e8 becomes 143/255, 211/255 and 232/255, about
// 0.56, 0.83 and 0.91.
Rgb Hex(unsigned v) {
    return {((v >> 16) & 0xff) / 255.0, ((v >> 8) & 0xff) / 255.0, (v & 0xff) / 255.0};
}

enum class Emblem { Wave, Lantern, Berry };

struct Game {
    const char* bundle;
    const char* title;
    Rgb top, bottom, accent, ink;
    Emblem emblem;
};

using Surface = std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)>;
using Context = std::unique_ptr<cairo_t, decltype(&cairo_destroy)>;

// Only builds the path; the caller fills or strokes it. The radius is not limited here, so it must
// not exceed half of the shorter side.
void RoundRect(cairo_t* cr, double x, double y, double w, double h, double r) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
    cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
    cairo_arc(cr, x + r, y + r, r, M_PI, 3 * M_PI / 2);
    cairo_close_path(cr);
}

void Background(cairo_t* cr, const Game& g, double w, double h) {
    // The picture's corners outside this shape stay transparent, as nothing paints the whole
    // surface first.
    RoundRect(cr, 0, 0, w, h, 36);
    cairo_pattern_t* grad = cairo_pattern_create_linear(0, 0, 0, h);
    cairo_pattern_add_color_stop_rgb(grad, 0, g.top.r, g.top.g, g.top.b);
    cairo_pattern_add_color_stop_rgb(grad, 1, g.bottom.r, g.bottom.g, g.bottom.b);
    cairo_set_source(cr, grad);
    // The path is kept so that the border can follow the same outline. That outline runs along the
    // picture's edge, so only the inner 3 of the 6 pixels show on the straight sides.
    cairo_fill_preserve(cr);
    // The context holds its own reference to the pattern, so ours can be dropped while it is still
    // the source.
    cairo_pattern_destroy(grad);
    cairo_set_source_rgba(cr, g.ink.r, g.ink.g, g.ink.b, 0.5);
    cairo_set_line_width(cr, 6);
    cairo_stroke(cr);
    // Soft dots of the accent colour for texture.
    for (int i = 0; i < 14; ++i) {
        // Fixed multipliers and fmod scatter the dots without a random generator, which keeps the
        // output identical between runs. On the 960 by 240 banner, dot 7 has x = 999 - 960 = 39
        // and y = 527 - 480 = 47. Radii cycle through 10, 16, 22 and 28.
        double x = std::fmod(i * 137.0 + 40, w), y = std::fmod(i * 71.0 + 30, h);
        cairo_arc(cr, x, y, 10 + (i % 4) * 6, 0, 2 * M_PI);
        cairo_set_source_rgba(cr, g.accent.r, g.accent.g, g.accent.b, 0.18);
        cairo_fill(cr);
    }
}

// Draws in units of the disc's radius, with (cx, cy) as the origin and s as the radius in pixels.
// Line widths scale too: 0.06 is about 4.9 pixels at the banner's s of 81.6.
void DrawEmblem(cairo_t* cr, const Game& g, double cx, double cy, double s) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, s, s);
    // Shadow, offset away from the top-left light.
    cairo_arc(cr, 6, 8, 1.0, 0, 2 * M_PI);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.18);
    cairo_fill(cr);
    cairo_arc(cr, 0, 0, 1.0, 0, 2 * M_PI);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_fill_preserve(cr);
    cairo_set_source_rgb(cr, g.ink.r, g.ink.g, g.ink.b);
    cairo_set_line_width(cr, 0.06);
    cairo_stroke(cr);
    // The accent is the starting colour for each emblem; a case that needs another one sets it
    // after its accent parts are filled.
    cairo_set_source_rgb(cr, g.accent.r, g.accent.g, g.accent.b);
    switch (g.emblem) {
        case Emblem::Wave:
            for (int k = 0; k < 3; ++k) {
                // The three waves lie at y = -0.35, -0.03 and 0.29, and one stroke after the loop
                // draws them all.
                double y = -0.35 + k * 0.32;
                cairo_move_to(cr, -0.7, y);
                cairo_curve_to(cr, -0.35, y - 0.25, -0.1, y + 0.25, 0.2, y);
                cairo_curve_to(cr, 0.4, y - 0.18, 0.55, y + 0.12, 0.7, y);
            }
            cairo_set_line_width(cr, 0.14);
            cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
            cairo_stroke(cr);
            break;
        case Emblem::Lantern:
            RoundRect(cr, -0.38, -0.45, 0.76, 0.9, 0.18);
            cairo_fill(cr);
            cairo_set_source_rgb(cr, 1.0, 0.93, 0.6);
            RoundRect(cr, -0.22, -0.3, 0.44, 0.6, 0.12);
            cairo_fill(cr);
            cairo_set_source_rgb(cr, g.ink.r, g.ink.g, g.ink.b);
            cairo_rectangle(cr, -0.12, -0.62, 0.24, 0.14);
            cairo_fill(cr);
            break;
        case Emblem::Berry:
            for (int k = 0; k < 5; ++k) {
                // Five circles stand 72 degrees apart, the first at the top because of the -M_PI /
                // 2. Neighbouring centres are about 0.35 apart and the radius is 0.24, so the
                // circles overlap into one cluster.
                double a = k * 2 * M_PI / 5 - M_PI / 2;
                cairo_arc(cr, 0.3 * std::cos(a), 0.3 * std::sin(a) + 0.08, 0.24, 0, 2 * M_PI);
                cairo_fill(cr);
            }
            cairo_set_source_rgb(cr, 0.36, 0.62, 0.32);
            cairo_move_to(cr, 0, -0.3);
            cairo_curve_to(cr, 0.2, -0.75, 0.5, -0.6, 0.45, -0.5);
            cairo_curve_to(cr, 0.3, -0.45, 0.1, -0.4, 0, -0.3);
            cairo_fill(cr);
            break;
    }
    // Takes back the scaling as well as the line width and cap; otherwise Title would place its
    // text in emblem units.
    cairo_restore(cr);
}

// x and y give the left end of the baseline. The text is drawn twice, the dark copy first, so that
// the ink colour covers it except for the shifted edge.
void Title(cairo_t* cr, const Game& g, const char* text, double x, double y, double size) {
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr, size);
    cairo_move_to(cr, x + 3, y + 4);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.25);
    cairo_show_text(cr, text);
    cairo_move_to(cr, x, y);
    cairo_set_source_rgb(cr, g.ink.r, g.ink.g, g.ink.b);
    cairo_show_text(cr, text);
}

bool Write(const Game& g, const std::filesystem::path& file, int w, int h, bool banner) {
    Surface surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h), cairo_surface_destroy);
    Context cr(cairo_create(surface.get()), cairo_destroy);
    Background(cr.get(), g, w, h);
    if (banner) {
        // Banner positions derive from the height alone: at 240 the emblem is centred at (132,
        // 120) with radius 81.6, and the title starts at x = 252 in size 62.4.
        DrawEmblem(cr.get(), g, h * 0.55, h * 0.5, h * 0.34);
        Title(cr.get(), g, g.title, h * 1.05, h * 0.6, h * 0.26);
    } else {
        DrawEmblem(cr.get(), g, w * 0.5, h * 0.42, h * 0.26);
        cairo_text_extents_t ext;
        cairo_select_font_face(cr.get(), "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL,
                               CAIRO_FONT_WEIGHT_BOLD);
        // The font and size must match what Title sets below, or the measured width would not fit
        // the drawn text.
        cairo_set_font_size(cr.get(), h * 0.13);
        cairo_text_extents(cr.get(), g.title, &ext);
        // Centres the visible ink and not the advance. With a width of 400 and a bearing of 5 on
        // 840 pixels, x is 220 - 5 = 215 and the ink runs from 220 to 620.
        Title(cr.get(), g, g.title, (w - ext.width) / 2 - ext.x_bearing, h * 0.88, h * 0.13);
    }
    // cairo does not create folders, so this has to come before the write. A folder that already
    // exists is fine.
    std::filesystem::create_directories(file.parent_path());
    return cairo_surface_write_to_png(surface.get(), file.c_str()) == CAIRO_STATUS_SUCCESS;
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"Draws the promoted games' pictures"};
    std::string out;
    app.add_option("--out", out, "output folder (one folder per game)")->required();
    CLI11_PARSE(app, argc, argv);
    // The four colours are, in order, the gradient's top and bottom, the accent and the ink. The
    // first text becomes the folder name, the second is the one drawn.
    const std::vector<Game> games = {
        {"tidepool", "Tidepool Match", Hex(0x8fd3e8), Hex(0x2f7fb0), Hex(0x1f6f9e), Hex(0x163a5c),
         Emblem::Wave},
        {"lanternlane", "Lantern Lane", Hex(0xf6c27a), Hex(0xc9623f), Hex(0xd9773a), Hex(0x4a2418),
         Emblem::Lantern},
        {"cloudberry", "Cloudberry Garden", Hex(0xd9ecc4), Hex(0x7bb36a), Hex(0xd4485a),
         Hex(0x2d4a2a), Emblem::Berry},
    };
    for (const Game& g : games) {
        const auto dir = std::filesystem::path(out) / g.bundle;
        // Stops at the first picture that fails, so pictures written before it stay on disk.
        if (!Write(g, dir / "pause_screen.png", 960, 240, true) ||
            !Write(g, dir / "popup_screen.png", 840, 420, false)) {
            std::fprintf(stderr, "promoart: cannot write %s\n", dir.c_str());
            return 1;
        }
    }
    return 0;
}

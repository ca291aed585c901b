// Full-picture layers: walls, floors, skies, hills, water, ground, skylines
// and the final light pass. They draw in picture pixels (no object frame).

#include <cmath>
#include <numbers>

#include "tools/scenegen/lib/CairoHandles.h"
#include "tools/scenegen/lib/ObjectLibrary.h"

namespace scenegen {
namespace {

// Reads an optional parameter by position. A 0 that is present counts as given, so to set a later
// parameter a scene must also fill in those before it.
double P(const SceneObject& o, std::size_t i, double fallback) {
    return i < o.params.size() ? o.params[i] : fallback;
}

void Src(cairo_t* cr, const Color& c) {
    cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a);
}

// Paints from the top of the picture down to floorY, then the pattern chosen by style, then the
// wainscot and the skirting board. The order matters, since the later parts cover the lower ends
// of the pattern. A style without a case leaves the plain gradient.
void Wall(Painter& p, const SceneObject& o, const SceneStyle& s) {
    cairo_t* cr = p.Cr();
    const double floorY = P(o, 0, s.height * 0.7);
    p.RoundRect(0, 0, s.width, floorY, 0);
    p.VGradient(o.c1.Tint(0.1), o.c1.Shade(0.06));
    const Color pat = o.c2.WithAlpha(0.35);
    switch (o.style) {
        case 1:  // vertical stripes
            p.Stripes(pat, 64, 22, 0);
            break;
        case 2:  // small dots
            p.Dots(pat, 38, 3.2);
            break;
        case 3: {  // diamonds lattice
            cairo_save(cr);
            cairo_new_path(cr);
            // Each step adds one falling and one rising line at 45 degrees, 70 pixels apart.
            // Starting at -floorY lets lines that begin left of the picture cross its left part.
            // All of them go into one path and one stroke, so the translucent colour does not
            // darken where they cross.
            for (double x = -floorY; x < s.width + floorY; x += 70) {
                cairo_move_to(cr, x, 0);
                cairo_line_to(cr, x + floorY, floorY);
                cairo_move_to(cr, x + floorY, 0);
                cairo_line_to(cr, x, floorY);
            }
            Src(cr, pat);
            cairo_set_line_width(cr, 2.5);
            cairo_stroke(cr);
            cairo_restore(cr);
            break;
        }
        case 4: {  // tiles from params[1] down to the floor (kitchen backsplash)
            const double top = P(o, 1, floorY * 0.45);
            cairo_save(cr);
            p.RoundRect(0, top, s.width, floorY - top, 0);
            p.Flat(o.c2.Mix(o.c1, 0.35));
            // Cuts the tiles to this band, because the last row can reach past floorY. The restore
            // after the loops removes the clip again.
            cairo_clip(cr);
            const double t = 34;
            int row = 0;
            for (double y = top; y < floorY; y += t, ++row) {
                // Odd rows start at -17, half of a 34 pixel tile, which gives a brick-like offset.
                // Even rows start at 0.
                for (double x = (row % 2) * -t / 2; x < s.width; x += t) {
                    p.RoundRect(x + 1.5, y + 1.5, t - 3, t - 3, 4);
                    p.Fill(o.c2, 0.1);
                    cairo_new_path(cr);
                }
            }
            cairo_restore(cr);
            break;
        }
        case 5: {  // wooden planks wall (cabin, workshop)
            for (double x = 0; x < s.width; x += 56) {
                // The plank runs 4 pixels past the wall at both ends, so its outline there falls
                // outside the wall. The skirting board later covers the lower end, as it reaches
                // from floorY - 18 to floorY + 4.
                p.RoundRect(x, -4, 56, floorY + 8, 3);
                p.Fill(o.c1.Mix(o.c2, p.Random().Range(0, 0.3)), 0.08);
                p.Grain(o.c1.Shade(0.4), 7, 0.18);
                cairo_set_source_rgba(cr, 0, 0, 0, 0.16);
                cairo_set_line_width(cr, 2);
                // Outlines the plank itself, so this relies on Fill and Grain leaving its path in
                // place.
                cairo_stroke(cr);
            }
            break;
        }
        default:
            break;
    }
    // Wainscot panels along the lower wall when asked for (params[2] = height).
    const double wain = P(o, 2, 0);
    if (wain > 0) {
        const double top = floorY - wain;
        p.RoundRect(-4, top, s.width + 8, wain, 0);
        p.Fill(o.c3.Mix(o.c1, 0.35), 0.06);
        cairo_new_path(cr);
        for (double x = 18; x < s.width; x += 120) {
            // Panels of 96 repeat every 120 pixels. Each starts 18 below the wainscot's top and
            // ends 26 above the floor line, 8 clear of the skirting board; the height needs to be
            // above 44 for a panel to have any.
            p.RoundRect(x, top + 18, 96, wain - 44, 5);
            p.Flat(Color{0, 0, 0, 0});
            p.Outline(o.c3.Mix(o.c1, 0.35), 2);
        }
        p.RoundRect(-4, top - 6, s.width + 8, 12, 4);
        p.Shape(o.c3, 2, 0.2);
    }
    // Skirting board.
    p.RoundRect(-4, floorY - 18, s.width + 8, 22, 3);
    p.Shape(o.c3, 2.5, 0.2);
}

// y0 has the same default as floorY in Wall. A scene that sets one should set the other to the
// same value, or the two layers overlap or leave a gap.
void Floor(Painter& p, const SceneObject& o, const SceneStyle& s) {
    cairo_t* cr = p.Cr();
    const double y0 = P(o, 0, s.height * 0.7);
    const double h = s.height - y0;
    p.RoundRect(0, y0, s.width, h, 0);
    p.VGradient(o.c1.Shade(0.08), o.c1.Tint(0.04));
    if (o.style == 0) {  // planks, rows getting taller towards the viewer
        double y = y0;
        int row = 0;
        while (y < s.height) {
            // The first row is 16 high, the next 16 + 16 * 0.18 = 18.88, and so on, which suggests
            // perspective without a projection.
            const double ph = 16 + (y - y0) * 0.18;
            // The random start left of the picture keeps the plank joints of neighbouring rows
            // from lining up.
            double x = -p.Random().Range(0, 180);
            while (x < s.width) {
                const double len = p.Random().Range(150, 260);
                p.RoundRect(x, y, len, ph, 2);
                p.Flat(o.c1.Mix(o.c2, p.Random().Range(0, 0.35)).Shade(0.02 * (row % 2)));
                p.Grain(o.c1.Shade(0.5), 3, 0.14);
                cairo_set_source_rgba(cr, 0.1, 0.05, 0.02, 0.22);
                cairo_set_line_width(cr, 1.6);
                cairo_stroke(cr);
                x += len;
            }
            y += ph;
            ++row;
        }
    } else if (o.style == 1) {  // checker tiles
        double y = y0;
        int row = 0;
        while (y < s.height) {
            // Rows are 22, then 27.5 high, and a tile is 1.6 times as wide as high. As the width
            // changes from row to row, the columns do not line up exactly.
            const double th = 22 + (y - y0) * 0.25;
            const double tw = th * 1.6;
            // The condition lets i run one tile beyond the width, so odd rows, which are shifted
            // half a tile to the left, still reach the right edge.
            for (int i = 0; i * tw - tw < s.width; ++i) {
                p.RoundRect(i * tw - (row % 2) * tw / 2, y, tw, th, 2);
                p.Flat(((i + row) % 2) ? o.c1 : o.c2);
                cairo_set_source_rgba(cr, 0, 0, 0, 0.12);
                cairo_set_line_width(cr, 1.5);
                cairo_stroke(cr);
            }
            y += th;
            ++row;
        }
    } else {  // carpet with a soft weave
        p.Dots(o.c2.WithAlpha(0.18), 12, 1.6);
    }
    // The floor darkens under the wall line (ambient occlusion).
    PatternPtr g(cairo_pattern_create_linear(0, y0, 0, y0 + 60));
    cairo_pattern_add_color_stop_rgba(g.get(), 0, 0.1, 0.05, 0.1, 0.28);
    cairo_pattern_add_color_stop_rgba(g.get(), 1, 0.1, 0.05, 0.1, 0);
    cairo_new_path(cr);
    cairo_rectangle(cr, 0, y0, s.width, 60);
    cairo_set_source(cr, g.get());
    cairo_fill(cr);
}

// The gradient ends at the horizon but the rectangle covers the whole picture. Below the horizon
// cairo continues with the last stop, so c2 fills whatever later layers leave open.
void Sky(Painter& p, const SceneObject& o, const SceneStyle& s) {
    cairo_t* cr = p.Cr();
    const double horizon = P(o, 0, s.height * 0.6);
    cairo_new_path(cr);
    cairo_rectangle(cr, 0, 0, s.width, s.height);
    PatternPtr g(cairo_pattern_create_linear(0, 0, 0, horizon));
    cairo_pattern_add_color_stop_rgb(g.get(), 0, o.c1.r, o.c1.g, o.c1.b);
    cairo_pattern_add_color_stop_rgb(g.get(), 0.65, o.c1.Mix(o.c2, 0.6).r, o.c1.Mix(o.c2, 0.6).g,
                                     o.c1.Mix(o.c2, 0.6).b);
    cairo_pattern_add_color_stop_rgb(g.get(), 1, o.c2.r, o.c2.g, o.c2.b);
    cairo_set_source(cr, g.get());
    cairo_fill(cr);
    if (o.style == 2) {  // night: stars
        for (int i = 0; i < 90; ++i) {
            // x and y are drawn in separate initialisers, whose order is fixed. As arguments of
            // one call their order would be up to the compiler, and the same seed could give
            // another sky. Stars stay within the upper 80% above the horizon.
            const double x = p.Random().Range(0, s.width), y = p.Random().Range(0, horizon * 0.8);
            const double r = p.Random().Range(0.8, 2.2);
            p.Circle(x, y, r);
            cairo_set_source_rgba(cr, 1, 0.97, 0.85, p.Random().Range(0.4, 0.95));
            cairo_fill(cr);
        }
    }
    // A faint glow where the light comes from.
    PatternPtr glow(cairo_pattern_create_radial(s.width * 0.18, horizon * 0.25, 0, s.width * 0.18,
                                                horizon * 0.25, s.width * 0.6));
    cairo_pattern_add_color_stop_rgba(glow.get(), 0, o.c3.r, o.c3.g, o.c3.b, 0.35);
    // The outer stop keeps the glow's colour and only drops the alpha to 0, so the circle has no
    // visible edge.
    cairo_pattern_add_color_stop_rgba(glow.get(), 1, o.c3.r, o.c3.g, o.c3.b, 0);
    cairo_rectangle(cr, 0, 0, s.width, s.height);
    cairo_set_source(cr, glow.get());
    cairo_fill(cr);
}

// Rolling ridge line from the seed: params baseY, amplitude, bumps.
std::vector<Pt> Ridge(Painter& p, const SceneObject& o, const SceneStyle& s, bool jagged) {
    // Returns points from left to right for Hills (smooth) and Mountains (jagged). bumps has to be
    // at least 1 for the smooth form, where n = bumps * 6 is a divisor.
    const double base = P(o, 0, s.height * 0.6), amp = P(o, 1, 60);
    const int bumps = static_cast<int>(P(o, 2, 4));
    std::vector<Pt> pts;
    const int n = jagged ? bumps * 2 + 1 : bumps * 6;
    std::vector<double> phase(4);
    for (double& ph : phase)
        ph = p.Random().Range(0, 6.28);
    for (int i = 0; i <= n; ++i) {
        // The line runs from 40 pixels left of the picture to 40 right of it, so its ends and
        // their strokes stay out of view.
        const double x = -40 + (s.width + 80) * i / n;
        double y;
        if (jagged) {
            // Odd points are peaks at 0.6 to 1.0 of the amplitude, even ones valleys at 0 to 0.3.
            // Mountains depends on this alternation to find its peaks.
            y = base -
                (i % 2 ? amp * p.Random().Range(0.6, 1.0) : amp * p.Random().Range(0.0, 0.3));
        } else {
            const double t = static_cast<double>(i) / n * 6.283 * bumps / 3;
            // The bracket stays between 0 and 1, as 0.5 - 0.3 - 0.2 = 0, so the ridge lies between
            // base and base - amp. The factor 2.3 keeps the two waves from repeating together.
            y = base -
                amp * (0.5 + 0.3 * std::sin(t + phase[0]) + 0.2 * std::sin(2.3 * t + phase[1]));
        }
        pts.push_back({x, y});
    }
    return pts;
}

void Hills(Painter& p, const SceneObject& o, const SceneStyle& s) {
    cairo_t* cr = p.Cr();
    std::vector<Pt> ridge = Ridge(p, o, s, false);
    cairo_new_path(cr);
    // The shape is closed 10 pixels below the picture and 40 beyond its sides, so the outline
    // stroked at the end shows along the ridge only.
    cairo_move_to(cr, -40, s.height + 10);
    cairo_line_to(cr, ridge[0].x, ridge[0].y);
    for (std::size_t i = 1; i + 1 < ridge.size(); ++i) {
        // Each curve ends halfway between two ridge points and uses the ridge point itself for
        // both controls. Neighbouring curves therefore meet in the same direction, without a
        // corner; the ridge is pulled towards its points but does not pass through the inner ones.
        const Pt m{(ridge[i].x + ridge[i + 1].x) / 2, (ridge[i].y + ridge[i + 1].y) / 2};
        cairo_curve_to(cr, ridge[i].x, ridge[i].y, ridge[i].x, ridge[i].y, m.x, m.y);
    }
    cairo_line_to(cr, ridge.back().x, ridge.back().y);
    cairo_line_to(cr, s.width + 40, s.height + 10);
    cairo_close_path(cr);
    p.VGradient(o.c1.Tint(0.12), o.c1.Shade(0.1));
    if (o.style == 1)
        p.Dots(o.c2.WithAlpha(0.25), 26, 2.5);  // fields, far trees
    if (o.style == 2)
        p.Stripes(o.c2.WithAlpha(0.18), 40, 14, 70);  // ploughed rows
    Src(cr, o.c1.Shade(0.2).WithAlpha(0.5));
    cairo_set_line_width(cr, 2.5);
    // Strokes the hill's outline, which the gradient and the optional texture above must have left
    // as the current path.
    cairo_stroke(cr);
}

void Mountains(Painter& p, const SceneObject& o, const SceneStyle& s) {
    cairo_t* cr = p.Cr();
    std::vector<Pt> ridge = Ridge(p, o, s, true);
    // A copy gets the two lower corners, because the ridge itself is needed unchanged for the
    // peaks below.
    std::vector<Pt> poly = ridge;
    poly.push_back({s.width + 40.0, s.height + 10.0});
    poly.push_back({-40, s.height + 10.0});
    p.Poly(poly);
    p.VGradient(o.c1.Tint(0.05), o.c1.Shade(0.05));
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    Src(cr, o.c1.Shade(0.2).WithAlpha(0.6));
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
    // Snow caps and a lit flank on each peak.
    for (std::size_t i = 1; i + 1 < ridge.size(); i += 2) {
        // Steps over the odd points, the peaks, with a valley on either side. With 4 bumps there
        // are ten points; peaks 1, 3, 5 and 7 are used, and point 9 lies beyond the right edge
        // without a right neighbour.
        const Pt a = ridge[i - 1], t = ridge[i], b = ridge[i + 1];
        // The cap's outer corners lie 28% down each flank. The two points between them lie at
        // 22.4% and 30.8% of the drop, which makes the lower edge of the snow uneven.
        const double f = 0.28;
        p.Poly({t,
                {t.x + (b.x - t.x) * f, t.y + (b.y - t.y) * f},
                {t.x + (b.x - t.x) * f * 0.5, t.y + (b.y - t.y) * f * 0.8},
                {t.x + (a.x - t.x) * f * 0.4, t.y + (a.y - t.y) * f * 1.1},
                {t.x + (a.x - t.x) * f, t.y + (a.y - t.y) * f}});
        p.Flat(o.c2);
        cairo_new_path(cr);
        // The second corner works out to the left valley a. The triangle thus covers the left
        // flank, the side that faces the light from the top-left.
        p.Poly({t, {t.x + (a.x - t.x), t.y + (a.y - t.y)}, {t.x + (a.x - t.x) * 0.5, a.y + 30}});
        cairo_set_source_rgba(cr, 1, 1, 1, 0.08);
        cairo_fill(cr);
    }
}

// params[0] and params[1] are the upper and lower edge, so the same layer can draw a lake with
// land in front or a sea that reaches the bottom of the picture.
void Water(Painter& p, const SceneObject& o, const SceneStyle& s) {
    cairo_t* cr = p.Cr();
    const double top = P(o, 0, s.height * 0.55), bottom = P(o, 1, s.height);
    p.RoundRect(0, top, s.width, bottom - top, 0);
    p.VGradient(o.c1, o.c2);
    cairo_new_path(cr);
    // Wave strokes get longer and further apart towards the viewer.
    for (double y = top + 10; y < bottom; y += 10 + (y - top) * 0.08) {
        // A stroke 100 pixels below the horizon is 18 + 18 = 36 long, and the next row follows 18
        // further down; at the first row the step is 10.8.
        const double len = 18 + (y - top) * 0.18;
        // The random start and spacing keep the strokes from forming columns. Steps are 2.2 to 3.5
        // lengths, so the gap is at least 1.2 lengths.
        for (double x = p.Random().Range(-60, 0); x < s.width;
             x += len * p.Random().Range(2.2, 3.5)) {
            cairo_move_to(cr, x, y);
            cairo_curve_to(cr, x + len * 0.3, y - 3, x + len * 0.7, y - 3, x + len, y);
        }
    }
    Src(cr, o.c3.WithAlpha(0.45));
    cairo_set_line_width(cr, 2.2);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
    // Bright line at the horizon.
    p.Line(0, top + 1, s.width, top + 1, o.c3.WithAlpha(0.6), 2);
}

void Ground(Painter& p, const SceneObject& o, const SceneStyle& s) {
    cairo_t* cr = p.Cr();
    // curve bends the upper edge; 0 keeps it straight. With 40, the left end lies 40 below top,
    // the middle about 22 above it and the right end 24 below, a gentle mound.
    const double top = P(o, 0, s.height * 0.6), curve = P(o, 1, 0);
    cairo_new_path(cr);
    cairo_move_to(cr, -10, top + curve);
    cairo_curve_to(cr, s.width * 0.3, top - curve, s.width * 0.7, top - curve, s.width + 10,
                   top + curve * 0.6);
    cairo_line_to(cr, s.width + 10, s.height + 10);
    cairo_line_to(cr, -10, s.height + 10);
    cairo_close_path(cr);
    p.VGradient(o.c1.Tint(0.05), o.c1.Shade(0.08));
    if (o.style == 0) {  // grass strokes
        cairo_save(cr);
        // The clip takes over the ground's outline, and the new path then drops it, so the blades
        // do not become part of it. Blades are scattered from top - curve down, which includes
        // places above the sloping edge, and the clip hides those.
        cairo_clip_preserve(cr);
        cairo_new_path(cr);
        for (int i = 0; i < 700; ++i) {
            const double x = p.Random().Range(0, s.width),
                         y = p.Random().Range(top - curve, s.height);
            // Blades grow towards the viewer: 200 pixels below top they are 5 + 6 = 11 long.
            const double len = 5 + (y - top) * 0.03;
            cairo_move_to(cr, x, y);
            cairo_line_to(cr, x + p.Random().Range(-2, 2), y - len);
        }
        Src(cr, o.c2.WithAlpha(0.35));
        cairo_set_line_width(cr, 1.8);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_stroke(cr);
        cairo_restore(cr);
    } else if (o.style == 1) {  // sand grains
        cairo_save(cr);
        cairo_clip_preserve(cr);
        cairo_new_path(cr);
        for (int i = 0; i < 900; ++i) {
            const double x = p.Random().Range(0, s.width),
                         y = p.Random().Range(top - curve, s.height);
            // Without it, cairo would join each grain to the previous one with a line, and the
            // fill would cover the areas between them.
            cairo_new_sub_path(cr);
            cairo_arc(cr, x, y, p.Random().Range(0.8, 1.8), 0, 6.283);
        }
        Src(cr, o.c2.WithAlpha(0.35));
        cairo_fill(cr);
        cairo_restore(cr);
    } else if (o.style == 2) {  // paving stones
        cairo_save(cr);
        cairo_clip_preserve(cr);
        int row = 0;
        for (double y = top - curve; y < s.height; ++row) {
            // With no curve the rows are 18, then 20.52 high. Stones are twice as wide as high,
            // and odd rows shift left by th, half a stone.
            const double th = 18 + (y - top) * 0.14;
            for (double x = (row % 2) * -th; x < s.width; x += th * 2) {
                p.RoundRect(x + 2, y + 2, th * 2 - 4, th - 4, 5);
                p.Flat(o.c1.Mix(o.c2, p.Random().Range(0, 0.4)));
                cairo_set_source_rgba(cr, 0, 0, 0, 0.12);
                cairo_set_line_width(cr, 1.5);
                cairo_stroke(cr);
            }
            y += th;
        }
        cairo_restore(cr);
    }
    // When no texture was drawn the ground's outline can still be the current path; dropping it
    // keeps it out of the next layer's drawing.
    cairo_new_path(cr);
}

// walk and curb are the upper edges of the pavement and the kerb, and the asphalt fills the rest.
// walk must lie above curb, that is, be the smaller number.
void Road(Painter& p, const SceneObject& o, const SceneStyle& s) {
    cairo_t* cr = p.Cr();
    const double walk = P(o, 0, s.height * 0.68), curb = P(o, 1, s.height * 0.8);
    // Pavement with slab joints.
    p.RoundRect(0, walk, s.width, curb - walk, 0);
    p.VGradient(o.c2.Shade(0.05), o.c2.Tint(0.05));
    cairo_new_path(cr);
    for (double x = 0; x < s.width; x += 80) {
        cairo_move_to(cr, x, walk);
        // The joints lean 20 pixels to the left on their way down, a hint of perspective.
        cairo_line_to(cr, x - 20, curb);
    }
    cairo_move_to(cr, 0, (walk + curb) / 2);
    cairo_line_to(cr, s.width, (walk + curb) / 2);
    Src(cr, o.c2.Shade(0.3).WithAlpha(0.35));
    cairo_set_line_width(cr, 1.6);
    cairo_stroke(cr);
    // Kerb and asphalt.
    p.RoundRect(-5, curb, s.width + 10, 10, 2);
    p.Shape(o.c2.Tint(0.2), 2);
    p.RoundRect(0, curb + 10, s.width, s.height - curb, 0);
    p.VGradient(o.c1, o.c1.Shade(0.1));
    cairo_new_path(cr);
    // The dashes lie a little below the middle of the asphalt: at a height of 720 with the default
    // curb of 576, at 586 + 134 * 0.55 = 659.7. They are 70 long with gaps of 60.
    const double mid = curb + 10 + (s.height - curb - 10) * 0.55;
    for (double x = 20; x < s.width; x += 130) {
        p.RoundRect(x, mid - 4, 70, 8, 4);
        p.Flat(o.c3);
        cairo_new_path(cr);
    }
}

// Distant rows of buildings: params baseY, max height.
void Skyline(Painter& p, const SceneObject& o, const SceneStyle& s) {
    cairo_t* cr = p.Cr();
    const double base = P(o, 0, s.height * 0.6), maxH = P(o, 1, 180);
    double x = -20;
    while (x < s.width) {
        const double w = p.Random().Range(50, 110), h = p.Random().Range(maxH * 0.4, maxH);
        // The block reaches 4 pixels below base, so a layer that starts at base covers its foot.
        p.TopRound(x, base - h, w, h + 4, p.Random().Chance(0.3) ? 14 : 3);
        p.Flat(o.c1.Mix(o.c2, p.Random().Range(0, 0.3)));
        cairo_new_path(cr);
        // Windows keep 14 pixels from roof and base. A house 50 wide and 90 high has room for two
        // columns and four rows, and Chance leaves some of them dark.
        for (double wy = base - h + 14; wy < base - 14; wy += 20) {
            for (double wx = x + 10; wx < x + w - 14; wx += 16) {
                if (p.Random().Chance(0.55))
                    continue;
                cairo_rectangle(cr, wx, wy, 7, 10);
            }
        }
        Src(cr, o.c3.WithAlpha(0.55));
        cairo_fill(cr);
        // The next house overlaps this one by 4 pixels, so no sky shows between them.
        x += w - 4;
    }
}

// Distant forest of pines along a line: params baseY, height.
void Treeline(Painter& p, const SceneObject& o, const SceneStyle& s) {
    cairo_t* cr = p.Cr();
    const double base = P(o, 0, s.height * 0.6), th = P(o, 1, 90);
    cairo_new_path(cr);
    // All trees and the strip below them form one path that is filled once, so overlapping pines
    // merge into a single silhouette even with a translucent colour. At th = 90 a tree is 54 to 99
    // high, and its width follows at 0.42 of that.
    for (double x = -20; x < s.width + 20; x += p.Random().Range(18, 32)) {
        const double h = th * p.Random().Range(0.6, 1.1), w = h * 0.42;
        const double b = base + p.Random().Range(-6, 6);
        cairo_move_to(cr, x - w / 2, b);
        cairo_line_to(cr, x, b - h);
        cairo_line_to(cr, x + w / 2, b);
        cairo_close_path(cr);
    }
    // Fills everything from the foot of the trees to the bottom of the picture, so nearer layers
    // can start lower without a gap.
    cairo_rectangle(cr, -20, base - 2, s.width + 40, s.height - base + 2);
    Src(cr, o.c1);
    cairo_fill(cr);
}

// Last layer: warm light from the top-left and a soft vignette.
void Lighting(Painter& p, const SceneObject& o, const SceneStyle& s) {
    // Tints what is already painted, so this layer must come after the others. The night tint goes
    // on first, which lets the warm light and the vignette lie over it.
    cairo_t* cr = p.Cr();
    const double strength = P(o, 0, 1);
    const double night = P(o, 1, 0);
    if (night > 0) {
        // Evening blue over everything; lamp glows were drawn brighter to survive it.
        cairo_new_path(cr);
        cairo_rectangle(cr, 0, 0, s.width, s.height);
        cairo_set_source_rgba(cr, 0.12, 0.12, 0.32, 0.22 * night);
        cairo_fill(cr);
    }
    PatternPtr light(cairo_pattern_create_radial(s.width * 0.15, s.height * 0.05, 0, s.width * 0.15,
                                                 s.height * 0.05, s.width * 0.9));
    cairo_pattern_add_color_stop_rgba(light.get(), 0, o.c1.r, o.c1.g, o.c1.b, 0.16 * strength);
    cairo_pattern_add_color_stop_rgba(light.get(), 1, o.c1.r, o.c1.g, o.c1.b, 0);
    cairo_new_path(cr);
    cairo_rectangle(cr, 0, 0, s.width, s.height);
    cairo_set_source(cr, light.get());
    cairo_fill(cr);
    PatternPtr vig(cairo_pattern_create_radial(s.width / 2, s.height / 2, s.height * 0.45,
                                               s.width / 2, s.height / 2, s.width * 0.72));
    // The centre stays clear up to 0.45 of the height. At 1280 by 720 the fade runs from radius
    // 324 to about 922; a corner is about 734 away, so it gets some 0.15 alpha at strength 1.
    cairo_pattern_add_color_stop_rgba(vig.get(), 0, o.c2.r, o.c2.g, o.c2.b, 0);
    cairo_pattern_add_color_stop_rgba(vig.get(), 1, o.c2.r, o.c2.g, o.c2.b, 0.22 * strength);
    cairo_rectangle(cr, 0, 0, s.width, s.height);
    cairo_set_source(cr, vig.get());
    cairo_fill(cr);
}

}  // namespace

// The draw functions are local to this file, so this table is the only way to reach them. The
// names are the keys they are stored under, and renaming one breaks scenes that use it.
void RegisterBackdrops(ObjectLibrary& lib) {
    lib.Add("wall", {.draw = Wall});
    lib.Add("floor", {.draw = Floor});
    lib.Add("sky", {.draw = Sky});
    lib.Add("hills", {.draw = Hills});
    lib.Add("mountains", {.draw = Mountains});
    lib.Add("water", {.draw = Water});
    lib.Add("ground", {.draw = Ground});
    lib.Add("road", {.draw = Road});
    lib.Add("skyline", {.draw = Skyline});
    lib.Add("treeline", {.draw = Treeline});
    lib.Add("lighting", {.draw = Lighting});
}

}  // namespace scenegen

// White glyphs on a 128 x 128 box with a soft shadow below: pause, play, sound,
// music, settings and the rest. White lets the game tint them; holes are cut with
// the clear operator so they stay see-through.

#include <cmath>
#include <numbers>

#include "tools/uiart/ArtItem.h"
#include "tools/uiart/Palette.h"
#include "tools/uiart/Shapes.h"

namespace uiart {

namespace {

// Angles are in radians and y grows downwards, so increasing angles turn clockwise on screen: pi /
// 2 points down and 1.5 pi points up.
constexpr double kPi = std::numbers::pi;

// Leaves the path in place after filling: Play, Home and Bolt stroke the same outline straight
// afterwards.
void White(const Painter& p) {
    p.Fill(palette::kWhite);
}
void Line(const Painter& p, double width) {
    p.Stroke(palette::kWhite, width);
}
// Erases whatever is already drawn inside the current path, so a hole comes after the white it
// goes through and before any white that sits inside it. The operator is context state; left at
// CLEAR, it would carry over to later drawing.
void Cut(const Painter& p) {
    cairo_set_operator(p.Cr(), CAIRO_OPERATOR_CLEAR);
    cairo_fill_preserve(p.Cr());
    cairo_set_operator(p.Cr(), CAIRO_OPERATOR_OVER);
}
// Keeps the path, so a caller can run a thinner white line down the middle of the gap, as Strike
// does. Cap, join and dash are used as the context holds them.
void CutLine(const Painter& p, double width) {
    cairo_set_operator(p.Cr(), CAIRO_OPERATOR_CLEAR);
    cairo_set_line_width(p.Cr(), width);
    cairo_stroke_preserve(p.Cr());
    cairo_set_operator(p.Cr(), CAIRO_OPERATOR_OVER);
}
// Starts a fresh path because the fills and strokes here keep theirs; otherwise the previous shape
// would be drawn again along with the new line.
void Segment(const Painter& p, double x0, double y0, double x1, double y1) {
    cairo_new_path(p.Cr());
    cairo_move_to(p.Cr(), x0, y0);
    cairo_line_to(p.Cr(), x1, y1);
}
// The path stays open with its current point at the a1 end, which lets Lock continue straight into
// a leg.
void Arc(const Painter& p, double cx, double cy, double r, double a0, double a1) {
    cairo_new_path(p.Cr());
    cairo_arc(p.Cr(), cx, cy, r, a0, a1);
}
// The closing edge is added here, so a list does not repeat its first corner.
void Polygon(const Painter& p, std::initializer_list<std::pair<double, double>> pts) {
    cairo_new_path(p.Cr());
    bool first = true;
    for (auto [x, y] : pts) {
        if (first) {
            cairo_move_to(p.Cr(), x, y);
            first = false;
        } else {
            cairo_line_to(p.Cr(), x, y);
        }
    }
    cairo_close_path(p.Cr());
}
// A diagonal strike-through with a see-through gap on each side.
void Strike(const Painter& p) {
    // The cleared band is 24 wide and the bar 11, which leaves (24 - 11) / 2 = 6.5 units clear on
    // each side. Call this last: anything drawn later would cover the gap.
    Segment(p, 26, 22, 102, 106);
    CutLine(p, 24);
    Line(p, 11);
}

void Pause(Painter& p) {
    p.RoundedRect(32, 28, 24, 72, 9);
    White(p);
    p.RoundedRect(72, 28, 24, 72, 9);
    White(p);
}

void Play(Painter& p) {
    Polygon(p, {{46, 30}, {46, 98}, {100, 64}});
    White(p);
    // Half the stroke falls outside the triangle, so it grows by 7 units; the left edge moves from
    // x = 46 to 39.
    Line(p, 14);
}

void Close(Painter& p) {
    Segment(p, 36, 36, 92, 92);
    Line(p, 22);
    Segment(p, 92, 36, 36, 92);
    Line(p, 22);
}

void Check(Painter& p) {
    shapes::CheckPath(p, 64, 64, 84);
    Line(p, 20);
}

void Plus(Painter& p) {
    Segment(p, 64, 30, 64, 98);
    Line(p, 22);
    Segment(p, 30, 64, 98, 64);
    Line(p, 22);
}

void Back(Painter& p) {
    cairo_new_path(p.Cr());
    cairo_move_to(p.Cr(), 60, 30);
    cairo_line_to(p.Cr(), 28, 64);
    cairo_line_to(p.Cr(), 60, 98);
    Line(p, 20);
    Segment(p, 32, 64, 100, 64);
    Line(p, 20);
}

void Home(Painter& p) {
    Polygon(p, {{64, 20}, {110, 60}, {96, 60}, {96, 104}, {32, 104}, {32, 60}, {18, 60}});
    White(p);
    Line(p, 10);
    // The outline stroke takes the wall down to y = 109 (104 plus half of 10). The door stops at
    // 106, so a 3-unit sill remains below it.
    p.RoundedRect(54, 72, 20, 34, 6);
    Cut(p);
}

void Restart(Painter& p) {
    // Sweeps 1.72 pi, about 310 degrees, and leaves a gap of about 50 degrees near the top.
    Arc(p, 64, 66, 34, -kPi * 0.30, kPi * 1.42);
    Line(p, 16);
    // Arrow head at the open end of the arc, pointing on round into the gap.
    const double a = -kPi * 0.30;
    // With a at -54 degrees the arc starts near (84, 38.5). The tip lies 20 units along the
    // tangent, near (68, 27); the rear corners sit 4 units behind the start and 19 to either side,
    // wider than the 16-unit stroke.
    const double px = 64 + 34 * std::cos(a), py = 66 + 34 * std::sin(a);
    const double dx = std::sin(a), dy = -std::cos(a);  // counter-clockwise tangent
    const double nx = std::cos(a), ny = std::sin(a);   // outward normal
    Polygon(p, {{px + dx * 20, py + dy * 20},
                {px - dx * 4 + nx * 19, py - dy * 4 + ny * 19},
                {px - dx * 4 - nx * 19, py - dy * 4 - ny * 19}});
    White(p);
    Line(p, 6);
}

void Settings(Painter& p) {
    cairo_t* cr = p.Cr();
    const int teeth = 8;
    for (int i = 0; i < teeth; ++i) {
        cairo_save(cr);
        cairo_translate(cr, 64, 64);
        cairo_rotate(cr, i * 2 * kPi / teeth);
        // Each tooth is built pointing up and turned in steps of 45 degrees. It spans radii 22 to
        // 52, so its root merges into the 38-unit disc and stays clear of the 15-unit hole.
        p.RoundedRect(-11, -52, 22, 30, 6);
        White(p);
        cairo_restore(cr);
    }
    p.Circle(64, 64, 38);
    White(p);
    p.Circle(64, 64, 15);
    Cut(p);
}

void Speaker(Painter& p) {
    p.RoundedRect(18, 48, 24, 32, 6);
    White(p);
    // The cone starts at x = 36, inside the box that ends at 42, so no seam shows between them.
    Polygon(p, {{36, 50}, {66, 26}, {66, 102}, {36, 78}});
    White(p);
    Line(p, 8);
}

void SoundOn(Painter& p) {
    Speaker(p);
    // Both waves share one centre. At width 10 they cover radii 15 to 25 and 33 to 43, with 8
    // units clear between them.
    Arc(p, 68, 64, 20, -kPi / 4, kPi / 4);
    Line(p, 10);
    Arc(p, 68, 64, 38, -kPi / 4, kPi / 4);
    Line(p, 10);
}

void SoundOff(Painter& p) {
    Speaker(p);
    Segment(p, 82, 50, 106, 78);
    Line(p, 11);
    Segment(p, 106, 50, 82, 78);
    Line(p, 11);
}

void Note(Painter& p) {
    cairo_t* cr = p.Cr();
    // The transform only shapes the path: a unit circle becomes a tilted ellipse with half-axes 15
    // and 11. cairo_restore resets the transform but not the path, so the ellipse is still there
    // to fill.
    auto head = [&](double x, double y) {
        cairo_save(cr);
        cairo_translate(cr, x, y);
        cairo_rotate(cr, -0.45);
        cairo_scale(cr, 15, 11);
        cairo_new_path(cr);
        cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
        cairo_restore(cr);
        White(p);
    };
    head(40, 94);
    head(90, 82);
    p.RoundedRect(47, 30, 10, 66, 4);
    White(p);
    p.RoundedRect(97, 18, 10, 66, 4);
    White(p);
    // The beam rises 12 units from left to right, the same step as between the stem tops (30 and
    // 18) and the heads (94 and 82).
    Polygon(p, {{47, 30}, {107, 18}, {107, 38}, {47, 50}});
    White(p);
}

void MusicOn(Painter& p) {
    Note(p);
}
void MusicOff(Painter& p) {
    Note(p);
    Strike(p);
}

void Phone(Painter& p) {
    p.RoundedRect(44, 22, 40, 84, 10);
    White(p);
    p.RoundedRect(51, 32, 26, 56, 4);
    Cut(p);
}

void Vibration(Painter& p) {
    Phone(p);
    for (int side : {-1, 1}) {
        // The sign of side mirrors the zigzag: it starts at x = 32 or 96 and swings 8 units
        // outwards, to 24 or 104.
        const double x = 64 + side * 32;
        cairo_new_path(p.Cr());
        cairo_move_to(p.Cr(), x, 40);
        cairo_line_to(p.Cr(), x + side * 8, 50);
        cairo_line_to(p.Cr(), x, 60);
        cairo_line_to(p.Cr(), x + side * 8, 70);
        cairo_line_to(p.Cr(), x, 80);
        cairo_line_to(p.Cr(), x + side * 8, 90);
        Line(p, 7);
    }
}

void VibrationOff(Painter& p) {
    Vibration(p);
    Strike(p);
}

void Lightbulb(Painter& p) {
    cairo_t* cr = p.Cr();
    cairo_new_path(cr);
    // Runs clockwise over the top and stops near (89, 71). The lines narrow it to the neck, and
    // closing the path leads back to the arc's start near (39, 71).
    cairo_arc(cr, 64, 50, 33, kPi * 0.78, kPi * 2.22);
    cairo_line_to(cr, 80, 86);
    cairo_line_to(cr, 48, 86);
    cairo_close_path(cr);
    White(p);
    Line(p, 4);
    p.RoundedRect(46, 91, 36, 9, 4.5);
    White(p);
    p.RoundedRect(50, 103, 28, 9, 4.5);
    White(p);
    // A highlight cut out of the glass.
    Arc(p, 64, 50, 22, kPi * 1.1, kPi * 1.45);
    CutLine(p, 6);
}

void Magnifier(Painter& p) {
    p.Circle(54, 54, 30);
    Line(p, 14);
    // The handle starts about 32.5 units from the lens centre, within the ring's band of 23 to 37,
    // so the two join.
    Segment(p, 77, 77, 102, 102);
    Line(p, 20);
    Arc(p, 54, 54, 18, kPi * 1.05, kPi * 1.45);
    Line(p, 6);
}

void StarGlyph(Painter& p) {
    p.Star(64, 68, 54, 24, 5, 0.28);
    White(p);
}

void Lock(Painter& p) {
    // The arc ends at (86, 50) and the right leg carries on from there; the left leg needs its own
    // move. Both legs end at y = 62, hidden behind the body, whose top is at 56.
    Arc(p, 64, 50, 22, kPi, 2 * kPi);
    cairo_line_to(p.Cr(), 86, 62);
    cairo_move_to(p.Cr(), 42, 50);
    cairo_line_to(p.Cr(), 42, 62);
    Line(p, 13);
    p.RoundedRect(28, 56, 72, 54, 12);
    White(p);
    p.Circle(64, 78, 8);
    Cut(p);
    p.RoundedRect(60, 80, 8, 16, 3);
    Cut(p);
}

void Calendar(Painter& p) {
    p.RoundedRect(20, 28, 88, 80, 14);
    White(p);
    // The page below the header band.
    p.RoundedRect(28, 50, 72, 50, 6);
    Cut(p);
    for (int row = 0; row < 2; ++row) {
        for (int col = 0; col < 3; ++col) {
            // Cells are 14 wide at a pitch of 21, so columns start at 36, 57 and 78 and end at 92,
            // leaving 8 units to each side of the page. Drawn before the cut, they would be
            // erased.
            p.RoundedRect(36 + col * 21, 57 + row * 21, 14, 14, 3);
            White(p);
        }
    }
    for (double x : {40.0, 78.0}) {
        p.RoundedRect(x, 16, 10, 24, 5);
        White(p);
    }
}

void Trophy(Painter& p) {
    cairo_t* cr = p.Cr();
    // Handles behind the bowl.
    Arc(p, 36, 46, 15, kPi * 0.5, kPi * 1.5);
    Line(p, 9);
    Arc(p, 92, 46, 15, -kPi * 0.5, kPi * 0.5);
    Line(p, 9);
    cairo_new_path(cr);
    cairo_move_to(cr, 32, 24);
    cairo_line_to(cr, 96, 24);
    cairo_curve_to(cr, 96, 62, 84, 80, 64, 82);
    cairo_curve_to(cr, 44, 80, 32, 62, 32, 24);
    cairo_close_path(cr);
    White(p);
    Line(p, 4);
    // The stem spans y = 78 to 96, overlapping the bowl's bottom at 82 and the base's top at 94.
    p.RoundedRect(57, 78, 14, 18, 3);
    White(p);
    p.RoundedRect(38, 94, 52, 16, 6);
    White(p);
    p.Star(64, 48, 14, 6.5, 5, 0.2);
    Cut(p);
}

void Clock(Painter& p) {
    p.Circle(64, 64, 44);
    Line(p, 12);
    Segment(p, 64, 64, 64, 38);
    Line(p, 10);
    Segment(p, 64, 64, 84, 74);
    Line(p, 10);
    p.Circle(64, 64, 7);
    White(p);
}

void AdVideo(Painter& p) {
    p.RoundedRect(14, 36, 72, 56, 14);
    White(p);
    Polygon(p, {{84, 60}, {112, 42}, {112, 86}, {84, 68}});
    White(p);
    Line(p, 6);
    Polygon(p, {{42, 50}, {42, 78}, {64, 64}});
    Cut(p);
    Line(p, 0.1);
}

void Gift(Painter& p) {
    cairo_t* cr = p.Cr();
    // Bow loops.
    for (int side : {-1, 1}) {
        cairo_save(cr);
        cairo_translate(cr, 64 + side * 15, 30);
        cairo_rotate(cr, side * 0.5);
        cairo_scale(cr, 15, 10);
        cairo_new_path(cr);
        cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
        cairo_restore(cr);
        // Stroked after the restore, because the pen follows the current transform: under the 15
        // by 10 scale the line would be uneven and far too thick.
        Line(p, 8);
    }
    p.RoundedRect(22, 42, 84, 22, 6);
    White(p);
    p.RoundedRect(28, 68, 72, 42, 6);
    White(p);
    // Both ribbon cuts run 2 units past the box and lid at each end, so no white sliver is left at
    // the edges.
    p.Rect(58, 40, 12, 72);
    Cut(p);
    p.Rect(20, 62, 88, 6);
    Cut(p);
}

void Bomb(Painter& p) {
    p.Circle(58, 74, 36);
    White(p);
    p.RoundedRect(68, 30, 20, 18, 4);
    White(p);
    cairo_new_path(p.Cr());
    cairo_move_to(p.Cr(), 80, 32);
    cairo_curve_to(p.Cr(), 84, 18, 96, 16, 102, 22);
    Line(p, 6);
    // Centred about 4.5 units from the fuse's end at (102, 22), so the spark covers it.
    p.Star(106, 20, 14, 5, 4, 0.1);
    White(p);
    Arc(p, 58, 74, 24, kPi * 1.05, kPi * 1.4);
    CutLine(p, 6);
}

void Info(Painter& p) {
    p.Circle(64, 64, 50);
    White(p);
    p.Circle(64, 38, 8);
    Cut(p);
    p.RoundedRect(56, 54, 16, 44, 7);
    Cut(p);
}

void Shield(Painter& p) {
    cairo_t* cr = p.Cr();
    cairo_new_path(cr);
    cairo_move_to(cr, 64, 14);
    cairo_curve_to(cr, 80, 24, 94, 26, 106, 26);
    cairo_curve_to(cr, 106, 70, 92, 96, 64, 114);
    cairo_curve_to(cr, 36, 96, 22, 70, 22, 26);
    cairo_curve_to(cr, 34, 26, 48, 24, 64, 14);
    cairo_close_path(cr);
    White(p);
    shapes::CheckPath(p, 64, 62, 50);
    CutLine(p, 12);
}

void Achievements(Painter& p) {
    // A medal on a ribbon: the achievements entry.
    Polygon(p, {{30, 10}, {56, 10}, {78, 58}, {52, 58}});
    White(p);
    Polygon(p, {{98, 10}, {72, 10}, {50, 58}, {76, 58}});
    White(p);
    p.Circle(64, 82, 37);
    // Clears a disc 6 units larger in radius than the medal, so the ribbons stop short of it and a
    // see-through ring separates them.
    Cut(p);
    p.Circle(64, 82, 31);
    White(p);
    p.Star(64, 82, 18, 8, 5, 0.2);
    Cut(p);
}

void HintOff(Painter& p) {
    Lightbulb(p);
    Strike(p);
}

// Signal arcs over a dot, struck through: no connection.
void NoInternet(Painter& p) {
    p.Circle(64, 100, 10);
    White(p);
    for (double r : {28.0, 50.0, 72.0}) {
        // Each arc is the upper quarter from -135 to -45 degrees. Radii 22 apart with 11-unit
        // strokes leave gaps as wide as the arcs.
        Arc(p, 64, 100, r, -3.0 * kPi / 4.0, -kPi / 4.0);
        cairo_set_line_cap(p.Cr(), CAIRO_LINE_CAP_ROUND);
        Line(p, 11);
    }
    // The cap belongs to the context, not the path, and CutLine inside Strike uses whatever is
    // set.
    cairo_set_line_cap(p.Cr(), CAIRO_LINE_CAP_BUTT);
    Strike(p);
}

void Eye(Painter& p) {
    cairo_t* cr = p.Cr();
    cairo_new_path(cr);
    cairo_move_to(cr, 12, 64);
    cairo_curve_to(cr, 36, 26, 92, 26, 116, 64);
    cairo_curve_to(cr, 92, 102, 36, 102, 12, 64);
    cairo_close_path(cr);
    White(p);
    // White and cleared discs alternate from the outside in, so the order matters. The glint
    // reaches about 8.5 + 5 = 13.5 units from the centre, just inside the 14-unit pupil.
    p.Circle(64, 64, 24);
    Cut(p);
    p.Circle(64, 64, 14);
    White(p);
    p.Circle(58, 58, 5);
    Cut(p);
}

void Flame(Painter& p) {
    cairo_t* cr = p.Cr();
    cairo_new_path(cr);
    cairo_move_to(cr, 64, 12);
    cairo_curve_to(cr, 72, 40, 100, 52, 100, 80);
    cairo_curve_to(cr, 100, 102, 84, 116, 64, 116);
    cairo_curve_to(cr, 44, 116, 28, 102, 28, 80);
    cairo_curve_to(cr, 28, 62, 40, 52, 46, 40);
    cairo_curve_to(cr, 50, 54, 56, 58, 60, 58);
    cairo_curve_to(cr, 58, 42, 58, 26, 64, 12);
    cairo_close_path(cr);
    White(p);
    cairo_new_path(cr);
    // The inner flame ends at y = 112 against the outer 116, so a thin white rim closes the
    // bottom.
    cairo_move_to(cr, 64, 72);
    cairo_curve_to(cr, 70, 86, 80, 90, 80, 100);
    cairo_curve_to(cr, 80, 108, 72, 112, 64, 112);
    cairo_curve_to(cr, 56, 112, 48, 108, 48, 100);
    cairo_curve_to(cr, 48, 90, 60, 84, 64, 72);
    cairo_close_path(cr);
    Cut(p);
}

void Bolt(Painter& p) {
    Polygon(p, {{74, 10}, {30, 72}, {60, 72}, {50, 118}, {98, 52}, {68, 52}});
    White(p);
    Line(p, 6);
}

void NoAds(Painter& p) {
    cairo_t* cr = p.Cr();
    p.RoundedRect(12, 32, 104, 64, 16);
    White(p);
    // "AD" cut out of the badge.
    cairo_new_path(cr);
    cairo_move_to(cr, 28, 84);
    cairo_line_to(cr, 42, 44);
    cairo_line_to(cr, 56, 84);
    cairo_move_to(cr, 34, 70);
    cairo_line_to(cr, 50, 70);
    CutLine(p, 9);
    cairo_new_path(cr);
    cairo_move_to(cr, 68, 44);
    cairo_line_to(cr, 78, 44);
    // Starts exactly at the current point (78, 44), so cairo adds no extra joining line, and ends
    // at (78, 84) for the lower edge of the letter.
    cairo_arc(cr, 78, 64, 20, -kPi / 2, kPi / 2);
    cairo_line_to(cr, 68, 84);
    cairo_close_path(cr);
    CutLine(p, 9);
    Strike(p);
}

void Question(Painter& p) {
    p.Circle(64, 64, 50);
    White(p);
    cairo_new_path(p.Cr());
    // Goes from the left over the top to the lower right, near (75, 61); the line then hooks back
    // to the centre above the dot.
    cairo_arc(p.Cr(), 64, 50, 16, kPi, kPi * 2.25);
    cairo_line_to(p.Cr(), 64, 72);
    CutLine(p, 12);
    p.Circle(64, 90, 7);
    Cut(p);
}

// dir is 1 for right and -1 for left. The tip lies at 64 + 20 * dir and the arms start at 64 - 16
// * dir: 84 and 48, or 44 and 80.
void Chevron(Painter& p, int dir) {
    cairo_new_path(p.Cr());
    cairo_move_to(p.Cr(), 64 - dir * 16, 28);
    cairo_line_to(p.Cr(), 64 + dir * 20, 64);
    cairo_line_to(p.Cr(), 64 - dir * 16, 100);
    Line(p, 22);
}
void ChevronLeft(Painter& p) {
    Chevron(p, -1);
}
void ChevronRight(Painter& p) {
    Chevron(p, 1);
}

// A big and a small letter A: the size of interface text.
void TextSize(Painter& p) {
    cairo_t* cr = p.Cr();
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    auto letter = [&](double x, double base, double h, double w) {
        cairo_new_path(cr);
        cairo_move_to(cr, x - w / 2, base);
        cairo_line_to(cr, x, base - h);
        cairo_line_to(cr, x + w / 2, base);
        // At 38% of the height the legs are 0.31 * w from the middle and the bar reaches 0.25 * w,
        // so its ends disappear into the leg strokes.
        cairo_move_to(cr, x - w / 4, base - h * 0.38);
        cairo_line_to(cr, x + w / 4, base - h * 0.38);
    };
    letter(48, 108, 88, 70);
    Line(p, 16);
    letter(98, 108, 46, 38);
    Line(p, 12);
}

// A ball with its motion trail crossed out: less movement on screen.
void MotionOff(Painter& p) {
    cairo_t* cr = p.Cr();
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    p.Circle(84, 64, 26);
    White(p);
    for (double y : {44.0, 64.0, 84.0}) {
        cairo_new_path(cr);
        cairo_move_to(cr, 14, y);
        cairo_line_to(cr, 46, y);
        Line(p, 10);
    }
    cairo_new_path(cr);
    cairo_move_to(cr, 18, 112);
    cairo_line_to(cr, 110, 16);
    // Leans the opposite way to Strike, with (22 - 10) / 2 = 6 units clear on each side. The line
    // reuses the path CutLine keeps.
    CutLine(p, 22);
    Line(p, 10);
}

struct Entry {
    const char* name;
    GlyphFn draw;
};

// Each key serves both as the lookup name in FindGlyph and, with a prefix, as the item name in
// AddIcons, so renaming one changes both. Items are added in table order.
const Entry kIcons[] = {
    {"pause", Pause},
    {"play", Play},
    {"close", Close},
    {"check", Check},
    {"plus", Plus},
    {"back", Back},
    {"home", Home},
    {"restart", Restart},
    {"settings", Settings},
    {"sound_on", SoundOn},
    {"sound_off", SoundOff},
    {"music_on", MusicOn},
    {"music_off", MusicOff},
    {"vibration_on", Vibration},
    {"vibration_off", VibrationOff},
    {"hint", Lightbulb},
    {"magnifier", Magnifier},
    {"star", StarGlyph},
    {"lock", Lock},
    {"calendar", Calendar},
    {"trophy", Trophy},
    {"clock", Clock},
    {"ad_video", AdVideo},
    {"gift", Gift},
    {"bomb", Bomb},
    {"info", Info},
    {"privacy", Shield},
    {"achievements", Achievements},
    {"hint_off", HintOff},
    {"eye", Eye},
    {"flame", Flame},
    {"bolt", Bolt},
    {"no_ads", NoAds},
    {"no_internet", NoInternet},
    {"question", Question},
    {"chevron_left", ChevronLeft},
    {"chevron_right", ChevronRight},
    {"text_size", TextSize},
    {"motion_off", MotionOff},
};

}  // namespace

// Matches the whole name, case included and without the "icon_" prefix: "hint" finds Lightbulb,
// "icon_hint" finds nothing. An unknown name gives a null result, so test it before calling.
GlyphFn FindGlyph(std::string_view name) {
    for (const Entry& e : kIcons) {
        if (name == e.name) {
            return e.draw;
        }
    }
    return nullptr;
}

void AddIcons(ArtList& items) {
    for (const Entry& e : kIcons) {
        // Captured by value, so the stored callback does not depend on this loop's local variable.
        auto draw = e.draw;
        items.push_back({std::string("icon_") + e.name, 128, 128, {}, true, [draw](Painter& p) {
                             shapes::Glyph(p, draw);
                         }});
    }
}

}  // namespace uiart

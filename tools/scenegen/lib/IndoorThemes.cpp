// Composers of the indoor themes: living room, kitchen, bedroom, workshop.
// Picture pixels, y down; objects are added back to front.

#include <algorithm>
#include <cmath>
#include <numeric>

#include "tools/scenegen/lib/Composer.h"

namespace scenegen {
namespace {

// Window with a curtain on each side; curtains are candidates.
void WindowWithCurtains(Composer& c, double cx, double bottom, double w, double h,
                        const Color& frame, const Color& sill, bool night) {
    // Objects are placed by their centre x and bottom edge, so the window covers bottom - h to
    // bottom. Its fields are set before the next Add, which may move the stored objects and leave
    // this reference stale.
    SceneObject& win = c.Add("window", "window", cx, bottom, w, h, Role::Decor, ShadowKind::Drop);
    win.c1 = frame;
    win.c2 = c.Pal("sky", "#a9d6ee");
    win.c3 = sill;
    win.style = night ? 1 : 0;
    // The two colours and the style are chosen once, before the loop, so that both curtains match;
    // choosing them inside would let the sides differ.
    const Color cur = c.Pal("curtain", "#c8614f");
    const Color cur2 = c.AccentApart(cur, 25);
    const int style = c.Random().Int(0, 2);
    for (int side = 0; side < 2; ++side) {
        // Each curtain is centred 4 pixels outside the window's edge and starts 26 pixels above
        // its top. With cx 215, bottom 330, w 200 and h 220, the right curtain is centred at 319,
        // is 84 wide and covers y 84 to 326, while the window covers 110 to 330.
        SceneObject& k = c.Add("curtain", side ? "right_curtain" : "left_curtain",
                               cx + (side ? 1 : -1) * (w / 2 + 4), bottom - 4, w * 0.42, h + 22,
                               Role::Candidate, ShadowKind::Drop);
        k.flip = side == 1;
        k.c1 = cur;
        k.c2 = cur2;
        k.c3 = c.Pal("wood", "#8a5a3b");
        k.style = style;
    }
}

// Wall shelf with a row of books and a couple of small things on it.
void ShelfWithThings(Composer& c, double x0, double x1, double y, bool books) {
    // x0 must be the left end, since the width is a plain difference. Callers that mirror a room
    // swap the two ends to keep this true.
    const double w = x1 - x0;
    // The shelf's top edge is at y - 14 (bottom y + 40, height 54). The things stand at y + 2, 16
    // pixels lower, so they overlap the shelf instead of floating above it.
    c.Add("shelf", "shelf", (x0 + x1) / 2, y + 40, w, 54, Role::Decor, ShadowKind::Drop).c1 =
        c.Pal("wood", "#9a6a44");
    // The value is dropped, but the draw still moves the random sequence on. Without it the later
    // choices would shift, and the same seed would give another picture.
    c.Random().Next();
    const double top = y + 2;
    std::vector<std::string> kinds;
    if (books)
        kinds.push_back("book_row");
    const std::vector<std::string> small = {"vase",        "plant", "jar",    "mug",
                                            "alarm_clock", "globe", "candle", "teapot"};
    // The two draws are independent, so the same small thing can turn up twice on one shelf.
    for (int i = 0; i < 2; ++i)
        kinds.push_back(small[c.Random().Int(0, static_cast<int>(small.size()) - 1)]);
    std::vector<double> widths;
    // These widths only serve the spacing. A small thing is planned at 58, though the branches
    // below make it between 34 (candle) and 74 (teapot) wide.
    for (const auto& k : kinds)
        widths.push_back(k == "book_row" ? w * 0.36 : 58);
    const auto xs = c.Row(widths, x0 + 10, x1 - 10);
    for (std::size_t i = 0; i < kinds.size(); ++i) {
        const std::string& k = kinds[i];
        const double x = xs[i];
        if (k == "book_row") {
            SceneObject& b = c.Add("book_row", "books", x, top, widths[i], 84);
            b.count = c.Random().Int(5, 7);
            // The number of books sets the final width, 13 pixels each, so 5 books give 65 and 7
            // give 91. This replaces the width passed to Add, while x stays the centre.
            b.w = b.count * 13.0;
            b.moveRange = 0;
        } else if (k == "vase") {
            SceneObject& v = c.Add("vase", "vase", x, top, 50, 96);
            v.count = c.Random().Int(2, 4);
            v.style = c.Random().Int(0, 2);
        } else if (k == "plant") {
            SceneObject& p = c.Add("plant", "plant", x, top, 64, 82);
            p.c1 = c.Pal("leaf", "#5f9b58");
            p.count = c.Random().Int(5, 7);
        } else if (k == "jar") {
            c.Add("jar", "jar", x, top, 48, 62).style = c.Random().Int(0, 2);
        } else if (k == "mug") {
            SceneObject& m = c.Add("mug", "mug", x, top, 54, 50);
            m.style = c.Random().Int(0, 2);
            m.flip = c.Random().Chance(0.5);
        } else if (k == "alarm_clock") {
            c.Add("alarm_clock", "alarm_clock", x, top, 56, 62).c3 = Color::Rgb8(250, 246, 236);
        } else if (k == "globe") {
            c.Add("globe", "globe", x, top, 60, 84).c1 = Color::Rgb8(110, 170, 210);
        } else if (k == "candle") {
            c.Add("candle", "candle", x, top, 34, 64).c1 = Color::Rgb8(250, 240, 220);
        } else {
            // The last branch takes each kind not named above, which is now just the teapot. A
            // kind added to the list of small things needs its own branch, or it will come out as
            // a teapot.
            c.Add("teapot", "teapot", x, top, 74, 62).style = c.Random().Int(0, 2);
        }
    }
}

// Hangs n picture frames between x0 and x1. The widths are drawn first because Row needs them all
// to space the frames; height, drop and style follow for each frame in turn. x0 must be the left
// end.
void Frames(Composer& c, double x0, double x1, double yTop, int n) {
    std::vector<double> widths;
    for (int i = 0; i < n; ++i)
        widths.push_back(c.Random().Range(70, 110));
    const auto xs = c.Row(widths, x0, x1);
    for (int i = 0; i < n; ++i) {
        // The height follows the width, so the frames run from fairly flat to upright: a width of
        // 100 gives a height of 80 to 125.
        const double h = widths[i] * c.Random().Range(0.8, 1.25);
        // Adding h to yTop turns a top edge into the bottom edge that Add expects. The frames'
        // tops therefore lie between yTop and yTop + 30, whatever their heights.
        SceneObject& f = c.Add("frame", "picture", xs[i], yTop + h + c.Random().Range(0, 30),
                               widths[i], h, Role::Candidate, ShadowKind::Drop);
        f.c1 = c.Pal("frame", "#b07a4a");
        f.style = c.Random().Int(0, 3);
    }
}

// A bookcase with a row of books on each shelf and a small thing beside some rows.
void BookcaseWithBooks(Composer& c, double x, double bottom, double w, double h, int shelves) {
    // The case goes in before its contents, since objects are added back to front and the books
    // must be drawn over it.
    SceneObject& bc = c.Add("bookcase", "bookcase", x, bottom, w, h, Role::Decor);
    bc.c1 = c.Pal("wood", "#8d5b3b");
    bc.count = shelves;
    // Takes 24 pixels off the height for the case itself and shares the rest equally. shelves must
    // not be zero. A case 420 high with 3 shelves gives 132 for each.
    const double inner = (h - 24) / shelves;
    for (int i = 0; i < shelves; ++i) {
        // Row 0 is the top one. With bottom 600 and inner 132 the rows stand at y 318, 450 and
        // 582, the last being 18 pixels above the bottom of the case.
        const double y = bottom - 12 - (shelves - 1 - i) * inner - 6;
        // The width of 1 is a placeholder; the count drawn below sets the real one, 14 pixels a
        // book, so 56 to 84. The row sits left of the middle to leave the right side for one small
        // thing.
        SceneObject& b = c.Add("book_row", "books", x - w * 0.16, y, 1, inner - 18);
        b.count = c.Random().Int(4, 6);
        b.w = b.count * 14.0;
        // Each row takes the next three accent indices, 0 to 2, then 3 to 5, then 6 to 8, so no
        // index is used by two rows.
        b.c1 = c.Accent(i * 3);
        b.c2 = c.Accent(i * 3 + 1);
        b.c3 = c.Accent(i * 3 + 2);
        // Three shelves hold a globe, a radio and a vase from top to bottom. The height of each is
        // capped by the shelf's own height, so that a low case does not push it through the board
        // above.
        if (i % 2 == 0) {
            SceneObject& v = c.Add(i == 0 ? "globe" : "vase", i == 0 ? "globe" : "vase",
                                   x + w * 0.27, y, 50, std::min(inner - 16, 80.0));
            v.c1 = i == 0 ? Color::Rgb8(110, 170, 210) : c.AnyAccent();
            v.c2 = i == 0 ? Color::Rgb8(120, 176, 100) : c.AnyAccent();
            v.c3 = c.Pal("wood", "#8d5b3b");
            v.count = 0;
        } else {
            SceneObject& k =
                c.Add("radio", "radio", x + w * 0.27, y, 58, std::min(inner - 20, 56.0));
            k.c1 = c.AnyAccent();
            k.c2 = Color::Rgb8(240, 226, 200);
            k.c3 = Color::Rgb8(70, 64, 70);
        }
    }
}

// A fixed living room, designed with the window on the left. X flips the main positions for the
// mirrored version, and random draws vary only details such as counts, styles and tilts. The order
// of the Add calls is the drawing order, from the window at the back to the things on the floor.
void LivingRoom(Composer& c) {
    Rng& r = c.Random();
    const double floorY = c.R().Param("floor", 560);
    const bool night = c.R().Option("time", "day") == "night";
    c.Backdrop("wall", {floorY, 0, c.R().Param("wainscot", 0)}, c.Pal("wall", "#efd9b4"),
               c.Pal("wallpattern", "#e2c08f"), c.Pal("skirting", "#f6efe2"),
               static_cast<int>(c.R().Param("wallpaper", 1)));
    c.Backdrop("floor", {floorY}, c.Pal("floor", "#b07a4e"), c.Pal("floor2", "#c28c5c"), {}, 0);
    // The fallback is an argument, so its random draw is made even when the recipe sets "mirror".
    // Fixing the side in a recipe therefore leaves the later draws where they were. A value of 0.5
    // or more puts the window on the right.
    const bool windowLeft = c.R().Param("mirror", r.Chance(0.5) ? 1 : 0) < 0.5;
    // Flips a designed x about the picture's middle: in a picture 1024 wide, 215 becomes 809. Only
    // centres may go through it alone; a pair of ends also has to be swapped.
    auto X = [&](double x) { return windowLeft ? x : c.W() - x; };
    // Window with a plant on the sill and a bird outside.
    WindowWithCurtains(c, X(215), 330, 200, 220, c.Pal("windowframe", "#f4efe6"),
                       c.Pal("skirting", "#f6efe2"), night);
    // The sill is 12 pixels above the window's bottom edge, hence 318 for a window that ends at
    // 330.
    SceneObject& sill = c.Add("plant", "small_plant", X(265), 318, 52, 62);
    sill.c1 = c.Pal("leaf", "#5f9b58");
    sill.c2 = c.AnyAccent();
    sill.count = 5;
    SceneObject& bird = c.Add("bird", "bird", X(170), 200, 44, 32, Role::Extra, ShadowKind::None);
    bird.c1 = Color::Rgb8(90, 120, 180);
    bird.c2 = Color::Rgb8(70, 95, 150);
    bird.c3 = Color::Rgb8(240, 170, 60);
    // X moves an object but does not turn it, so things that face a side need their flip set as
    // well.
    bird.flip = !windowLeft;
    // Ceiling lamp.
    SceneObject& pend =
        c.Add("pendant", "ceiling_lamp", X(470), 150, 110, 150, Role::Candidate, ShadowKind::None);
    pend.c1 = c.Pal("lampshade", "#f3d38a");
    pend.c2 = c.AnyAccent();
    pend.style = night ? 1 : 0;
    // Shelf with books over the sofa, frames and a clock.
    ShelfWithThings(c, X(windowLeft ? 560 : 770), X(windowLeft ? 770 : 560), 240, true);
    SceneObject& clock =
        c.Add("clock", "clock", X(660), 130, 76, 76, Role::Candidate, ShadowKind::Drop);
    clock.c1 = c.Pal("frame", "#b07a4a");
    clock.c2 = Color::Rgb8(60, 50, 60);
    clock.c3 = Color::Rgb8(252, 248, 238);
    clock.count = r.Int(1, 11);
    // The ends are swapped in the mirrored room so that the first stays the left one. At a width
    // of 1024, X(480) is 544 and X(365) is 659; passed in the unmirrored order they would give Row
    // a reversed span.
    Frames(c, X(windowLeft ? 365 : 480), X(windowLeft ? 480 : 365), 200, 1);
    // Bookcase on the far side.
    BookcaseWithBooks(c, X(905), floorY + 40, 190, 420, 3);
    // Rug, sofa and the things in front of it.
    SceneObject& rug =
        c.Add("rug", "rug", X(520), floorY + 168, 540, 92, Role::Decor, ShadowKind::None);
    rug.c1 = c.Pal("rug", "#c9694f");
    rug.c2 = c.Pal("rug2", "#f0c98a");
    rug.c3 = c.Pal("rug3", "#8f3f3a");
    rug.style = static_cast<int>(c.R().Param("rug", 1));
    const double sofaX = X(560);
    SceneObject& sofa = c.Add("sofa", "sofa", sofaX, floorY + 70, 380, 186, Role::Decor);
    sofa.c1 = c.Pal("sofa", "#4f8a8b");
    sofa.c2 = c.Pal("wood", "#8a5a3b");
    sofa.count = 3;
    // The first cushion's colour is chosen against the sofa, and the second against the first, so
    // that neighbouring shapes can be told apart.
    const Color cushionBase = c.AccentApart(sofa.c1, 30);
    for (int i = 0; i < 2; ++i) {
        // The cushions are 80 wide and 100 either side of the centre, so they leave the middle 120
        // pixels of the seat free for the teddy, which is 62 wide.
        SceneObject& k =
            c.Add("cushion", "cushion", sofaX + (i ? 1 : -1) * 100, floorY - 16, 80, 68);
        k.c1 = i == 1 ? c.AccentApart(cushionBase, 25) : cushionBase;
        k.c2 = Color::Rgb8(250, 244, 230);
        k.style = r.Int(0, 2);
        k.rot = (i ? 1 : -1) * r.Range(4, 9);
    }
    SceneObject& teddyS = c.Add("teddy", "teddy_bear", sofaX, floorY - 14, 62, 76, Role::Extra);
    teddyS.c1 = Color::Rgb8(190, 130, 80);
    teddyS.c2 = Color::Rgb8(240, 214, 180);
    // Side table with a lamp between sofa and window.
    const double sideX = X(350);
    SceneObject& st = c.Add("nightstand", "side_table", sideX, floorY + 40, 86, 108, Role::Decor);
    st.c1 = c.Pal("wood", "#8a5a3b");
    st.c2 = Color::Rgb8(230, 200, 120);
    // The side table's top edge is at floorY - 68 (bottom floorY + 40, height 108). The lamp's
    // foot is put 4 pixels below that edge so that no gap shows. Changing the table's height means
    // moving the lamp too.
    SceneObject& lamp = c.Add("lamp", "lamp", sideX, floorY - 64, 84, 112);
    lamp.c1 = c.Pal("lampshade", "#f3d38a");
    lamp.c2 = c.AnyAccent();
    lamp.style = night ? 1 : 0;
    // Floor lamp by the window.
    SceneObject& fl = c.Add("floor_lamp", "floor_lamp", X(62), floorY + 70, 88, 330);
    fl.c1 = c.Pal("lampshade", "#f3d38a").Mix(c.AnyAccent(), 0.4);
    fl.c2 = Color::Rgb8(70, 66, 74);
    // Coffee table with things spaced apart.
    const double tableX = X(540);
    SceneObject& table = c.Add("table", "coffee_table", tableX, floorY + 178, 340, 80, Role::Decor);
    table.c1 = c.Pal("wood", "#8a5a3b");
    // The table's bottom less its height gives its top edge, and 8 more pixels bring the things
    // onto it. With floorY 560 they stand at 666. The 178 and 80 repeat the table's own numbers
    // and must change with them.
    const double top = floorY + 178 - 80 + 8;
    // The offsets on the table are not mirrored: the mug is on the left of the table in both
    // versions of the room. They are all measured from tableX, so the group still moves with the
    // table.
    SceneObject& mug = c.Add("mug", "mug", tableX - 130, top, 54, 50);
    mug.style = r.Int(0, 2);
    mug.flip = r.Chance(0.5);
    SceneObject& vase = c.Add("vase", "vase", tableX - 40, top, 60, 112);
    vase.count = r.Int(3, 4);
    vase.c3 = c.AnyAccent();
    SceneObject& bowl = c.Add("fruit_bowl", "fruit_bowl", tableX + 110, top, 96, 64);
    bowl.c1 = c.AnyAccent();
    bowl.c2 = Color::Rgb8(214, 72, 60);
    bowl.c3 = Color::Rgb8(240, 170, 60);
    bowl.count = r.Int(4, 6);
    // This extra has its own gap. The vase ends at tableX - 10 and the bowl begins at tableX + 62,
    // while the books cover tableX - 1 to tableX + 61. Moving one of them calls for checking the
    // other two.
    c.Add("book_stack", "books", tableX + 30, top, 62, 40, Role::Extra).count = 2;
    // Floor things: cat, ball, blocks, basket, a big plant at the edge.
    SceneObject& cat = c.Add("cat", "cat", X(225), floorY + 150, 96, 110);
    cat.c1 = c.Pal("cat", "#e39a50");
    cat.c2 = Color::Rgb8(250, 236, 214);
    cat.c3 = Color::Rgb8(70, 110, 60);
    cat.style = 1;
    cat.flip = !windowLeft;
    cat.moveRange = 60;
    SceneObject& ball = c.Add("ball", "ball", X(790), floorY + 196, 58, 58);
    ball.c1 = c.AnyAccent();
    ball.moveRange = 60;
    SceneObject& blocks = c.Add("blocks", "blocks", X(345), floorY + 192, 96, 64);
    blocks.count = 3;
    blocks.c1 = Color::Rgb8(224, 96, 80);
    blocks.c2 = Color::Rgb8(90, 150, 210);
    blocks.c3 = Color::Rgb8(240, 200, 80);
    SceneObject& basket = c.Add("basket", "yarn_basket", X(960), floorY + 196, 96, 74);
    basket.countLabel = "yarn_balls";
    basket.c1 = Color::Rgb8(196, 150, 92);
    basket.c2 = c.AnyAccent();
    basket.count = 2;
    SceneObject& dog = c.Add("dog", "dog", X(110), floorY + 200, 100, 104, Role::Extra);
    dog.c1 = Color::Rgb8(226, 190, 140);
    dog.c2 = Color::Rgb8(150, 100, 70);
    dog.c3 = Color::Rgb8(210, 70, 60);
    SceneObject& plant = c.Add("plant", "big_plant", X(770), floorY + 40, 120, 200);
    plant.c1 = c.Pal("leaf", "#5f9b58");
    plant.c2 = c.Pal("pot", "#c97a52");
    plant.c3 = c.Pal("skirting", "#f6efe2");
    plant.count = 7;
    c.Lighting(1, night ? 0.4 : 0);
}

// A fixed kitchen whose numbers assume a picture 1024 pixels wide. The side of the fridge is the
// main choice: it sets the run of the counter, and the stove, shelf, pans and floor things are
// placed from that run or from a pair of positions chosen by the same flag.
void Kitchen(Composer& c) {
    Rng& r = c.Random();
    const double floorY = 640;
    const double counterTop = 430;
    c.Backdrop("wall", {floorY, counterTop - 170}, c.Pal("wall", "#f2e6cf"),
               c.Pal("tile", "#9fc7bf"), c.Pal("skirting", "#e9dfcc"), 4);
    c.Backdrop("floor", {floorY}, c.Pal("floor", "#d9c7a8"), c.Pal("floor2", "#a4806a"), {}, 1);
    const bool fridgeRight = r.Chance(0.6);
    // The fridge is 190 wide, so it covers 825 to 1015 on the right or 9 to 199 on the left. The
    // counter's run stops 9 pixels short of it in both cases.
    const double fridgeX = fridgeRight ? 920 : 104;
    const double runX0 = fridgeRight ? 0 : 208, runX1 = fridgeRight ? 816 : 1024;
    const Color cab = c.Pal("cabinet", "#6f9e8f");
    const Color knob = c.Pal("knob", "#e2b45a");
    const Color top = c.Pal("worktop", "#c9a27a");
    // Upper cupboards with a window between them.
    const double winX = (runX0 + runX1) / 2 + r.Range(-60, 60);
    // The 140 on each side of winX keeps the cupboards clear of the curtains, whose outer edges
    // are about 139 from the middle of a window 190 wide. With a run of 0 to 816 and winX 408,
    // this cupboard covers 10 to 258 and the other one 558 to 806.
    SceneObject& up1 = c.Add("wall_cupboard", "cupboard", (runX0 + winX - 140) / 2, 220,
                             winX - 140 - runX0 - 20, 170, Role::Decor, ShadowKind::Drop);
    up1.c1 = cab;
    up1.c2 = knob;
    up1.count = 2;
    SceneObject& up2 = c.Add("wall_cupboard", "cupboard", (winX + 140 + runX1) / 2, 220,
                             runX1 - winX - 140 - 20, 170, Role::Decor, ShadowKind::Drop);
    up2.c1 = cab;
    up2.c2 = knob;
    up2.count = 2;
    WindowWithCurtains(c, winX, 300, 190, 200, c.Pal("windowframe", "#f7f2ea"),
                       c.Pal("skirting", "#e9dfcc"), c.R().Option("time", "day") == "night");
    SceneObject& bird =
        c.Add("bird", "bird", winX + r.Range(-40, 40), 175, 40, 30, Role::Extra, ShadowKind::None);
    bird.c1 = Color::Rgb8(200, 90, 70);
    bird.c2 = Color::Rgb8(160, 70, 60);
    bird.c3 = Color::Rgb8(240, 190, 70);
    r.Next();  // a draw once used here; kept so the kitchen recipes keep their layouts
    // Counter run, stove in it.
    SceneObject& counter = c.Add("counter", "counter", (runX0 + runX1) / 2, floorY + 6,
                                 runX1 - runX0 + 20, floorY + 6 - counterTop, Role::Decor);
    // The counter's height was worked out as its bottom less counterTop, 646 - 430 = 216, so its
    // top edge falls exactly on counterTop. It is also 20 wider than the run, to close the gaps at
    // both ends.
    counter.c1 = cab;
    counter.c2 = knob;
    counter.c3 = top;
    counter.count = 5;
    // The stove stands a fifth of the run away from the fridge's end. For a run of 0 to 816 that
    // is x 652.8, and for 208 to 1024 it is 371.2.
    const double stoveX = runX0 + (runX1 - runX0) * (fridgeRight ? 0.8 : 0.2);
    // Four pixels higher than the counter, so its top edge is at counterTop - 4, which is also the
    // line the pot and the kettle stand on.
    SceneObject& stove =
        c.Add("stove", "stove", stoveX, floorY + 6, 150, floorY + 6 - counterTop + 4, Role::Decor);
    stove.c1 = c.Pal("stove", "#efe9df");
    stove.c2 = Color::Rgb8(70, 64, 76);
    stove.c3 = Color::Rgb8(200, 200, 206);
    SceneObject& fridge = c.Add("fridge", "fridge", fridgeX, floorY + 6, 190, 470, Role::Decor);
    fridge.c1 = c.Pal("fridge", "#f3efe8");
    fridge.c2 = Color::Rgb8(170, 170, 180);
    // Things on the fridge door and top.
    SceneObject& note =
        c.Add("frame", "note", fridgeX - 30, 330, 56, 66, Role::Candidate, ShadowKind::Drop);
    note.c1 = c.AnyAccent();
    note.style = 2;
    SceneObject& note2 =
        c.Add("frame", "photo", fridgeX + 24, 560, 60, 56, Role::Candidate, ShadowKind::Drop);
    note2.c1 = c.AnyAccent();
    note2.style = 0;
    note2.rot = -6;
    // The fridge is 470 high and stands at floorY + 6, so its top edge is y 176; the plant's foot
    // is 8 pixels lower, at 184.
    SceneObject& fplant = c.Add("plant", "plant", fridgeX + 20, floorY + 6 - 470 + 8, 70, 90);
    fplant.c1 = c.Pal("leaf", "#6aa35f");
    fplant.c2 = c.AnyAccent();
    fplant.count = 6;
    // Pots on the stove.
    SceneObject& pot = c.Add("pot", "pot", stoveX - 30, counterTop - 4, 90, 70);
    pot.c1 = c.Pal("potcolour", "#d7644b");
    pot.c2 = Color::Rgb8(60, 56, 64);
    pot.style = r.Int(0, 2);
    SceneObject& kettle = c.Add("kettle", "kettle", stoveX + 42, counterTop - 4, 70, 72);
    kettle.c1 = c.AnyAccent();
    kettle.c2 = Color::Rgb8(60, 56, 64);
    kettle.flip = r.Chance(0.5);
    // Things along the worktop, away from the stove.
    const double s0 = fridgeRight ? runX0 + 20 : stoveX + 100;
    // The things get the longer part of the worktop, on the side of the stove away from the
    // fridge. The stove is 75 wide each way, so stopping 100 from its centre leaves 25 free. With
    // the fridge on the right the span is 20 to 552.8.
    const double s1 = fridgeRight ? stoveX - 100 : runX1 - 20;
    // The widths stand in the order of the things added below: jar, bottle, fruit bowl, bread,
    // mug. An index into xs means nothing without that order, so change both together.
    const auto xs = c.Row({60, 50, 100, 100, 56}, s0, s1);
    SceneObject& jar1 = c.Add("jar", "jar", xs[0], counterTop + 4, 52, 74);
    jar1.c1 = Color::Rgb8(214, 150, 80);
    jar1.style = 1;
    SceneObject& bottle = c.Add("bottle", "bottle", xs[1], counterTop + 4, 42, 100);
    bottle.c1 = c.Pal("bottle", "#5f9a7c");
    bottle.c2 = Color::Rgb8(246, 236, 210);
    SceneObject& bowl = c.Add("fruit_bowl", "fruit_bowl", xs[2], counterTop + 4, 100, 66);
    bowl.c1 = c.AnyAccent();
    bowl.c2 = Color::Rgb8(220, 72, 60);
    bowl.c3 = Color::Rgb8(246, 190, 70);
    bowl.count = r.Int(4, 7);
    SceneObject& bread = c.Add("bread", "bread", xs[3], counterTop + 4, 100, 46);
    bread.c1 = Color::Rgb8(214, 150, 86);
    SceneObject& mug = c.Add("mug", "mug", xs[4], counterTop + 4, 52, 48);
    mug.style = r.Int(1, 2);
    mug.c2 = Color::Rgb8(250, 246, 236);
    mug.moveRange = 40;
    c.Add("fruit", "apple", xs[3] + 60, counterTop + 4, 36, 36, Role::Extra).c1 =
        Color::Rgb8(210, 60, 54);
    // Shelf between cupboards and worktop: jars and cups.
    const double sx0 = fridgeRight ? runX0 + 30 : winX + 130,
                 sx1 = fridgeRight ? winX - 130 : runX1 - 30;
    c.Add("shelf", "shelf", (sx0 + sx1) / 2, 370, sx1 - sx0, 54, Role::Decor, ShadowKind::Drop).c1 =
        c.Pal("wood", "#a0714a");
    // Two jars and a cup share this shelf. They stand at y 332, 38 above the shelf's bottom at
    // 370, the same distance that ShelfWithThings uses.
    const auto js = c.Row({50, 50, 56}, sx0 + 10, sx1 - 10);
    for (int i = 0; i < 3; ++i) {
        if (i == 2) {
            SceneObject& cup = c.Add("cup", "cup", js[i], 332, 56, 44);
            cup.c1 = c.AnyAccent();
            cup.c3 = Color::Rgb8(250, 246, 236);
            cup.style = r.Int(0, 2);
        } else {
            SceneObject& j = c.Add("jar", "jar", js[i], 332, 44, 58);
            j.c1 = i ? Color::Rgb8(170, 90, 140) : Color::Rgb8(230, 190, 90);
            j.c2 = c.AnyAccent();
            j.style = i == 0 ? 2 : 0;
        }
    }
    // Pans hanging from hooks on the other side of the window.
    const double px0 = fridgeRight ? winX + 140 : runX0 + 20,
                 px1 = fridgeRight ? runX1 - 20 : winX - 140;
    const auto ps = c.Row({90, 76}, px0, px1);
    for (int i = 0; i < 2; ++i) {
        // The bottom is 236 plus the pan's own height, so both pans hang from the same line at y
        // 236 although one is 116 long and the other 100. The cupboards end at 220, just above.
        SceneObject& pan = c.Add("pan", "pan", ps[i], 236 + (i ? 100 : 116), i ? 72 : 84,
                                 i ? 100 : 116, Role::Candidate, ShadowKind::Drop);
        pan.c1 = i ? c.Pal("potcolour", "#d7644b") : Color::Rgb8(80, 76, 88);
        pan.c2 = c.Pal("wood", "#a0714a");
    }
    SceneObject& sillPlant = c.Add("plant", "herbs", winX + 50, 288, 50, 58);
    sillPlant.c1 = c.Pal("leaf", "#6aa35f");
    sillPlant.c2 = c.AnyAccent();
    sillPlant.count = 5;
    SceneObject& clock =
        c.Add("clock", "clock", winX, 76, 64, 64, Role::Candidate, ShadowKind::Drop);
    clock.c1 = c.AnyAccent();
    clock.c2 = Color::Rgb8(60, 50, 60);
    clock.c3 = Color::Rgb8(252, 248, 238);
    clock.count = r.Int(1, 11);
    // Floor: a mat, a cat and a basket.
    SceneObject& mat = c.Add("rug", "mat", (runX0 + runX1) / 2, floorY + 92, 380, 52, Role::Decor,
                             ShadowKind::None);
    mat.c1 = c.Pal("mat", "#c8704f");
    mat.c2 = c.Pal("mat2", "#f0d29a");
    mat.c3 = c.Pal("mat3", "#8a4a36");
    mat.style = 1;
    // Floor things use hand-picked pairs of positions, one for each side of the fridge, roughly
    // mirrored about the middle of the picture. A thing added here needs both numbers.
    SceneObject& cat = c.Add("cat", "cat", fridgeRight ? 300 : 720, floorY + 100, 90, 104);
    cat.c1 = c.Pal("cat", "#6d6a78");
    cat.c2 = Color::Rgb8(240, 236, 232);
    cat.c3 = Color::Rgb8(220, 180, 60);
    cat.flip = r.Chance(0.5);
    cat.moveRange = 60;
    SceneObject& basket = c.Add("basket", "basket", fridgeRight ? 620 : 420, floorY + 110, 110, 80);
    basket.c1 = Color::Rgb8(196, 150, 92);
    basket.c2 = Color::Rgb8(234, 140, 60);
    basket.count = 3;
    SceneObject& bowl2 = c.Add("pot", "cat_bowl", fridgeRight ? 160 : 880, floorY + 108, 86, 38);
    bowl2.c1 = c.AnyAccent();
    // Both colours are made the same, so the pot drawn here as the cat's bowl has no second
    // colour.
    bowl2.c2 = bowl2.c1;
    c.Add("ball", "ball", fridgeRight ? 480 : 560, floorY + 118, 46, 46, Role::Extra);
    c.Lighting(1, c.Style().night ? 0.4 : 0);
}

// A fixed bedroom, designed with the wardrobe on the left and the window on the right. X mirrors
// it in the same way as in LivingRoom, and things that belong to a piece take their place from
// that piece's centre, bottom and height.
void Bedroom(Composer& c) {
    Rng& r = c.Random();
    const double floorY = c.R().Param("floor", 570);
    const bool night = c.R().Option("time", "day") == "night";
    c.Backdrop("wall", {floorY, 0, c.R().Param("wainscot", 0)}, c.Pal("wall", "#d9d4ec"),
               c.Pal("wallpattern", "#c4bde0"), c.Pal("skirting", "#f4f0fa"),
               static_cast<int>(c.R().Param("wallpaper", 2)));
    c.Backdrop("floor", {floorY}, c.Pal("floor", "#b58a64"), c.Pal("floor2", "#c79d74"), {}, 0);
    // As in LivingRoom, the draw for the fallback is made whether or not the recipe sets "mirror",
    // which keeps the later draws in step.
    const bool left = c.R().Param("mirror", r.Chance(0.5) ? 1 : 0) < 0.5;
    auto X = [&](double x) { return left ? x : c.W() - x; };
    // Window on the far side, wardrobe on the near side.
    const double winX = X(880);
    WindowWithCurtains(c, winX, 330, 190, 210, c.Pal("windowframe", "#f6f2ee"),
                       c.Pal("skirting", "#f4f0fa"), night);
    // Night swaps the bird for a moon at nearly the same spot. Either way there is one extra in
    // the window, so the scene offers the same number of them by day and by night.
    if (night) {
        SceneObject& moon =
            c.Add("moon", "moon", winX - 36, 205, 56, 56, Role::Extra, ShadowKind::None);
        moon.c1 = Color::Rgb8(250, 240, 200);
    } else {
        SceneObject& bird =
            c.Add("bird", "bird", winX - 36, 200, 40, 30, Role::Extra, ShadowKind::None);
        bird.c1 = Color::Rgb8(240, 190, 70);
        bird.c2 = Color::Rgb8(210, 150, 60);
        bird.c3 = Color::Rgb8(230, 120, 60);
    }
    SceneObject& sillVase = c.Add("vase", "vase", winX + 48, 318, 40, 84);
    sillVase.c1 = c.AnyAccent();
    sillVase.c3 = c.AnyAccent();
    sillVase.count = 2;
    SceneObject& ward = c.Add("wardrobe", "wardrobe", X(80), floorY + 40, 190, 430, Role::Decor);
    ward.c1 = c.Pal("wood", "#a0714a");
    ward.c2 = Color::Rgb8(230, 200, 120);
    // The wardrobe is 430 high and stands at floorY + 40, which puts its top edge at floorY - 390;
    // the boxes end 4 pixels above it. The 40 and 430 are repeated from the wardrobe and must
    // follow it.
    SceneObject& boxes = c.Add("book_stack", "boxes", X(80), floorY + 40 - 430 - 4, 120, 54);
    boxes.count = 2;
    // Shelf and ceiling lamp near the wardrobe, pictures over the bed, clock over the nightstand.
    ShelfWithThings(c, X(left ? 205 : 415), X(left ? 415 : 205), 220, r.Chance(0.6));
    SceneObject& pend =
        c.Add("pendant", "ceiling_lamp", X(310), 104, 96, 104, Role::Candidate, ShadowKind::None);
    pend.c1 = c.Pal("lampshade", "#f2cf86");
    pend.c2 = c.AnyAccent();
    pend.style = 2;
    // The ends are swapped for the mirrored room because Frames needs the left end first. The span
    // runs from 450 to 640, over the head half of the bed.
    Frames(c, X(left ? 450 : 640), X(left ? 640 : 450), 60, 2);
    SceneObject& clock =
        c.Add("clock", "clock", X(715), 150, 66, 66, Role::Candidate, ShadowKind::Drop);
    clock.c1 = c.AnyAccent();
    clock.c2 = Color::Rgb8(60, 50, 60);
    clock.c3 = Color::Rgb8(252, 248, 238);
    clock.count = r.Int(1, 11);
    // Bed with its head towards the nightstand.
    const double bedX = X(430);
    SceneObject& bed = c.Add("bed", "bed", bedX, floorY + 120, 440, 250, Role::Decor);
    // The nightstand is to the right of the bed when the room is not mirrored, so the bed is
    // flipped in that case, and the pillow's x and tilt go with it.
    bed.flip = left;
    bed.c1 = c.Pal("wood", "#a0714a");
    bed.c2 = c.Pal("blanket", "#7c8fd0");
    bed.c3 = c.Pal("sheet", "#f8f4ee");
    bed.style = r.Int(1, 3);
    const double pillowX = X(590);
    // The lying surface is taken as half the bed's height: floorY + 120 - 125 + 8 puts the
    // pillow's bottom at floorY + 3. The teddy and the book use the same sum with slightly
    // different numbers, so all of them depend on the bed's 120 and 250.
    SceneObject& p1 = c.Add("pillow", "pillow", pillowX, floorY + 120 - 250 * 0.5 + 8, 100, 64);
    p1.c1 = c.Pal("pillow", "#f3c6c8");
    p1.c2 = Color::Rgb8(250, 250, 250);
    p1.style = r.Int(0, 2);
    p1.rot = left ? 6 : -6;
    SceneObject& teddy =
        c.Add("teddy", "teddy_bear", X(470), floorY + 120 - 250 * 0.5 + 10, 74, 90);
    teddy.c1 = Color::Rgb8(196, 136, 86);
    teddy.c2 = Color::Rgb8(240, 214, 180);
    teddy.c3 = c.AnyAccent();
    SceneObject& book =
        c.Add("book_stack", "book", X(330), floorY + 120 - 250 * 0.56 + 12, 70, 20, Role::Extra);
    book.count = 1;
    // Nightstand with lamp and alarm clock.
    const double nsX = X(720);
    SceneObject& ns = c.Add("nightstand", "nightstand", nsX, floorY + 60, 110, 130, Role::Decor);
    ns.c1 = c.Pal("wood", "#a0714a");
    ns.c2 = Color::Rgb8(230, 200, 120);
    // The nightstand's bottom less its height, plus 6 to bring the things onto the top. With
    // floorY 570 this gives 506, and both the lamp and the alarm clock stand on it.
    const double nsTop = floorY + 60 - 130 + 6;
    SceneObject& lamp = c.Add("lamp", "lamp", nsX - 20, nsTop, 84, 112);
    lamp.c1 = c.Pal("lampshade", "#f2cf86");
    lamp.c2 = c.AnyAccent();
    lamp.style = night ? 1 : 2;
    lamp.c3 = c.AnyAccent();
    SceneObject& alarm = c.Add("alarm_clock", "alarm_clock", nsX + 36, nsTop, 48, 54);
    alarm.c1 = c.AnyAccent();
    alarm.c3 = Color::Rgb8(252, 248, 238);
    // Rug, toys and a plant.
    SceneObject& rug =
        c.Add("rug", "rug", X(560), floorY + 178, 440, 80, Role::Decor, ShadowKind::None);
    rug.c1 = c.Pal("rug", "#8fb7a3");
    rug.c2 = c.Pal("rug2", "#f2e7c9");
    rug.c3 = c.Pal("rug3", "#5f8c7c");
    rug.style = 0;
    SceneObject& blocks = c.Add("blocks", "blocks", X(560), floorY + 192, 120, 80);
    blocks.count = r.Int(3, 5);
    blocks.c1 = Color::Rgb8(224, 96, 80);
    blocks.c2 = Color::Rgb8(90, 150, 210);
    blocks.c3 = Color::Rgb8(240, 200, 80);
    SceneObject& ball = c.Add("ball", "ball", X(830), floorY + 182, 58, 58);
    ball.moveRange = 50;
    SceneObject& cat = c.Add("cat", "cat", X(960), floorY + 188, 92, 104);
    cat.c1 = c.Pal("cat", "#3f3a48");
    cat.c2 = Color::Rgb8(236, 232, 228);
    cat.c3 = Color::Rgb8(230, 200, 70);
    cat.flip = !left;
    c.Add("dog", "dog", X(350), floorY + 196, 100, 104, Role::Extra).c1 =
        Color::Rgb8(220, 180, 130);
    SceneObject& fplant = c.Add("plant", "plant", X(225), floorY + 165, 80, 130);
    fplant.c1 = c.Pal("leaf", "#5f9b58");
    fplant.c2 = c.AnyAccent();
    fplant.count = 7;
    SceneObject& floorBooks = c.Add("book_stack", "books", X(700), floorY + 196, 80, 54);
    floorBooks.count = 3;
    SceneObject& beanbag = c.Add("cushion", "floor_cushion", X(110), floorY + 180, 110, 76);
    beanbag.c1 = c.AnyAccent();
    beanbag.c2 = Color::Rgb8(250, 246, 236);
    beanbag.style = r.Int(0, 2);
    c.Lighting(1, night ? 0.4 : 0);
}

// A fixed workshop. One draw puts the bench, with its pegboard, in the left or the right half; the
// shelves, clock, barrel and crate take the other half. Positions are written for a picture 1024
// wide, and most offsets from benchX or fx change sign with benchLeft.
void Workshop(Composer& c) {
    Rng& r = c.Random();
    const double floorY = 600;
    c.Backdrop("wall", {floorY, 0, c.R().Param("wainscot", 0)}, c.Pal("wall", "#c99f72"),
               c.Pal("wall2", "#b98c60"), c.Pal("skirting", "#7a553a"), 5);
    c.Backdrop("floor", {floorY}, c.Pal("floor", "#8e7a6a"), c.Pal("floor2", "#7a6656"), {}, 0);
    const bool benchLeft = r.Chance(0.5);
    const double benchX = benchLeft ? 380 : 644;
    // Pegboard with tools over the bench.
    SceneObject& peg =
        c.Add("pegboard", "pegboard", benchX, 390, 460, 300, Role::Decor, ShadowKind::Drop);
    peg.c1 = c.Pal("pegboard", "#e3c89a");
    // Six slots inside the pegboard, which reaches 230 each way from benchX; the 215 leaves a
    // margin of 15 at both ends.
    const auto ts = c.Row({60, 50, 90, 44, 60, 56}, benchX - 215, benchX + 215);
    // There are six slots but only five tools, so style 0, the hammer, is listed twice. The seed
    // turns the list: a seed of 2 gives saw, screwdriver, scissors, hammer, hammer, wrench.
    const int order[6] = {0, 1, 2, 3, 4, 0};
    for (int i = 0; i < 6; ++i) {
        const int style = order[(i + static_cast<int>(c.R().seed)) % 6];
        const double h = style == 2 ? 150 : (style == 3 ? 120 : 130);
        // The bottom edge includes the tool's height, so the tools' tops lie between y 130 and 170
        // whatever their lengths, as if hung from hooks. The width list repeats the one given to
        // Row and must stay the same, slot for slot.
        SceneObject& t = c.Add(
            "tool",
            std::vector<std::string>{"hammer", "wrench", "saw", "screwdriver", "scissors"}[style],
            ts[i], 130 + h + r.Range(0, 40),
            ts.size() > 0 ? std::vector<double>{60, 50, 90, 44, 60, 56}[i] : 50, h, Role::Candidate,
            ShadowKind::Drop);
        t.style = style;
        t.c1 = c.AnyAccent();
        t.c2 = Color::Rgb8(176, 182, 192);
    }
    // Workbench with things on it.
    SceneObject& bench =
        c.Add("workbench", "workbench", benchX, floorY + 70, 520, 200, Role::Decor);
    bench.c1 = c.Pal("wood", "#b07a4a");
    bench.c2 = Color::Rgb8(96, 104, 120);
    // The bench's bottom less its height, plus 6: 600 + 70 - 200 + 6 = 476. The toolbox, can, jar,
    // birdhouse, mug and lamp all stand on this line.
    const double top = floorY + 70 - 200 + 6;
    // The row stops at benchX + 150 to keep the right end of the bench free for the lamp, which is
    // added later at benchX + 210 and is 80 wide.
    const auto xs = c.Row({120, 60, 60, 90}, benchX - 240, benchX + 150);
    SceneObject& box = c.Add("toolbox", "toolbox", xs[0], top, 120, 80);
    box.c1 = c.Pal("toolbox", "#d2553f");
    box.c2 = Color::Rgb8(80, 80, 90);
    SceneObject& can = c.Add("paint_can", "paint_can", xs[1], top, 56, 66);
    can.c1 = c.AnyAccent();
    can.c2 = Color::Rgb8(190, 196, 204);
    SceneObject& jar = c.Add("jar", "jar", xs[2], top, 46, 60);
    jar.c1 = Color::Rgb8(150, 150, 160);
    jar.style = 2;
    SceneObject& bh = c.Add("birdhouse", "birdhouse", xs[3], top, 84, 100);
    bh.c1 = c.AnyAccent();
    bh.c2 = c.AnyAccent();
    c.Add("mug", "mug", xs[1] + 50, top, 50, 46, Role::Extra);
    // Shelf with paint cans on the other wall.
    const double sx0 = benchLeft ? 680 : 60, sx1 = benchLeft ? 960 : 340;
    // The shelf's span avoids the bench, which reaches 260 each way: with benchX 380 it ends at
    // 640, and the shelf begins at 680. The things stand at y 282, 38 above the shelf's bottom, as
    // on the other shelves.
    c.Add("shelf", "shelf", (sx0 + sx1) / 2, 320, sx1 - sx0, 54, Role::Decor, ShadowKind::Drop).c1 =
        c.Pal("wood", "#b07a4a");
    const auto cs = c.Row({56, 56, 56, 56}, sx0 + 10, sx1 - 10);
    for (int i = 0; i < 4; ++i) {
        // The last of the four slots gets a plant in place of a can. The cans before it use
        // accents 1, 3 and 5.
        if (i == 3) {
            SceneObject& pl = c.Add("plant", "plant", cs[i], 282, 60, 74);
            pl.c1 = Color::Rgb8(100, 160, 90);
            pl.count = 5;
            continue;
        }
        SceneObject& pc = c.Add("paint_can", "paint_can", cs[i], 282, 52, 60);
        pc.c1 = c.Accent(i * 2 + 1);
        pc.c2 = Color::Rgb8(190, 196, 204);
    }
    // The clock ends at y 180. The tallest thing on the shelf below is the plant, 74 high from
    // 282, so it reaches up to 208 and the two do not touch.
    SceneObject& clock =
        c.Add("clock", "clock", (sx0 + sx1) / 2, 180, 76, 76, Role::Candidate, ShadowKind::Drop);
    clock.c1 = c.AnyAccent();
    clock.c2 = Color::Rgb8(60, 50, 60);
    clock.c3 = Color::Rgb8(252, 248, 238);
    clock.count = r.Int(1, 11);
    SceneObject& lampw = c.Add("lamp", "lamp", benchX + 210, top, 80, 110);
    lampw.c1 = c.Pal("lampshade", "#4f7f9e");
    lampw.c2 = Color::Rgb8(80, 80, 90);
    // Floor: barrel, crates, a stool, a cat.
    const double fx = benchLeft ? 820 : 200;
    // fx is the barrel's centre in the half without the bench. The crate is placed 140 from it
    // towards the bench, and the bucket 60 from it the other way.
    SceneObject& barrel = c.Add("barrel", "barrel", fx, floorY + 120, 100, 130);
    barrel.c1 = c.Pal("wood", "#b07a4a");
    barrel.c2 = Color::Rgb8(90, 90, 100);
    SceneObject& crate =
        c.Add("crate", "crate", fx + (benchLeft ? -140 : 140), floorY + 140, 120, 100);
    crate.c1 = c.Pal("crate", "#c9a06a");
    crate.count = 0;
    crate.style = 1;
    crate.c3 = c.AnyAccent();
    SceneObject& chair = c.Add("chair", "stool", benchX + (benchLeft ? 150 : -150), floorY + 150,
                               80, 150, Role::Decor);
    chair.c1 = c.Pal("wood", "#b07a4a");
    chair.c2 = c.Pal("wood", "#b07a4a").Shade(0.1);
    SceneObject& cat =
        c.Add("cat", "cat", benchX + (benchLeft ? -200 : 200), floorY + 160, 90, 104);
    cat.c1 = c.Pal("cat", "#e0a060");
    cat.c2 = Color::Rgb8(250, 236, 214);
    cat.c3 = Color::Rgb8(80, 130, 70);
    cat.style = 1;
    SceneObject& can2 = c.Add("paint_can", "paint_can", benchX - 80, floorY + 150, 64, 74);
    can2.c1 = c.AnyAccent();
    can2.c2 = Color::Rgb8(190, 196, 204);
    SceneObject& box2 =
        c.Add("toolbox", "toolbox", benchX + (benchLeft ? 40 : -40), floorY + 165, 100, 66);
    box2.c1 = c.AnyAccent();
    box2.c2 = Color::Rgb8(80, 80, 90);
    // Half of the plant's 100 pixels lie on each side of its centre, so 975 and 49 put its outer
    // edge right at the side of the picture.
    SceneObject& corner = c.Add("plant", "plant", benchLeft ? 975 : 49, floorY + 150, 100, 170);
    corner.c1 = Color::Rgb8(96, 156, 86);
    corner.c2 = c.Pal("crate", "#c9a06a");
    corner.c3 = Color::Rgb8(236, 214, 180);
    corner.count = 7;
    c.Add("bucket", "bucket", fx + (benchLeft ? 60 : -60), floorY + 170, 70, 70, Role::Extra).c1 =
        Color::Rgb8(120, 150, 200);
    // Second shelf lower down with a radio and jars.
    c.Add("shelf", "shelf", (sx0 + sx1) / 2, 470, sx1 - sx0, 54, Role::Decor, ShadowKind::Drop).c1 =
        c.Pal("wood", "#b07a4a");
    // The lower shelf has the same ends as the upper one and stands 150 lower, so its things are
    // at 432, which is 282 + 150. Slot 0 is for the radio and the loop fills the other two with
    // jars.
    const auto ls = c.Row({70, 50, 50}, sx0 + 10, sx1 - 10);
    SceneObject& radio = c.Add("radio", "radio", ls[0], 432, 70, 60);
    radio.c1 = c.AnyAccent();
    radio.c2 = Color::Rgb8(240, 226, 200);
    radio.c3 = Color::Rgb8(70, 64, 70);
    for (int i = 1; i < 3; ++i) {
        SceneObject& j = c.Add("jar", "jar", ls[i], 432, 46, 60);
        j.c1 = i == 1 ? Color::Rgb8(200, 170, 90) : Color::Rgb8(150, 150, 160);
        j.c2 = c.AnyAccent();
        j.style = 2;
    }
    SceneObject& pend = c.Add("pendant", "ceiling_lamp", benchX + (benchLeft ? -120 : 120), 120,
                              110, 120, Role::Candidate, ShadowKind::None);
    pend.c1 = c.AnyAccent();
    pend.c2 = c.AnyAccent();
    // An extra hammer at the side of the pegboard. The board reaches 230 from benchX and the
    // hammer is centred at 235, on the side where the shelves are.
    SceneObject& broom = c.Add("tool", "hammer", benchX + (benchLeft ? 235 : -235), 300, 50, 110,
                               Role::Extra, ShadowKind::Drop);
    broom.c1 = c.AnyAccent();
    broom.c2 = Color::Rgb8(176, 182, 192);
    c.Lighting(1, c.Style().night ? 0.4 : 0);
}

// --- Free layouts ---------------------------------------------------------------
// Rooms laid out anew from the seed: which pieces stand along the wall and the
// floor, in which order and where, the floor line, the wall's pattern, what sits
// on each surface and on the floor in front. Each theme gives its pieces and its
// small things; the seed does the rest, so no two scenes share a layout.

struct RoomCtx {
    // FreeRoom replaces both defaults before it places the first piece, because the pieces work
    // out their heights and positions from floorY.
    double floorY = 560;
    bool night = false;
    // Tops the small things may stand on: x range and the y of the surface.
    struct Surface {
        // The ends are already drawn in from the edges of the furniture, and y is already lowered
        // onto the top, so users of a surface apply no margin of their own.
        double x0, x1, y;
    };
    // Filled by the floor pieces as they are placed and read by FreeRoom once they all stand. A
    // piece that pushes nothing gets no small things from the kit.
    std::vector<Surface> surfaces;
};

// One small thing: how big it is and how it is coloured.
struct Thing {
    const char* kind;
    const char* label;
    double w, h;
    // Optional. AddThing calls it last, so what it sets wins over the random colours and style;
    // with nullptr those stay as drawn.
    void (*setup)(Composer&, SceneObject&) = nullptr;
};

// A big piece along the wall or on the floor, drawn centred at x inside a span
// of the given width.
struct Piece {
    // The width asked for. FreeRoom may stretch or shrink it, so place must work from the w it is
    // given and not from this number.
    double width;
    void (*place)(Composer&, RoomCtx&, double x, double w);
};

// Gives each colour field a value, so that a kind without its own setup is still fully coloured.
// The second is chosen against the first to keep the two apart.
void Recolour3(Composer& c, SceneObject& o) {
    o.c1 = c.AnyAccent();
    o.c2 = c.AccentApart(o.c1, 25);
    o.c3 = c.AnyAccent();
}

// Adds one thing at k times its listed size and returns a reference for last changes. Use the
// reference before the next Add, which may move the stored objects.
SceneObject& AddThing(Composer& c, const Thing& t, double x, double baseY, double k,
                      Role role = Role::Candidate) {
    SceneObject& o = c.Add(t.kind, t.label, x, baseY, t.w * k, t.h * k, role);
    Recolour3(c, o);
    o.style = c.Random().Int(0, 2);
    // Must come after the random colours and style, or they would overwrite the fixed ones. A cat,
    // for example, draws a style like the others and then has it set to 1 here.
    if (t.setup)
        t.setup(c, o);
    return o;
}

// Picks n things (no kind twice while the pool lasts) and lays them out in [x0, x1].
void PlaceThings(Composer& c, const std::vector<Thing>& pool, int n, double x0, double x1,
                 double baseY, double jitter, double k) {
    // Leaves before the first random draw, so a call with nothing to place does not move the
    // sequence on. Spans narrower than 40 stay empty.
    if (pool.empty() || n <= 0 || x1 - x0 < 40)
        return;
    // A list of indices is shuffled instead of the pool, which is const and may be a list shared
    // by several rooms.
    std::vector<int> order(pool.size());
    for (std::size_t i = 0; i < order.size(); ++i)
        order[i] = static_cast<int>(i);
    for (std::size_t i = order.size(); i > 1; --i)
        std::swap(order[i - 1], order[c.Random().Int(0, static_cast<int>(i) - 1)]);
    std::vector<double> widths;
    std::vector<int> picks;
    for (int i = 0; i < n; ++i) {
        // Walks through the shuffled order and starts over when it runs out. With a pool of 3 and
        // n of 5, the fourth and fifth picks repeat the first and second.
        picks.push_back(order[i % order.size()]);
        // The 16 pixels are the gap kept around each thing. They count towards the total, so
        // things are made smaller before they would touch.
        widths.push_back(pool[picks.back()].w * k + 16);
    }
    const auto xs = c.Row(widths, x0, x1);
    // Shrinks the things when they need more than the span and never enlarges them. A teapot and a
    // fruit bowl ask for 88 + 110 = 198 pixels; in a span of 180 both are drawn at about 0.91 of
    // their size.
    const double fit =
        std::min(1.0, (x1 - x0) / std::accumulate(widths.begin(), widths.end(), 0.0));
    for (int i = 0; i < n; ++i) {
        // Jitter only moves things down, towards the viewer. On a table top it is 0 and all stand
        // on one line; on the floor it breaks the line up.
        SceneObject& o =
            AddThing(c, pool[picks[i]], xs[i], baseY + c.Random().Range(0, jitter), k * fit);
        // Replaces any earlier value. Comparing with a std::string compares the text and not the
        // address of a literal.
        o.moveRange = o.kind == std::string("cat") || o.kind == std::string("ball") ? 50 : 0;
    }
}

// The setup functions from here on all have the signature that Thing::setup needs, so the Composer
// stays a parameter even where it is not used. A field they leave alone keeps the random value
// from AddThing: this mug keeps its random first colour and style.
void ThingMug(Composer&, SceneObject& o) {
    o.c2 = Color::Rgb8(250, 246, 236);
}
// The leaf colour comes from the palette so that the plants of one scene match, while the pot
// keeps a random accent.
void ThingPlant(Composer& c, SceneObject& o) {
    o.c1 = c.Pal("leaf", "#5f9b58");
    o.count = c.Random().Int(5, 7);
}
void ThingVase(Composer& c, SceneObject& o) {
    o.count = c.Random().Int(2, 4);
}
// Fixes the two fruit colours and leaves c1, the first colour, random, so that bowls differ from
// scene to scene.
void ThingBowl(Composer& c, SceneObject& o) {
    o.c2 = Color::Rgb8(214, 72, 60);
    o.c3 = Color::Rgb8(240, 170, 60);
    o.count = c.Random().Int(4, 6);
}
void ThingClock(Composer&, SceneObject& o) {
    o.c3 = Color::Rgb8(250, 246, 236);
}
void ThingCandle(Composer&, SceneObject& o) {
    o.c1 = Color::Rgb8(250, 240, 220);
}
void ThingGlobe(Composer&, SceneObject& o) {
    o.c1 = Color::Rgb8(110, 170, 210);
    o.c2 = Color::Rgb8(120, 176, 100);
}
void ThingBooks(Composer& c, SceneObject& o) {
    o.count = c.Random().Int(2, 4);
}
void ThingBread(Composer&, SceneObject& o) {
    o.c1 = Color::Rgb8(214, 150, 86);
}
// The coat is picked from four fixed colours and not from the scene's accents, which could give a
// cat an unlikely colour. The index limits must follow the length of the list.
void ThingCat(Composer& c, SceneObject& o) {
    static const Color coats[] = {Color::Rgb8(227, 154, 80), Color::Rgb8(70, 66, 78),
                                  Color::Rgb8(150, 140, 136), Color::Rgb8(236, 226, 210)};
    o.c1 = coats[c.Random().Int(0, 3)];
    o.c2 = Color::Rgb8(250, 236, 214);
    o.c3 = Color::Rgb8(90, 140, 70);
    o.style = 1;
    o.flip = c.Random().Chance(0.5);
}
void ThingDog(Composer& c, SceneObject& o) {
    o.c1 = Color::Rgb8(226, 190, 140);
    o.c2 = Color::Rgb8(150, 100, 70);
    o.c3 = Color::Rgb8(210, 70, 60);
    o.flip = c.Random().Chance(0.5);
}
void ThingBlocks(Composer& c, SceneObject& o) {
    o.count = c.Random().Int(3, 4);
    o.c1 = Color::Rgb8(224, 96, 80);
    o.c2 = Color::Rgb8(90, 150, 210);
    o.c3 = Color::Rgb8(240, 200, 80);
}
// Sets c1 and the count; c2 keeps the accent that AddThing chose against the old random c1.
void ThingBasket(Composer& c, SceneObject& o) {
    o.c1 = Color::Rgb8(196, 150, 92);
    o.count = c.Random().Int(2, 3);
}
void ThingTeddy(Composer&, SceneObject& o) {
    o.c1 = Color::Rgb8(190, 130, 80);
    o.c2 = Color::Rgb8(240, 214, 180);
}
void ThingRadio(Composer&, SceneObject& o) {
    o.c2 = Color::Rgb8(240, 226, 200);
    o.c3 = Color::Rgb8(70, 64, 70);
}
void ThingKettle(Composer&, SceneObject& o) {
    o.c2 = Color::Rgb8(60, 56, 64);
}
// Unlike ThingPlant, this takes the pot's colour from the palette and a fixed count of 7, which
// suits the single large plant at the edge of the room.
void ThingBigPlant(Composer& c, SceneObject& o) {
    o.c1 = c.Pal("leaf", "#5f9b58");
    o.c2 = c.Pal("pot", "#c97a52");
    o.c3 = Color::Rgb8(236, 214, 180);
    o.count = 7;
}
void ThingPaint(Composer&, SceneObject& o) {
    o.c2 = Color::Rgb8(190, 196, 204);
}
void ThingBarrel(Composer& c, SceneObject& o) {
    o.c1 = c.Pal("wood", "#b07a4a");
    o.c2 = Color::Rgb8(90, 90, 100);
}
void ThingToolbox(Composer&, SceneObject& o) {
    o.c2 = Color::Rgb8(80, 80, 90);
}

// --- wall pieces
void WallWindow(Composer& c, RoomCtx& ctx, double x, double w) {
    // The 90 taken off the span leaves room for the curtains, which stand outside the window. A
    // span of 300 gives a window 210 wide; very narrow and very wide spans are held to 140 and
    // 220.
    const double ww = std::clamp(w - 90, 140.0, 220.0);
    // Keeps the window at least 150 above the floor line. FreeRoom's own floor lines start at 500,
    // where the cap is 350 and changes nothing, so it matters only when a recipe sets a higher
    // floor line. The height below then shrinks to keep the top at y 80 or lower.
    const double bottom = std::min(ctx.floorY - 150, c.Random().Range(300, 350));
    WindowWithCurtains(c, x, bottom, ww, std::min(220.0, bottom - 80),
                       c.Pal("windowframe", "#f4efe6"), c.Pal("skirting", "#f6efe2"), ctx.night);
    AddThing(c, {"plant", "small_plant", 50, 60, ThingPlant}, x + ww * 0.25, bottom - 12, 1);
    SceneObject& bird =
        c.Add("bird", "bird", x - ww * 0.2, bottom - 120, 42, 30, Role::Extra, ShadowKind::None);
    bird.c1 = Color::Rgb8(90, 120, 180);
    bird.c2 = Color::Rgb8(70, 95, 150);
    bird.c3 = Color::Rgb8(240, 170, 60);
}
void WallShelf(Composer& c, RoomCtx& ctx, double x, double w) {
    // The lower limit of the shelf follows the floor line, to leave height for the furniture under
    // it. With floorY 520 the shelf's y lies between 170 and 260.
    const double y = c.Random().Range(170, std::min(300.0, ctx.floorY - 260));
    ShelfWithThings(c, x - w / 2 + 20, x + w / 2 - 20, y, c.Random().Chance(0.6));
}
void WallFrames(Composer& c, RoomCtx&, double x, double w) {
    // A wide span takes a third frame. The span's width has already been varied by FreeRoom, so
    // the same piece can show two frames in one scene and three in another.
    Frames(c, x - w / 2 + 10, x + w / 2 - 10, c.Random().Range(60, 140), w > 260 ? 3 : 2);
}
void WallClock(Composer& c, RoomCtx&, double x, double) {
    // The clock's bottom is at 210 at the lowest, and the frame below it has its top at 250 or
    // lower, so the pair never overlap. The span's width is not needed, because both are narrow.
    SceneObject& clock = c.Add("clock", "clock", x, c.Random().Range(130, 210), 74, 74,
                               Role::Candidate, ShadowKind::Drop);
    clock.c1 = c.AnyAccent();
    clock.c2 = Color::Rgb8(60, 50, 60);
    clock.c3 = Color::Rgb8(252, 248, 238);
    clock.count = c.Random().Int(1, 11);
    Frames(c, x - 60, x + 60, 250, 1);
}
void WallCupboards(Composer& c, RoomCtx&, double x, double w) {
    SceneObject& up =
        c.Add("wall_cupboard", "cupboard", x, 230, w - 30, 160, Role::Decor, ShadowKind::Drop);
    up.c1 = c.Pal("cabinet", "#6f9e8f");
    up.c2 = c.Pal("knob", "#e2b45a");
    up.count = w > 260 ? 3 : 2;
    // The cupboard is 160 high with its bottom at 230, so its top edge is y 70, and that is where
    // these two things stand. Change one and the other has to follow.
    PlaceThings(c,
                {{"jar", "jar", 44, 58},
                 {"vase", "vase", 40, 80, ThingVase},
                 {"plant", "plant", 56, 66, ThingPlant}},
                2, x - w / 2 + 20, x + w / 2 - 20, 70, 0, 1);
}
void WallPegboard(Composer& c, RoomCtx&, double x, double w) {
    const double pw = std::min(w - 30, 360.0);
    SceneObject& peg =
        c.Add("pegboard", "pegboard", x, 360, pw, 240, Role::Decor, ShadowKind::Drop);
    peg.c1 = c.Pal("pegboard", "#e3c89a");
    // The board is 30 narrower than the span and at most 360. A board wider than 280 has room for
    // four tools, a smaller one for three.
    const int n = pw > 280 ? 4 : 3;
    std::vector<double> ws(n, 56);
    const auto xs = c.Row(ws, x - pw / 2 + 20, x + pw / 2 - 20);
    static const char* names[] = {"hammer", "wrench", "saw", "screwdriver", "scissors"};
    const int first = c.Random().Int(0, 4);
    for (int i = 0; i < n; ++i) {
        // Takes neighbouring styles from a random start, wrapping after the fifth: a start of 3
        // with four tools gives 3, 4, 0, 1. With at most four tools on five styles, none comes
        // twice.
        const int style = (first + i) % 5;
        const double h = style == 2 ? 140 : 120;
        // The tools' tops lie between y 150 and 180. The longest, the saw at 140, ends at 320 at
        // the lowest, well inside a board that covers 120 to 360.
        SceneObject& t = c.Add("tool", names[style], xs[i], 150 + h + c.Random().Range(0, 30),
                               style == 2 ? 80 : 50, h, Role::Candidate, ShadowKind::Drop);
        t.style = style;
        t.c1 = c.AnyAccent();
        t.c2 = Color::Rgb8(176, 182, 192);
    }
}
void WallDoor(Composer& c, RoomCtx& ctx, double x, double) {
    // The height follows the floor line only when that is above y 460; otherwise the door is 330
    // high. This keeps its top edge at least 134 below the top of the picture.
    SceneObject& d = c.Add("door", "door", x, ctx.floorY + 4, 150,
                           std::min(330.0, ctx.floorY - 130), Role::Decor, ShadowKind::Drop);
    d.c1 = c.Pal("door", "#9a6a44");
    d.c2 = Color::Rgb8(230, 200, 120);
    d.style = c.Random().Int(0, 1);
    SceneObject& coat =
        c.Add("frame", "sign", x, ctx.floorY - 220, 60, 46, Role::Candidate, ShadowKind::Drop);
    coat.c1 = c.AnyAccent();
    coat.style = 2;
}

// --- floor pieces (they may offer a surface for small things)
void FloorSofa(Composer& c, RoomCtx& ctx, double x, double w) {
    SceneObject& sofa =
        c.Add("sofa", "sofa", x, ctx.floorY + 60, std::min(w, 380.0), 180, Role::Decor);
    sofa.c1 = c.Pal("sofa", "#4f8a8b");
    sofa.c2 = c.Pal("wood", "#8a5a3b");
    // The number of seats follows the span given and not the width asked for, so a sofa squeezed
    // below 330 shows two seats instead of three narrow ones.
    sofa.count = w > 330 ? 3 : 2;
    const Color base = c.AccentApart(sofa.c1, 30);
    for (int i = 0; i < 2; ++i) {
        SceneObject& k =
            c.Add("cushion", "cushion", x + (i ? 1 : -1) * sofa.w * 0.27, ctx.floorY - 22, 76, 64);
        k.c1 = i ? c.AccentApart(base, 25) : base;
        k.c2 = Color::Rgb8(250, 244, 230);
        k.style = c.Random().Int(0, 2);
        k.rot = (i ? 1 : -1) * c.Random().Range(4, 9);
    }
}
void FloorArmchair(Composer& c, RoomCtx& ctx, double x, double) {
    SceneObject& a = c.Add("armchair", "armchair", x, ctx.floorY + 70, 180, 170, Role::Decor);
    a.c1 = c.AnyAccent();
    a.c2 = c.Pal("wood", "#8a5a3b");
    a.c3 = Color::Rgb8(250, 246, 236);
    a.style = c.Random().Int(0, 1);
    SceneObject& k = c.Add("cushion", "cushion", x, ctx.floorY - 10, 64, 56);
    k.c1 = c.AccentApart(a.c1, 30);
    k.c2 = Color::Rgb8(250, 244, 230);
    k.style = c.Random().Int(0, 2);
}
// Stands further forward than the other floor pieces, 90 to 150 below the floor line. The base is
// drawn once and used for the table, its surface and its chairs, so they stay together.
void FloorTable(Composer& c, RoomCtx& ctx, double x, double w) {
    const double tw = std::min(w - 20, 320.0);
    const double base = ctx.floorY + c.Random().Range(90, 150);
    SceneObject& t = c.Add("table", "table", x, base, tw, 130, Role::Decor);
    t.c1 = c.Pal("wood", "#8a5a3b");
    t.c2 = c.AnyAccent();
    t.c3 = Color::Rgb8(250, 246, 236);
    t.style = c.Random().Int(0, 1);
    // A span of 320 gives a table 300 wide and a surface of 268, on which FreeRoom puts two
    // things. The 8 brings them onto the top, as in the fixed rooms.
    ctx.surfaces.push_back({x - tw / 2 + 16, x + tw / 2 - 16, base - 130 + 8});
    // Each side gets its chair by its own draw, so a table may have none, one or two. The loop
    // uses tw and base, not t, since Add may have moved the table by then.
    for (int side = 0; side < 2; ++side) {
        if (!c.Random().Chance(0.6))
            continue;
        SceneObject& ch = c.Add("chair", "chair", x + (side ? 1 : -1) * (tw / 2 + 10), base + 6, 70,
                                160, Role::Decor);
        ch.c1 = c.Pal("wood", "#8a5a3b").Tint(0.08);
        ch.c2 = c.AnyAccent();
    }
}
void FloorCounter(Composer& c, RoomCtx& ctx, double x, double w) {
    const double cw = std::min(w - 10, 420.0);
    const double h = 200;
    SceneObject& k = c.Add("counter", "counter", x, ctx.floorY + 20, cw, h, Role::Decor);
    k.c1 = c.Pal("cabinet", "#6f9e8f");
    k.c2 = c.Pal("knob", "#e2b45a");
    k.c3 = c.Pal("worktop", "#c9a27a");
    k.count = cw > 300 ? 4 : 3;
    // The surface is at floorY - 174, from the counter's bottom at floorY + 20, its height of 200
    // and 6 pixels to reach the top. Change h and the things move with it.
    ctx.surfaces.push_back({x - cw / 2 + 12, x + cw / 2 - 12, ctx.floorY + 20 - h + 6});
}
void FloorBookcase(Composer& c, RoomCtx& ctx, double x, double) {
    // The case is lowered when the floor line is above y 540. At 500 it is 380 high, and
    // BookcaseWithBooks then makes each of the three shelves about 119 high. It offers no surface,
    // since it brings its own contents.
    BookcaseWithBooks(c, x, ctx.floorY + 40, 180, std::min(420.0, ctx.floorY - 120), 3);
}
void FloorBed(Composer& c, RoomCtx& ctx, double x, double w) {
    const double bw = std::min(w - 10, 420.0);
    SceneObject& bed = c.Add("bed", "bed", x, ctx.floorY + 110, bw, 240, Role::Decor);
    bed.flip = c.Random().Chance(0.5);
    bed.c1 = c.Pal("wood", "#a0714a");
    bed.c2 = c.Pal("blanket", "#7c8fd0");
    bed.c3 = c.Pal("sheet", "#f8f4ee");
    bed.style = c.Random().Int(1, 3);
    // Read before the next Add, which may move the objects (and `bed` with them).
    const double side = bed.flip ? -1 : 1;
    // The pillow goes to the head end that side gives, at half the bed's height of 240: floorY +
    // 110 - 120 + 8. The teddy below sits a little to the other side of the middle.
    SceneObject& p =
        c.Add("pillow", "pillow", x + side * bw * 0.33, ctx.floorY + 110 - 120 + 8, 96, 60);
    p.c1 = c.Pal("pillow", "#f3c6c8");
    p.c2 = Color::Rgb8(250, 250, 250);
    p.style = c.Random().Int(0, 2);
    AddThing(c, {"teddy", "teddy_bear", 70, 86, ThingTeddy}, x - side * bw * 0.05,
             ctx.floorY + 110 - 115, 1);
}
void FloorNightstand(Composer& c, RoomCtx& ctx, double x, double) {
    SceneObject& ns = c.Add("nightstand", "cabinet", x, ctx.floorY + 50, 110, 130, Role::Decor);
    ns.c1 = c.Pal("wood", "#a0714a");
    ns.c2 = Color::Rgb8(230, 200, 120);
    const double top = ctx.floorY + 50 - 130 + 6;
    SceneObject& lamp = c.Add("lamp", "lamp", x - 18, top, 80, 108);
    lamp.c1 = c.Pal("lampshade", "#f2cf86");
    lamp.c2 = c.AnyAccent();
    lamp.c3 = c.AnyAccent();
    lamp.style = ctx.night ? 1 : 2;
    // Only the strip to the right of the lamp is offered, 40 pixels wide. The lamp stands left of
    // the middle to make that room, so the two x offsets belong together.
    ctx.surfaces.push_back({x + 10, x + 50, top});
}
void FloorWorkbench(Composer& c, RoomCtx& ctx, double x, double w) {
    const double bw = std::min(w - 10, 440.0);
    SceneObject& b = c.Add("workbench", "workbench", x, ctx.floorY + 60, bw, 190, Role::Decor);
    b.c1 = c.Pal("wood", "#b07a4a");
    b.c2 = Color::Rgb8(96, 104, 120);
    // The bench's bottom is floorY + 60 and its height 190, so things stand at floorY - 124. A
    // span of 440 gives a bench 430 wide and a surface of 398, enough for the limit of three
    // things.
    ctx.surfaces.push_back({x - bw / 2 + 16, x + bw / 2 - 16, ctx.floorY + 60 - 190 + 6});
}
void FloorWardrobe(Composer& c, RoomCtx& ctx, double x, double) {
    SceneObject& ward = c.Add("wardrobe", "wardrobe", x, ctx.floorY + 40, 180,
                              std::min(420.0, ctx.floorY - 120), Role::Decor);
    ward.c1 = c.Pal("wood", "#a0714a");
    ward.c2 = Color::Rgb8(230, 200, 120);
    // The boxes are placed from the wardrobe's real height, which follows the floor line, so they
    // stay on top of it. ward.h is read while the arguments are worked out, before Add can move
    // the wardrobe.
    SceneObject& boxes = c.Add("book_stack", "boxes", x, ctx.floorY + 40 - ward.h - 4, 110, 50);
    boxes.count = 2;
}
void FloorFridge(Composer& c, RoomCtx& ctx, double x, double) {
    // Keeps the fridge's top 120 pixels or more below the top of the picture, which leaves room
    // for the plant, 80 high, that stands on it. The note's place is a share of h, so it stays on
    // the door of a lower fridge.
    const double h = std::min(440.0, ctx.floorY - 110);
    SceneObject& f = c.Add("fridge", "fridge", x, ctx.floorY + 10, 180, h, Role::Decor);
    f.c1 = c.Pal("fridge", "#f3efe8");
    f.c2 = Color::Rgb8(170, 170, 180);
    SceneObject& note = c.Add("frame", "note", x - 30, ctx.floorY + 10 - h * 0.55, 56, 64,
                              Role::Candidate, ShadowKind::Drop);
    note.c1 = c.AnyAccent();
    note.style = 2;
    AddThing(c, {"plant", "plant", 64, 80, ThingPlant}, x + 20, ctx.floorY + 10 - h + 8, 1);
}
void FloorStove(Composer& c, RoomCtx& ctx, double x, double) {
    SceneObject& s = c.Add("stove", "stove", x, ctx.floorY + 20, 150, 204, Role::Decor);
    s.c1 = c.Pal("stove", "#efe9df");
    s.c2 = Color::Rgb8(70, 64, 76);
    s.c3 = Color::Rgb8(200, 200, 206);
    // The pot and the kettle stand at fixed places on this line, 30 left and 42 right of the
    // centre. They fill the stove, so no surface is offered to the kit's things.
    const double top = ctx.floorY + 20 - 204 + 2;
    SceneObject& pot = c.Add("pot", "pot", x - 30, top, 86, 66);
    pot.c1 = c.Pal("potcolour", "#d7644b");
    pot.c2 = Color::Rgb8(60, 56, 64);
    AddThing(c, {"kettle", "kettle", 66, 68, ThingKettle}, x + 42, top, 1);
}

// What one theme hands to FreeRoom. The colours are only fallbacks for palette names the recipe
// does not set, and their defaults are the living room's, which is why LivingRoomFree sets none.
struct RoomKit {
    std::vector<Piece> wall;
    std::vector<Piece> floor;
    std::vector<Thing> tops;    // on tables, counters, benches
    std::vector<Thing> front;   // on the floor in front
    std::vector<Thing> extras;  // absent at first; a difference may add one
    const char* wallHex = "#efd9b4";
    const char* patternHex = "#e2c08f";
    const char* floorHex = "#b07a4e";
    const char* floor2Hex = "#c28c5c";
};

// Returns up to n entries in random order. The pool is taken by value, so the kit's own list keeps
// its order. An entry listed twice in a kit can be picked twice, and a pool smaller than n comes
// back whole.
template <typename T>
std::vector<T> Pick(Composer& c, std::vector<T> pool, int n) {
    for (std::size_t i = pool.size(); i > 1; --i)
        std::swap(pool[i - 1], pool[c.Random().Int(0, static_cast<int>(i) - 1)]);
    if (static_cast<int>(pool.size()) > n)
        pool.resize(n);
    return pool;
}

// Builds a room from back to front: backdrops, wall pieces, ceiling lamp, floor pieces, the things
// on their surfaces, and last the rug and the things in front. The floor pieces have to come
// before the small things, because they fill ctx.surfaces. Recipe parameters, where set, win over
// the random floor line, panelling, wallpaper and time of day.
void FreeRoom(Composer& c, const RoomKit& kit) {
    Rng& r = c.Random();
    RoomCtx ctx;
    // The random floor line is drawn even when the recipe gives one, so setting "floor" does not
    // shift the draws that follow.
    ctx.floorY = c.R().Param("floor", r.Range(500, 600));
    ctx.night = c.R().Option("time", "day") == "night";
    c.Backdrop("wall", {ctx.floorY, 0, c.R().Param("wainscot", r.Chance(0.4) ? 1 : 0)},
               c.Pal("wall", kit.wallHex), c.Pal("wallpattern", kit.patternHex),
               c.Pal("skirting", "#f6efe2"),
               static_cast<int>(c.R().Param("wallpaper", r.Int(0, 3))));
    c.Backdrop("floor", {ctx.floorY}, c.Pal("floor", kit.floorHex), c.Pal("floor2", kit.floor2Hex),
               {}, r.Int(0, 1));
    // The wall: three or four pieces in spans of random width.
    const int nw = std::min<int>(kit.wall.size(), r.Int(3, 4));
    // The count is limited by the size of the list, so a kit with fewer pieces than asked for
    // still works. The order of the picks is also their order along the wall, from left to right.
    const auto wall = Pick(c, kit.wall, nw);
    std::vector<double> spans;
    double total = 0;
    for (const Piece& p : wall) {
        // The total is needed before the first piece can be placed, so all the spans are drawn
        // first. A piece of 300 gets 255 to 375.
        spans.push_back(p.width * r.Range(0.85, 1.25));
        total += spans.back();
    }
    // Spare width becomes a random start on the left. Spans that add up to 800 in a picture 1024
    // wide start between 0 and 224; spans wider than the picture start at 0.
    double x = r.Range(0, std::max(0.0, c.W() - total));
    // Shrinks all the spans alike when they do not fit. Four spans adding up to 1280 at a width of
    // 1024 give 0.8, so a span of 300 becomes 240.
    const double k = std::min(1.0, c.W() / total);
    for (std::size_t i = 0; i < wall.size(); ++i) {
        const double w = spans[i] * k;
        // Pieces take their centre, while x runs along the left edges, hence the half span. Each
        // next piece starts where the last span ended, so spans neither overlap nor leave gaps.
        wall[i].place(c, ctx, x + w / 2, w);
        x += w;
    }
    if (r.Chance(0.6)) {
        SceneObject& pend = c.Add("pendant", "ceiling_lamp", r.Range(200, 820), r.Range(100, 150),
                                  100, 130, Role::Candidate, ShadowKind::None);
        pend.c1 = c.Pal("lampshade", "#f3d38a");
        pend.c2 = c.AnyAccent();
        pend.style = ctx.night ? 1 : r.Int(0, 2);
    }
    // The floor: two or three pieces, spread out.
    const int nf = std::min<int>(kit.floor.size(), r.Int(2, 3));
    // Shuffled like the wall, but spread by Row across the whole width and not packed side by
    // side. Their widths are not varied at random.
    const auto floor = Pick(c, kit.floor, nf);
    std::vector<double> fw;
    for (const Piece& p : floor)
        fw.push_back(p.width);
    const auto fx = c.Row(fw, 10, c.W() - 10);
    // The pieces are told the narrower width when the list is too wide for the picture. The 20
    // matches the margins of 10 given to Row above.
    const double fk = std::min(1.0, (c.W() - 20) / std::accumulate(fw.begin(), fw.end(), 0.0));
    for (std::size_t i = 0; i < floor.size(); ++i)
        floor[i].place(c, ctx, fx[i], fw[i] * fk);
    for (const auto& s : ctx.surfaces) {
        // One thing for each 90 pixels, but at least one and at most three: a surface of 268 gets
        // two, one of 40 gets one, and one of 386 would hold four but gets three.
        const int n = std::clamp(static_cast<int>((s.x1 - s.x0) / 90), 1, 3);
        PlaceThings(c, kit.tops, n, s.x0, s.x1, s.y, 0, 1);
    }
    // Both lists must hold something before an index is drawn, as an empty one would give the
    // range 0 to -1. The thing is an extra at 0.9 of its size, at a random place on one surface.
    if (!ctx.surfaces.empty() && !kit.extras.empty()) {
        const auto& s = ctx.surfaces[r.Int(0, static_cast<int>(ctx.surfaces.size()) - 1)];
        AddThing(c, kit.extras[r.Int(0, static_cast<int>(kit.extras.size()) - 1)],
                 r.Range(s.x0, s.x1), s.y, 0.9, Role::Extra);
    }
    // Rug and the things in front.
    if (r.Chance(0.7)) {
        SceneObject& rug = c.Add("rug", "rug", r.Range(380, 640), ctx.floorY + r.Range(150, 175),
                                 r.Range(380, 540), 84, Role::Decor, ShadowKind::None);
        rug.c1 = c.Pal("rug", "#c9694f");
        rug.c2 = c.Pal("rug2", "#f0c98a");
        rug.c3 = c.Pal("rug3", "#8f3f3a");
        rug.style = r.Int(0, 1);
    }
    // The line for the things in front, kept at least 24 pixels above the picture's lower edge.
    // The jitter then reaches down to H - 10. At a height of 768, a floor line of 560 gives 730 to
    // 758 and one of 600 gives 744 to 758.
    const double frontY = std::min(c.H() - 24.0, ctx.floorY + 170);
    PlaceThings(c, kit.front, r.Int(4, 6), 30, c.W() - 30, frontY, c.H() - 10 - frontY, 0.85);
    // Two more extras on the floor, each picked on its own, so both may be the same kind. The
    // check on the list keeps a kit without extras from indexing an empty one.
    for (int i = 0; i < 2 && !kit.extras.empty(); ++i) {
        AddThing(c, kit.extras[r.Int(0, static_cast<int>(kit.extras.size()) - 1)],
                 r.Range(80, c.W() - 80), frontY + r.Range(0, 20), 1, Role::Extra);
    }
    // Something at the edge to frame the room.
    if (r.Chance(0.7)) {
        const bool left = r.Chance(0.5);
        // The plant is 120 wide and centred 50 from the side, so 10 pixels of it are cut off by
        // the edge of the picture. It is added after the other objects and so stands in front of
        // them.
        AddThing(c, {"plant", "big_plant", 120, 200, ThingBigPlant}, left ? 50 : c.W() - 50,
                 c.H() - 6, 1);
    }
    c.Lighting(1, ctx.night ? 0.4 : 0);
}

// The lists shared by several rooms are built once, on first use, and returned by reference. Each
// kit copies them, so a room can change its own list without touching the others.
const std::vector<Thing>& HomeTops() {
    static const std::vector<Thing> t = {{"mug", "mug", 52, 48, ThingMug},
                                         {"vase", "vase", 52, 100, ThingVase},
                                         {"fruit_bowl", "fruit_bowl", 94, 62, ThingBowl},
                                         {"book_stack", "books", 62, 40, ThingBooks},
                                         {"teapot", "teapot", 72, 60},
                                         {"candle", "candle", 32, 62, ThingCandle},
                                         {"jar", "jar", 46, 60},
                                         {"alarm_clock", "alarm_clock", 52, 58, ThingClock},
                                         {"plant", "plant", 60, 76, ThingPlant},
                                         {"radio", "radio", 66, 56, ThingRadio},
                                         {"globe", "globe", 58, 80, ThingGlobe}};
    return t;
}
const std::vector<Thing>& HomeFront() {
    static const std::vector<Thing> t = {
        {"cat", "cat", 92, 104, ThingCat},           {"ball", "ball", 56, 56},
        {"blocks", "blocks", 96, 64, ThingBlocks},   {"basket", "basket", 96, 72, ThingBasket},
        {"book_stack", "books", 78, 52, ThingBooks}, {"cushion", "floor_cushion", 104, 70},
        {"plant", "plant", 80, 126, ThingPlant},     {"dog", "dog", 100, 104, ThingDog}};
    return t;
}
// Kept short and small in size, because FreeRoom puts these both on furniture and on the floor.
// The sizes differ slightly from those of the same kinds in the other lists.
const std::vector<Thing>& HomeExtras() {
    static const std::vector<Thing> t = {{"mug", "mug", 50, 46, ThingMug},
                                         {"teddy", "teddy_bear", 62, 76, ThingTeddy},
                                         {"ball", "ball", 50, 50},
                                         {"book_stack", "book", 66, 24, ThingBooks}};
    return t;
}

void LivingRoomFree(Composer& c) {
    RoomKit kit;
    // The numbers are the widths asked for before FreeRoom varies or shrinks them. Each list is
    // longer than the three or four wall pieces and two or three floor pieces used, so that the
    // choice itself differs between seeds.
    kit.wall = {
        {300, WallWindow}, {280, WallShelf}, {260, WallFrames}, {200, WallClock}, {220, WallDoor}};
    kit.floor = {{380, FloorSofa},
                 {200, FloorArmchair},
                 {320, FloorTable},
                 {200, FloorBookcase},
                 {140, FloorNightstand}};
    kit.tops = HomeTops();
    kit.front = HomeFront();
    kit.extras = HomeExtras();
    FreeRoom(c, kit);
}

void KitchenFree(Composer& c) {
    RoomKit kit;
    kit.wall = {{300, WallWindow},
                {320, WallCupboards},
                {260, WallShelf},
                {200, WallClock},
                {240, WallFrames}};
    kit.floor = {{420, FloorCounter}, {200, FloorFridge}, {170, FloorStove}, {320, FloorTable}};
    // The kitchen has its own things in place of HomeTops. The first name is the kind and the
    // second the label, so a plant can be listed as herbs, and in the next list a pot as the cat's
    // bowl.
    kit.tops = {{"jar", "jar", 50, 70},
                {"bottle", "bottle", 40, 96},
                {"fruit_bowl", "fruit_bowl", 96, 64, ThingBowl},
                {"bread", "bread", 96, 44, ThingBread},
                {"mug", "mug", 50, 46, ThingMug},
                {"teapot", "teapot", 72, 60},
                {"cup", "cup", 54, 42},
                {"kettle", "kettle", 66, 68, ThingKettle},
                {"plant", "herbs", 50, 60, ThingPlant}};
    kit.front = {{"cat", "cat", 90, 102, ThingCat}, {"basket", "basket", 108, 78, ThingBasket},
                 {"pot", "cat_bowl", 84, 36},       {"ball", "ball", 48, 48},
                 {"bucket", "bucket", 66, 64},      {"crate", "crate", 110, 90}};
    kit.extras = {
        {"fruit", "apple", 36, 36}, {"mug", "mug", 50, 46, ThingMug}, {"ball", "ball", 46, 46}};
    kit.wallHex = "#f2e6cf";
    kit.patternHex = "#9fc7bf";
    kit.floorHex = "#d9c7a8";
    kit.floor2Hex = "#a4806a";
    FreeRoom(c, kit);
}

void BedroomFree(Composer& c) {
    RoomKit kit;
    kit.wall = {
        {300, WallWindow}, {260, WallShelf}, {260, WallFrames}, {200, WallClock}, {220, WallDoor}};
    // The bed is only one of five candidates, so a seed can give a bedroom without one. Listing a
    // piece does not promise that it appears.
    kit.floor = {{420, FloorBed},
                 {140, FloorNightstand},
                 {200, FloorWardrobe},
                 {200, FloorArmchair},
                 {200, FloorBookcase}};
    kit.tops = HomeTops();
    kit.front = HomeFront();
    kit.extras = HomeExtras();
    kit.wallHex = "#d9d4ec";
    kit.patternHex = "#c4bde0";
    kit.floorHex = "#b58a64";
    kit.floor2Hex = "#c79d74";
    FreeRoom(c, kit);
}

void WorkshopFree(Composer& c) {
    RoomKit kit;
    kit.wall = {{360, WallPegboard},
                {280, WallShelf},
                {200, WallClock},
                {300, WallWindow},
                {220, WallDoor}};
    kit.floor = {
        {440, FloorWorkbench}, {320, FloorTable}, {200, FloorBookcase}, {140, FloorNightstand}};
    // Entries without a setup, such as the jar and the lamp here, keep the random colours and
    // style from AddThing.
    kit.tops = {{"toolbox", "toolbox", 110, 76, ThingToolbox},
                {"paint_can", "paint_can", 54, 64, ThingPaint},
                {"jar", "jar", 46, 60},
                {"birdhouse", "birdhouse", 80, 96},
                {"radio", "radio", 68, 58, ThingRadio},
                {"mug", "mug", 50, 46, ThingMug},
                {"lamp", "lamp", 78, 104}};
    kit.front = {{"barrel", "barrel", 96, 124, ThingBarrel},
                 {"crate", "crate", 116, 96},
                 {"paint_can", "paint_can", 62, 72, ThingPaint},
                 {"toolbox", "toolbox", 100, 66, ThingToolbox},
                 {"cat", "cat", 88, 100, ThingCat},
                 {"bucket", "bucket", 68, 68}};
    kit.extras = {{"mug", "mug", 50, 46, ThingMug},
                  {"bucket", "bucket", 66, 66},
                  {"paint_can", "paint_can", 54, 62, ThingPaint}};
    kit.wallHex = "#c99f72";
    kit.patternHex = "#b98c60";
    kit.floorHex = "#8e7a6a";
    kit.floor2Hex = "#7a6656";
    FreeRoom(c, kit);
}

void CafeFree(Composer& c) {
    RoomKit kit;
    kit.wall = {{300, WallWindow},
                {300, WallShelf},
                {240, WallFrames},
                {200, WallClock},
                {320, WallCupboards}};
    // The table is listed twice on purpose of chance: a café can then show two of them, and one is
    // more likely than with a single entry. Each gets its own base, width of surface and chairs.
    kit.floor = {{420, FloorCounter}, {300, FloorTable}, {300, FloorTable}, {200, FloorArmchair}};
    kit.tops = {{"cup", "cup", 54, 42},
                {"teapot", "teapot", 72, 60},
                {"bread", "cake", 90, 44, ThingBread},
                {"mug", "mug", 50, 46, ThingMug},
                {"vase", "vase", 46, 92, ThingVase},
                {"jar", "cookie_jar", 50, 66},
                {"candle", "candle", 30, 60, ThingCandle},
                {"bottle", "bottle", 40, 96},
                {"fruit_bowl", "fruit_bowl", 90, 60, ThingBowl}};
    kit.front = {{"cat", "cat", 88, 100, ThingCat},
                 {"dog", "dog", 96, 100, ThingDog},
                 {"plant", "plant", 80, 126, ThingPlant},
                 {"basket", "basket", 100, 74, ThingBasket},
                 {"crate", "crate", 110, 90},
                 {"bucket", "flower_bucket", 66, 64}};
    kit.extras = {{"cup", "cup", 52, 40},
                  {"mug", "mug", 50, 46, ThingMug},
                  {"bread", "bun", 60, 34, ThingBread}};
    kit.wallHex = "#f3e3cc";
    kit.patternHex = "#d7b58e";
    kit.floorHex = "#8c5e45";
    kit.floor2Hex = "#a06d50";
    FreeRoom(c, kit);
}

void StudyFree(Composer& c) {
    RoomKit kit;
    kit.wall = {
        {300, WallWindow}, {260, WallShelf}, {280, WallFrames}, {200, WallClock}, {220, WallDoor}};
    // Two bookcases are listed, so both can be picked. Together with the table, the armchair and
    // the nightstand that makes five entries, of which FreeRoom uses two or three.
    kit.floor = {{200, FloorBookcase},
                 {200, FloorBookcase},
                 {320, FloorTable},
                 {200, FloorArmchair},
                 {140, FloorNightstand}};
    kit.tops = {{"globe", "globe", 60, 84, ThingGlobe},
                {"book_stack", "books", 66, 42, ThingBooks},
                {"candle", "candle", 32, 64, ThingCandle},
                {"lamp", "desk_lamp", 76, 100},
                {"mug", "mug", 50, 46, ThingMug},
                {"alarm_clock", "alarm_clock", 50, 56, ThingClock},
                {"vase", "vase", 46, 90, ThingVase},
                {"jar", "ink_jar", 40, 50}};
    kit.front = {
        {"cat", "cat", 90, 104, ThingCat},         {"book_stack", "books", 80, 54, ThingBooks},
        {"basket", "basket", 96, 72, ThingBasket}, {"globe", "globe", 80, 110, ThingGlobe},
        {"plant", "plant", 80, 126, ThingPlant},   {"dog", "dog", 100, 104, ThingDog}};
    kit.extras = HomeExtras();
    kit.wallHex = "#cfdcc8";
    kit.patternHex = "#b3c6ab";
    kit.floorHex = "#7e5a44";
    kit.floor2Hex = "#926a50";
    FreeRoom(c, kit);
}

}  // namespace

// Adds the indoor themes under the names that recipes use. An entry already in the map under the
// same name is replaced. Cafe and study have no fixed layout, so their plain names lead to the
// free composers and they have no "_free" twin.
void RegisterIndoorThemes(std::map<std::string, ThemeFn>& themes) {
    themes["living_room"] = LivingRoom;
    themes["kitchen"] = Kitchen;
    themes["bedroom"] = Bedroom;
    themes["workshop"] = Workshop;
    themes["cafe"] = CafeFree;
    themes["study"] = StudyFree;
    // The same rooms laid out anew from the seed.
    themes["living_room_free"] = LivingRoomFree;
    themes["kitchen_free"] = KitchenFree;
    themes["bedroom_free"] = BedroomFree;
    themes["workshop_free"] = WorkshopFree;
}

}  // namespace scenegen

// Composers of the outdoor themes: garden, harbour, city street, beach,
// forest camp and market. Picture pixels, y down; back to front.

#include <algorithm>
#include <cmath>
#include <string_view>

#include "tools/scenegen/lib/Composer.h"

namespace scenegen {
namespace {

// Builds outdoor scenes by adding backdrops and then sized, coloured objects to a Composer. Half
// the composers place their things by hand with small random changes; the others fill a PlaceKit
// with pools and leave the layout to FreePlace. Either way the time of day is read first, the sky
// is laid, nearer things follow and Lighting closes the scene. In free layouts a PlaceCtx carries
// horizon, ground line, time and stall counters from the backdrop through the landmarks to the
// props. Random choices come from the composer's generator, so adding, dropping or moving one draw
// changes what later draws give for the same seed.
enum class Time { Day, Sunset, Night };

// Matches the option text exactly: anything other than "night" or "sunset", a misspelling or
// "Night" included, gives a day scene and no error.
Time TimeOf(Composer& c) {
    const std::string t = c.R().Option("time", "day");
    return t == "night" ? Time::Night : (t == "sunset" ? Time::Sunset : Time::Day);
}

// Water takes the colour of the night sky after dark.
Color NightWater(Time t, const Color& c) {
    // Only night changes the water. At sunset the palette colour is used as it is, although the
    // sky above it changes.
    return t == Time::Night ? c.Mix(Color::Rgb8(34, 40, 96), 0.45) : c;
}

// Lays the sky backdrop down to the given horizon. Composers call it before their other backdrops,
// since whatever comes later is painted over it. Land scenes may pass a value somewhat below their
// hill line so that the two overlap.
void SkyAndLights(Composer& c, double horizon, Time t) {
    // The day pair is the starting value and the branches below replace it, so a new time of day
    // without a branch of its own would get the day sky.
    Color top = c.Pal("sky", "#7fc3e8"), bottom = c.Pal("sky2", "#dff1f7");
    if (t == Time::Sunset) {
        top = c.Pal("sunsetsky", "#6f74b8");
        bottom = c.Pal("sunsetsky2", "#f6b98a");
    } else if (t == Time::Night) {
        top = c.Pal("nightsky", "#1d2150");
        bottom = c.Pal("nightsky2", "#4b4a86");
    }
    c.Backdrop("sky", {horizon}, top, bottom,
               t == Time::Night ? Color::Rgb8(160, 160, 230) : Color::Rgb8(255, 240, 200),
               t == Time::Night ? 2 : 0);
}

// Sun or moon (a candidate) and clouds spread over the sky band.
void SkyThings(Composer& c, Time t, double y0, double y1, int clouds, bool birds) {
    // Adds the sun or moon first, because its x decides which clouds are left out. Cloud heights
    // are drawn from y0 + 60 to y1, so callers must keep y1 at least 60 below y0; Market passes 0
    // and 80, which leaves a band of 20 pixels.
    Rng& r = c.Random();
    // Drawn before the branch so that day and night use up the same number of draws here and the
    // moon stands at the x the sun would have had.
    const double sx = r.Range(120, 900);
    if (t == Time::Night) {
        SceneObject& m =
            c.Add("moon", "moon", sx, y0 + 110, 110, 110, Role::Candidate, ShadowKind::None);
        m.c1 = Color::Rgb8(250, 242, 206);
    } else {
        SceneObject& s =
            c.Add("sun", "sun", sx, y0 + 130, 140, 140, Role::Candidate, ShadowKind::None);
        s.c1 = t == Time::Sunset ? Color::Rgb8(250, 160, 90) : Color::Rgb8(252, 214, 96);
    }
    // Round brackets give as many entries of 150 as there are clouds; curly brackets would ask for
    // a list of two values. The 150 is a nominal slot, while the real cloud width is drawn later
    // from 130 to 180.
    std::vector<double> widths(clouds, 150);
    const auto xs = c.Row(widths, 20, c.W() - 20);
    for (int i = 0; i < clouds; ++i) {
        // A cloud less than 110 pixels from the sun or moon is dropped, not moved, so fewer clouds
        // than asked for can appear. With the sun at 500, a cloud at 420 is skipped and one at 620
        // stays. The skip comes before the cloud's own draws, so a dropped cloud uses none.
        if (std::abs(xs[i] - sx) < 110)
            continue;
        const double w = r.Range(130, 180);
        SceneObject& cl = c.Add("cloud", "cloud", xs[i], r.Range(y0 + 60, y1), w, w * 0.45,
                                Role::Candidate, ShadowKind::None);
        cl.c1 = t == Time::Night
                    ? Color::Rgb8(150, 150, 200)
                    : (t == Time::Sunset ? Color::Rgb8(252, 220, 210) : Color::Rgb8(255, 255, 255));
        cl.count = r.Int(4, 5);
        cl.moveRange = 70;
    }
    // Adds one small extra gull. Scenes that place their own birds pass false, as the harbour and
    // the beach do.
    if (birds) {
        SceneObject& b = c.Add("gull", "bird", r.Range(200, 800), y0 + r.Range(150, 200), 54, 26,
                               Role::Extra, ShadowKind::None);
        b.c1 = Color::Rgb8(250, 250, 250);
        b.c2 = Color::Rgb8(70, 80, 100);
    }
}

// A hand-made layout that can be mirrored. One coin toss picks the side of the house, and
// positions passed through X swap sides with it. Things placed through Row, and the fence, span
// the whole width and are not mirrored.
void Garden(Composer& c) {
    Rng& r = c.Random();
    const Time t = TimeOf(c);
    const double horizon = 360;
    // The sky ends 40 pixels below the line of the far hills, so the hills overlap it and leave no
    // strip between the two.
    SkyAndLights(c, horizon + 40, t);
    SkyThings(c, t, 0, 200, 4, true);
    c.Backdrop("hills", {horizon, 70, 3}, c.Pal("farhill", "#9cc59a"), c.Pal("farhill2", "#86b386"),
               {}, 1);
    c.Backdrop("hills", {horizon + 60, 50, 4}, c.Pal("hill", "#7db46f"), c.Pal("hill2", "#6aa15e"),
               {}, 0);
    c.Backdrop("ground", {horizon + 80, 10}, c.Pal("grass", "#84c06c"), c.Pal("grass2", "#5f9e50"),
               {}, 0);
    const bool houseLeft = r.Chance(0.5);
    // Mirrors a position only, not the drawing: on a picture 1024 wide, X(250) is 250 or 774. An
    // object that must also face the other way needs its flip set by hand, as the watering can and
    // the branch do.
    auto X = [&](double x) { return houseLeft ? x : c.W() - x; };
    // House and trees behind the fence.
    SceneObject& house = c.Add("house", "house", X(250), horizon + 150, 300, 290, Role::Decor);
    house.c1 = c.Pal("housewall", "#f2d7a6");
    house.c2 = c.Pal("roof", "#c0574a");
    house.c3 = c.Pal("door", "#5a7fb0");
    house.count = 2;
    // Takes the default role of Add, unlike the second tree, which is passed as Decor.
    SceneObject& tree = c.Add("tree", "apple_tree", X(620), horizon + 130, 210, 300);
    tree.c1 = c.Pal("leaf", "#5c9e4e");
    tree.c2 = c.Pal("trunk", "#8a5a3b");
    tree.c3 = Color::Rgb8(214, 64, 54);
    tree.style = 1;
    tree.count = 8;
    SceneObject& tree2 = c.Add("tree", "tree", X(900), horizon + 120, 180, 250, Role::Decor);
    tree2.c1 = c.Pal("leaf", "#5c9e4e").Shade(0.08);
    tree2.c2 = c.Pal("trunk", "#8a5a3b");
    SceneObject& bh = c.Add("birdhouse", "birdhouse", X(770), horizon + 140, 64, 180);
    bh.count = 2;
    bh.c1 = c.AnyAccent();
    bh.c2 = c.AnyAccent();
    // Fence across the middle.
    for (int i = 0; i < 4; ++i) {
        // The panels are 258 wide but stand 256 apart, so neighbours overlap by 2 pixels and no
        // seam shows. Their centres 128, 384, 640 and 896 cover a picture 1024 wide from edge to
        // edge, so the fence needs no mirroring.
        SceneObject& f =
            c.Add("fence", "fence", 128 + i * 256, horizon + 200, 258, 110, Role::Decor);
        f.c1 = c.Pal("fence", "#f6f0e4");
        f.count = 9;
    }
    // Bushes and flower beds along the fence.
    const auto bs = c.Row({150, 130, 150}, 30, c.W() - 30);
    for (int i = 0; i < 3; ++i) {
        SceneObject& b = c.Add("bush", "bush", bs[i], horizon + 215, i == 1 ? 130 : 150, 90);
        b.c1 = c.Pal("bush", "#4f9a55");
        b.c2 = c.Accent(i * 2 + 1);
        b.style = i % 2;
        b.count = 8;
    }
    SceneObject& bf = c.Add("butterfly", "butterfly", X(470), horizon + 120, 44, 38, Role::Extra,
                            ShadowKind::None);
    bf.c1 = c.AnyAccent();
    bf.c2 = c.AnyAccent();
    // Foreground: path, flower beds, bench, watering can, gnome, wheelbarrow, birdbath.
    const auto fs = c.Row({170, 170, 170}, 40, c.W() - 40);
    // Slots are 170 wide for beds of 160, which leaves some air between them. The middle bed
    // stands 30 pixels lower than its neighbours, so the three do not form a straight line.
    for (int i = 0; i < 3; ++i) {
        SceneObject& fb = c.Add("flower_bed", "flowers", fs[i], 560 + (i % 2) * 30, 160, 84);
        fb.c1 = c.Accent(i * 2);
        fb.c2 = c.Accent(i * 2 + 3);
        fb.c3 = c.Pal("soil", "#8a5e44");
        fb.count = r.Int(4, 5);
    }
    SceneObject& bench = c.Add("bench", "bench", X(300), 690, 190, 100, Role::Decor);
    bench.c1 = c.Pal("wood", "#a8714a");
    bench.c2 = Color::Rgb8(70, 70, 80);
    SceneObject& can = c.Add("watering_can", "watering_can", X(520), 720, 90, 76);
    can.c1 = c.Pal("can", "#4f8fbf");
    can.c2 = Color::Rgb8(190, 190, 200);
    // The can is turned when the layout is mirrored, so it keeps facing the same way relative to
    // the house.
    can.flip = !houseLeft;
    can.moveRange = 60;
    SceneObject& gnome = c.Add("gnome", "gnome", X(690), 710, 60, 104);
    gnome.c1 = Color::Rgb8(214, 64, 54);
    gnome.c2 = Color::Rgb8(70, 120, 190);
    SceneObject& wb = c.Add("wheelbarrow", "wheelbarrow", X(880), 740, 150, 96);
    wb.c1 = c.AnyAccent();
    wb.c2 = Color::Rgb8(120, 90, 60);
    SceneObject& bath = c.Add("birdbath", "birdbath", X(90), 730, 90, 120);
    bath.c1 = Color::Rgb8(196, 192, 184);
    bath.c2 = Color::Rgb8(130, 190, 220);
    // Perches on the birdbath. An object's y is used as its foot: the bath stands at 730 and is
    // 120 high, so its rim is at 610 and the bird's foot at 604 lies just above it. Move or resize
    // one and the other has to follow; both go through X(90), so mirroring keeps them together.
    SceneObject& bird = c.Add("bird", "bird", X(90), 604, 40, 30, Role::Extra, ShadowKind::None);
    bird.c1 = Color::Rgb8(200, 90, 70);
    bird.c2 = Color::Rgb8(160, 70, 60);
    bird.c3 = Color::Rgb8(240, 190, 70);
    SceneObject& mush = c.Add("mushroom", "mushroom", X(420), 740, 50, 50);
    mush.c1 = Color::Rgb8(214, 64, 54);
    mush.c2 = Color::Rgb8(250, 248, 240);
    mush.c3 = Color::Rgb8(240, 230, 210);
    SceneObject& pot = c.Add("plant", "flower_pot", X(600), 600, 64, 80);
    pot.c1 = c.Pal("leaf", "#5c9e4e");
    pot.c2 = c.Pal("pot", "#c97a52");
    pot.c3 = Color::Rgb8(236, 214, 180);
    pot.count = 6;
    c.Add("ball", "ball", X(790), 620, 50, 50, Role::Extra);
    // One butterfly on each side of the garden, at X(380) and X(880), the second 40 pixels lower
    // and tilted the other way.
    for (int i = 0; i < 2; ++i) {
        SceneObject& b = c.Add("butterfly", "butterfly", X(380 + i * 500), horizon + 60 + i * 40,
                               46, 40, Role::Candidate, ShadowKind::None);
        b.c1 = c.Accent(i * 3);
        b.c2 = c.Accent(i * 3 + 2);
        b.rot = i ? 12 : -10;
        b.moveRange = 70;
    }
    SceneObject& kite =
        c.Add("kite", "kite", X(470), 250, 80, 140, Role::Candidate, ShadowKind::None);
    kite.c1 = c.Accent(1);
    kite.c2 = c.Accent(4);
    kite.c3 = c.Accent(6);
    kite.rot = -10;
    kite.moveRange = 70;
    for (int i = 0; i < 2; ++i) {
        SceneObject& g = c.Add("gull", "bird", X(120 + i * 200), 230 + i * 40, 66, 30,
                               Role::Candidate, ShadowKind::None);
        // Pale by night and dark otherwise, so the bird stands out from the sky behind it. The
        // second colour is derived from the first and must be set after it.
        g.c1 = t == Time::Night ? Color::Rgb8(200, 200, 220) : Color::Rgb8(80, 74, 90);
        g.c2 = g.c1.Shade(0.2);
        g.moveRange = 70;
    }
    // Sits on the fence: the panels stand at horizon + 200 and are 110 high, so their top is at
    // horizon + 90, and the bird's foot at horizon + 92 touches it.
    SceneObject& fbird =
        c.Add("bird", "bird", X(470), horizon + 92, 42, 32, Role::Candidate, ShadowKind::None);
    fbird.c1 = Color::Rgb8(90, 130, 200);
    fbird.c2 = Color::Rgb8(70, 100, 170);
    fbird.c3 = Color::Rgb8(240, 180, 60);
    fbird.flip = true;
    SceneObject& pail = c.Add("bucket", "bucket", X(975), 630, 60, 58);
    pail.c1 = c.AnyAccent();
    pail.c2 = Color::Rgb8(150, 110, 70);
    pail.c3 = Color::Rgb8(250, 246, 236);
    pail.style = 1;
    SceneObject& pot2 = c.Add("plant", "flower_pot", X(40), 640, 58, 74);
    pot2.c1 = c.Pal("leaf", "#5c9e4e");
    pot2.c2 = c.AnyAccent();
    pot2.c3 = Color::Rgb8(236, 214, 180);
    pot2.count = 5;
    SceneObject& cat = c.Add("cat", "cat", X(200), 650, 80, 92);
    cat.c1 = c.AnyAccent().Mix(Color::Rgb8(90, 80, 80), 0.5);
    cat.c2 = Color::Rgb8(244, 236, 226);
    cat.c3 = Color::Rgb8(90, 140, 70);
    cat.moveRange = 60;
    // Hangs in from the top corner on the house side. Centred at 110 with a width of 240, and with
    // its foot at 170 and a height of 180, it reaches 10 pixels past the side and the top, so its
    // cut end is out of the picture. It is flipped whenever it stands on the right.
    SceneObject& branch =
        c.Add("branch", "branch", X(110), 170, 240, 180, Role::Decor, ShadowKind::Drop);
    branch.c1 = c.Pal("leaf", "#5c9e4e").Tint(0.05);
    branch.c2 = c.Pal("trunk", "#8a5a3b");
    branch.flip = !houseLeft;
    branch.count = 8;
    // Comes after the last object is added, as in the other composers. Sunset gets the full value;
    // only night gets half.
    c.Lighting(t == Time::Night ? 0.5 : 1);
}

// The side of the lighthouse is tossed once, and it also decides which end of the pier keeps room
// for the flag. Birds are turned off in SkyThings because the scene adds two gulls of its own.
void Harbour(Composer& c) {
    Rng& r = c.Random();
    const Time t = TimeOf(c);
    const double horizon = 330;
    SkyAndLights(c, horizon, t);
    SkyThings(c, t, 0, 190, 4, false);
    c.Backdrop("hills", {horizon + 5, 90, 3}, c.Pal("farhill", "#8fb7a0"),
               c.Pal("farhill2", "#7aa28a"), {}, 1);
    // Adding 0.0 turns the height into a double, which a braced list of doubles demands if H()
    // returns an integer. The water runs to the bottom edge, and the pier covers its lower part
    // later.
    c.Backdrop("water", {horizon, c.H() + 0.0}, NightWater(t, c.Pal("sea", "#4f9cc4")),
               NightWater(t, c.Pal("sea2", "#2f6f9e")), c.Pal("foam", "#d7f0f6"));
    const bool lhLeft = r.Chance(0.5);
    auto X = [&](double x) { return lhLeft ? x : c.W() - x; };
    // Little houses on the far hill.
    for (int i = 0; i < 4; ++i) {
        SceneObject& h = c.Add("house", "house", X(520 + i * 110), horizon - 28 + (i % 2) * 6, 74,
                               74, i % 2 ? Role::Candidate : Role::Decor, ShadowKind::None);
        h.c1 = c.Accent(i * 2);
        h.c2 = c.Pal("roof", "#b9544a");
        h.c3 = Color::Rgb8(90, 80, 90);
        h.count = 1;
    }
    // Lighthouse on its rock.
    SceneObject& rock = c.Add("rock", "rock", X(140), horizon + 90, 260, 90, Role::Decor);
    rock.c1 = c.Pal("rock", "#8d8a92");
    rock.c2 = Color::Rgb8(110, 150, 90);
    rock.style = 1;
    // Stands inside the outline of the rock: the rock spans from horizon to horizon + 90, and the
    // tower's foot is at horizon + 40. The rock has to be added first, otherwise it would cover
    // the foot of the tower.
    SceneObject& lh = c.Add("lighthouse", "lighthouse", X(140), horizon + 40, 90, 250);
    lh.c1 = Color::Rgb8(248, 244, 236);
    lh.c2 = c.Pal("lighthouse", "#d0524a");
    lh.c3 = Color::Rgb8(250, 220, 120);
    // Boats on the water at two depths.
    const auto bx = c.Row({160, 190, 170}, 260, c.W() - 20);
    // The middle boat differs from the other two in size and style and lies 50 pixels lower, which
    // reads as nearer. Its three colours use neighbouring accent numbers, so the boats start at
    // accents 0, 3 and 6.
    for (int i = 0; i < 3; ++i) {
        SceneObject& b =
            c.Add("boat", "boat", bx[i], horizon + 90 + (i % 2) * 50, i == 1 ? 190 : 160,
                  i == 1 ? 130 : 150, Role::Candidate, ShadowKind::None);
        b.c1 = c.Accent(i * 3);
        b.c2 = c.Accent(i * 3 + 1);
        b.c3 = c.Accent(i * 3 + 2).Tint(0.4);
        b.style = i == 1 ? 0 : 1;
        b.flip = r.Chance(0.5);
        b.moveRange = 70;
    }
    SceneObject& buoy =
        c.Add("buoy", "buoy", X(440), horizon + 150, 46, 70, Role::Candidate, ShadowKind::None);
    buoy.c1 = Color::Rgb8(230, 80, 64);
    buoy.c2 = Color::Rgb8(250, 246, 236);
    buoy.moveRange = 60;
    SceneObject& buoy2 =
        c.Add("buoy", "buoy", X(900), horizon + 160, 42, 64, Role::Extra, ShadowKind::None);
    buoy2.c1 = Color::Rgb8(244, 196, 70);
    buoy2.c2 = Color::Rgb8(250, 246, 236);
    // Gulls.
    for (int i = 0; i < 2; ++i) {
        SceneObject& g = c.Add("gull", "gull", X(380 + i * 300), 150 + i * 40, 64, 30,
                               Role::Candidate, ShadowKind::None);
        g.c1 = Color::Rgb8(250, 250, 250);
        g.c2 = Color::Rgb8(70, 80, 100);
        g.moveRange = 80;
    }
    // Pier in the foreground with harbour things.
    SceneObject& pier = c.Add("pier", "pier", 512, c.H() + 10, 1100, 210, Role::Decor);
    pier.c1 = c.Pal("wood", "#a8754c");
    pier.c2 = c.Pal("wood", "#a8754c").Shade(0.2);
    // The line on which the pier's things stand. The pier's foot is at H + 10 and its height is
    // 210, so its top is at H - 200, and 14 pixels further down gives H - 186. Both 10 and 210
    // repeat the numbers in the Add call above and must change with them.
    const double deck = c.H() + 10 - 210 + 14;
    // Seven slots along the deck. The end away from the lighthouse keeps a margin of 90 instead of
    // 30, because the flag added at the end of this function stands there, outside the row.
    const auto ps =
        c.Row({110, 96, 80, 100, 70, 110, 80}, lhLeft ? 30 : 90, c.W() - (lhLeft ? 90 : 30));
    SceneObject& crate = c.Add("crate", "crate", ps[0], deck, 110, 96);
    crate.c1 = c.Pal("crate", "#c99a62");
    crate.c2 = Color::Rgb8(120, 170, 200);
    crate.count = 4;
    SceneObject& barrel = c.Add("barrel", "barrel", ps[1], deck, 86, 116);
    barrel.c1 = c.Pal("wood", "#a8754c").Tint(0.1);
    barrel.c2 = Color::Rgb8(80, 80, 90);
    SceneObject& rope = c.Add("rope", "rope", ps[2], deck, 86, 40);
    rope.c1 = Color::Rgb8(214, 186, 130);
    SceneObject& ring = c.Add("lifebuoy", "lifebuoy", ps[3], deck - 6, 90, 90);
    ring.c1 = Color::Rgb8(236, 88, 70);
    ring.c2 = Color::Rgb8(250, 246, 236);
    SceneObject& anchor = c.Add("anchor", "anchor", ps[4], deck, 70, 100);
    anchor.c1 = Color::Rgb8(90, 96, 110);
    // An empty crate: count 0 goes together with style 1, the same pairing that PropCrate makes
    // for the free layouts.
    SceneObject& crate2 = c.Add("crate", "crate", ps[5], deck, 110, 90);
    crate2.c1 = c.Pal("crate", "#c99a62").Shade(0.05);
    crate2.count = 0;
    crate2.style = 1;
    crate2.c3 = c.AnyAccent();
    SceneObject& lantern = c.Add("lantern", "lantern", ps[6], deck, 56, 88);
    lantern.c1 = Color::Rgb8(70, 70, 80);
    lantern.c2 = Color::Rgb8(250, 210, 110);
    // Has no slot of its own in the row; it goes midway between the lifebuoy and the anchor and so
    // follows them wherever the row puts them.
    SceneObject& cat = c.Add("cat", "cat", (ps[3] + ps[4]) / 2, deck, 80, 92, Role::Extra);
    cat.c1 = Color::Rgb8(60, 56, 66);
    cat.c2 = Color::Rgb8(240, 236, 230);
    cat.c3 = Color::Rgb8(230, 200, 70);
    // Sits on the lower edge of the rock: the rock reaches from 10 to 270 before mirroring with
    // its foot at horizon + 90, and the crab covers 198 to 262 at horizon + 84.
    SceneObject& crab = c.Add("crab", "crab", X(230), horizon + 84, 64, 46);
    crab.c1 = Color::Rgb8(220, 80, 60);
    // Fills the wider margin that the row on the pier left free: on the right when the lighthouse
    // is on the left, and the other way round.
    SceneObject& flag =
        c.Add("flag", "flag", lhLeft ? 962 : 34, deck, 70, 170, Role::Candidate, ShadowKind::None);
    flag.c1 = c.AnyAccent();
    flag.c2 = Color::Rgb8(250, 246, 236);
    c.Lighting(t == Time::Night ? 0.5 : 1);
}

// Has no mirroring: variety comes from random heights, styles and offsets. The buildings come
// before the pavement things, and the cars are added after both.
void CityStreet(Composer& c) {
    Rng& r = c.Random();
    const Time t = TimeOf(c);
    SkyAndLights(c, 420, t);
    SkyThings(c, t, 0, 120, 3, true);
    c.Backdrop("skyline", {330, 200}, c.Pal("skyline", "#a9b8cf"), c.Pal("skyline2", "#98a8c2"),
               t == Time::Night ? Color::Rgb8(250, 220, 130) : Color::Rgb8(220, 230, 240));
    c.Backdrop("road", {560, 640}, c.Pal("asphalt", "#5d5f6e"), c.Pal("pavement", "#cfc6b8"),
               Color::Rgb8(246, 240, 220));
    // Row of buildings.
    const std::vector<double> widths = {230, 200, 250, 210, 230};
    // Starts left of the edge so that the row fills the width. Each house overlaps the one before
    // by 4 pixels, which hides the joints: the left edges are -30, 196, 392, 638 and 848, and the
    // last building ends at 1078.
    double x = -30;
    for (std::size_t i = 0; i < widths.size(); ++i) {
        // The height also decides the count below: 400 gives 3 and 385 gives 2, so tall buildings
        // get the larger count.
        const double h = r.Range(340, 430);
        SceneObject& b =
            c.Add("building", "building", x + widths[i] / 2, 566, widths[i], h, Role::Decor);
        b.c1 = c.Accent(static_cast<int>(i) * 3).Tint(0.25);
        b.c2 = Color::Rgb8(250, 246, 238);
        b.c3 = c.Accent(static_cast<int>(i) * 3 + 1);
        b.style = r.Int(0, 1);
        b.count = h > 390 ? 3 : 2;
        x += widths[i] - 4;
    }
    // Things on the buildings: signs, flags, flower boxes.
    for (int i = 0; i < 3; ++i) {
        // Hung on the fronts around x 150, 490 and 830, each up to 30 pixels off. The positions
        // are independent of where one building ends and the next begins.
        SceneObject& s = c.Add("sign", "shop_sign", 150 + i * 340 + r.Range(-30, 30), 420, 90, 80,
                               Role::Candidate, ShadowKind::Drop);
        s.c1 = c.Accent(i * 2 + 1);
        s.c2 = Color::Rgb8(250, 246, 236);
        s.style = i % 2;
    }
    SceneObject& flag =
        c.Add("flag", "flag", r.Range(300, 700), 270, 90, 110, Role::Candidate, ShadowKind::Drop);
    flag.c1 = c.AnyAccent();
    flag.c2 = Color::Rgb8(250, 246, 236);
    SceneObject& bird =
        c.Add("bird", "pigeon", r.Range(100, 900), 250, 44, 32, Role::Candidate, ShadowKind::None);
    bird.c1 = Color::Rgb8(150, 150, 170);
    bird.c2 = Color::Rgb8(110, 110, 130);
    bird.c3 = Color::Rgb8(240, 170, 60);
    bird.moveRange = 70;
    // Pavement things.
    const auto ps = c.Row({60, 110, 70, 180, 60, 110}, 20, c.W() - 20);
    SceneObject& lamp1 = c.Add("street_lamp", "street_lamp", ps[0], 620, 70, 300);
    lamp1.c1 = Color::Rgb8(60, 70, 80);
    lamp1.c2 = Color::Rgb8(250, 230, 150);
    // Style 1 is reserved for night, so lamps look different after dark; PropLamp keeps the same
    // rule.
    lamp1.style = t == Time::Night ? 1 : 0;
    SceneObject& planter = c.Add("planter", "tree", ps[1], 615, 110, 200);
    planter.c1 = c.Pal("leaf", "#5c9e4e");
    planter.c2 = c.Pal("trunk", "#8a5a3b");
    planter.c3 = Color::Rgb8(170, 120, 90);
    SceneObject& hyd = c.Add("hydrant", "hydrant", ps[2], 622, 50, 70);
    hyd.c1 = Color::Rgb8(214, 64, 54);
    hyd.c2 = Color::Rgb8(240, 200, 70);
    SceneObject& bench = c.Add("bench", "bench", ps[3], 612, 170, 80, Role::Decor);
    bench.c1 = c.Pal("wood", "#a8714a");
    bench.c2 = Color::Rgb8(60, 64, 74);
    SceneObject& mail = c.Add("mailbox", "mailbox", ps[4], 624, 56, 100);
    mail.c1 = c.Pal("mailbox", "#4f7fc0");
    mail.c2 = Color::Rgb8(214, 64, 54);
    SceneObject& bike = c.Add("bicycle", "bicycle", ps[5], 626, 120, 100);
    bike.c1 = c.AnyAccent();
    bike.c2 = Color::Rgb8(60, 50, 50);
    bike.style = r.Int(0, 1);
    bike.flip = r.Chance(0.5);
    // Placed relative to the bench and the mailbox, 20 pixels right of the middle between their
    // slots, so it takes no slot itself.
    SceneObject& cat = c.Add("cat", "cat", (ps[3] + ps[4]) / 2 + 20, 630, 60, 70, Role::Extra);
    cat.c1 = Color::Rgb8(230, 150, 70);
    cat.c2 = Color::Rgb8(250, 236, 214);
    cat.c3 = Color::Rgb8(80, 130, 70);
    SceneObject& bal =
        c.Add("balloon", "balloon", r.Range(200, 800), 360, 50, 110, Role::Extra, ShadowKind::None);
    bal.c1 = Color::Rgb8(236, 90, 110);
    // Cars on the road.
    const auto cs = c.Row({200, 180, 90}, 30, c.W() - 30);
    for (int i = 0; i < 2; ++i) {
        SceneObject& car = c.Add("car", "car", cs[i], 720 + i * 20, i ? 180 : 200, i ? 92 : 100);
        car.c1 = c.Accent(i * 3 + 2);
        car.c2 = Color::Rgb8(250, 246, 236);
        car.style = r.Int(0, 1);
        car.flip = i == 1;
        car.moveRange = 70;
    }
    SceneObject& pig2 =
        c.Add("bird", "pigeon", r.Range(100, 900), 545, 40, 30, Role::Candidate, ShadowKind::None);
    pig2.c1 = Color::Rgb8(160, 160, 176);
    pig2.c2 = Color::Rgb8(120, 120, 140);
    pig2.c3 = Color::Rgb8(240, 170, 60);
    pig2.flip = true;
    // Stands 90 pixels right of the bicycle, or 90 left of it when the right side would bring it
    // within 40 pixels of the edge. On a picture 1024 wide the limit is 984: a bicycle at 900
    // would put the dog at 990, so it goes to 810.
    SceneObject& dog =
        c.Add("dog", "dog", ps[5] + 90 > c.W() - 40 ? ps[5] - 90 : ps[5] + 90, 640, 70, 74);
    dog.c1 = Color::Rgb8(226, 190, 140);
    dog.c2 = Color::Rgb8(150, 100, 70);
    dog.c3 = Color::Rgb8(210, 70, 60);
    for (int i = 0; i < 2; ++i) {
        SceneObject& pot =
            c.Add("plant", "potted_plant", 340 + i * 420 + r.Range(-40, 40), 572, 56, 80);
        pot.c1 = c.Pal("leaf", "#5c9e4e");
        pot.c2 = c.Accent(i * 3 + 2);
        pot.count = 6;
    }
    SceneObject& cone = c.Add("cone", "cone", cs[2], 730, 50, 70);
    cone.c1 = Color::Rgb8(240, 130, 50);
    cone.c2 = Color::Rgb8(250, 246, 236);
    c.Lighting(t == Time::Night ? 0.5 : 1);
}

// The palm picks its side by a coin toss, and the umbrellas, the flag and the tilt of the
// surfboard are set to match. The sea and the distant boats need no mirroring.
void Beach(Composer& c) {
    Rng& r = c.Random();
    const Time t = TimeOf(c);
    const double horizon = 300;
    SkyAndLights(c, horizon, t);
    SkyThings(c, t, 0, 170, 4, false);
    // The water goes down to 470 while the sand, added afterwards, starts at 455. The 15 pixels of
    // overlap keep the sky from showing through along the uneven edge of the sand.
    c.Backdrop("water", {horizon, 470}, NightWater(t, c.Pal("sea", "#4fb0cf")),
               NightWater(t, c.Pal("sea2", "#3a8fb8")), c.Pal("foam", "#e6f8fb"));
    c.Backdrop("ground", {455, 12}, c.Pal("sand", "#f1d9a4"), c.Pal("sand2", "#d9b97c"), {}, 1);
    const bool palmLeft = r.Chance(0.5);
    auto X = [&](double x) { return palmLeft ? x : c.W() - x; };
    // Boats far out and gulls.
    const auto bs = c.Row({110, 110}, 260, c.W() - 260);
    for (int i = 0; i < 2; ++i) {
        SceneObject& b = c.Add("boat", "sailboat", bs[i], horizon + 60 + i * 40, 100, 120,
                               Role::Candidate, ShadowKind::None);
        b.c1 = c.Accent(i * 3);
        b.c2 = c.Accent(i * 3 + 1);
        b.c3 = Color::Rgb8(250, 248, 240);
        b.style = 1;
        b.flip = i == 1;
        b.moveRange = 80;
    }
    SceneObject& gull =
        c.Add("gull", "gull", X(600), 200, 64, 30, Role::Candidate, ShadowKind::None);
    gull.c1 = Color::Rgb8(250, 250, 250);
    gull.c2 = Color::Rgb8(70, 80, 100);
    gull.moveRange = 80;
    SceneObject& gull2 =
        c.Add("gull", "gull", X(290), 130, 60, 28, Role::Candidate, ShadowKind::None);
    gull2.c1 = Color::Rgb8(250, 250, 250);
    gull2.c2 = Color::Rgb8(70, 80, 100);
    gull2.moveRange = 80;
    SceneObject& kite = c.Add("kite", "kite", X(820), 260, 90, 150, Role::Extra, ShadowKind::None);
    kite.c1 = Color::Rgb8(236, 90, 80);
    kite.c2 = Color::Rgb8(250, 206, 80);
    kite.c3 = Color::Rgb8(90, 150, 210);
    // Palm trees framing one side.
    SceneObject& palm = c.Add("palm", "palm_tree", X(110), 640, 280, 460, Role::Decor);
    palm.c1 = c.Pal("leaf", "#4f9a55");
    palm.c2 = c.Pal("trunk", "#b7885a");
    palm.c3 = Color::Rgb8(140, 100, 60);
    palm.flip = !palmLeft;
    // Umbrellas with towels, away from the palm.
    const double u0 = palmLeft ? 250 : 40, u1 = palmLeft ? c.W() - 40 : c.W() - 250;
    const auto us = c.Row({190, 190, 190}, u0, u1);
    for (int i = 0; i < 3; ++i) {
        const double uy = 540 + (i % 2) * 40;
        // Added before its umbrella so that the umbrella is drawn over it. The offset of 26 right
        // and 24 down lets the towel show beside the pole.
        SceneObject& towel = c.Add("towel", "towel", us[i] + 26, uy + 24, 140, 46, Role::Candidate,
                                   ShadowKind::None);
        towel.c1 = c.Accent(i * 2 + 1);
        towel.c2 = Color::Rgb8(250, 246, 236);
        towel.style = r.Int(0, 2);
        SceneObject& u = c.Add("umbrella", "umbrella", us[i], uy, 180, 220);
        u.c1 = c.Accent(i * 2 + 4);
        u.c2 = Color::Rgb8(250, 246, 236);
        u.style = i == 1 ? 1 : 0;
        // Gives -6, 0 and 6, so the outer umbrellas lean away from each other and the middle one
        // stands straight.
        u.rot = (i - 1) * 6;
    }
    // Tied to the middle umbrella, 70 pixels to its left and 20 below its foot, so it moves along
    // with that slot.
    SceneObject& cooler = c.Add("toolbox", "cooler", us[1] - 70, 600, 84, 60);
    cooler.c1 = c.AnyAccent();
    cooler.c2 = Color::Rgb8(250, 246, 236);
    // The two positions mirror each other on a picture 1024 wide: 1024 - 880 = 144.
    SceneObject& bflag = c.Add("flag", "beach_flag", palmLeft ? 880 : 144, 500, 70, 180);
    bflag.c1 = Color::Rgb8(236, 90, 70);
    bflag.c2 = Color::Rgb8(250, 206, 80);
    bflag.style = 0;
    SceneObject& motor = c.Add("boat", "boat", r.Range(350, 650), horizon + 130, 130, 100,
                               Role::Candidate, ShadowKind::None);
    motor.c1 = c.AnyAccent();
    motor.c2 = Color::Rgb8(250, 246, 236);
    motor.c3 = c.AnyAccent().Tint(0.3);
    motor.flip = r.Chance(0.5);
    const auto fs = c.Row({70, 120, 70, 50, 60, 80, 50}, 30, c.W() - 30);
    SceneObject& ball = c.Add("beach_ball", "beach_ball", fs[0], 700, 66, 66);
    ball.c1 = Color::Rgb8(236, 80, 70);
    ball.c2 = Color::Rgb8(250, 200, 70);
    ball.c3 = Color::Rgb8(70, 140, 210);
    ball.moveRange = 60;
    SceneObject& castle = c.Add("sandcastle", "sandcastle", fs[1], 720, 120, 96);
    // Starts from the same palette key as the beach itself, so a change of palette carries over,
    // but is darkened and made stronger in colour; otherwise the castle would vanish against the
    // sand.
    castle.c1 = c.Pal("sand", "#f1d9a4").Shade(0.16).Saturate(1.3);
    castle.c2 = Color::Rgb8(214, 64, 54);
    SceneObject& bucket = c.Add("bucket", "bucket", fs[2], 722, 62, 60);
    bucket.c1 = c.AnyAccent();
    bucket.c2 = c.AnyAccent();
    bucket.c3 = Color::Rgb8(250, 246, 236);
    bucket.style = 1;
    SceneObject& shell = c.Add("shell", "shell", fs[3], 740, 50, 46);
    shell.c1 = Color::Rgb8(244, 170, 160);
    SceneObject& star = c.Add("starfish", "starfish", fs[4], 700, 60, 60);
    star.c1 = Color::Rgb8(240, 130, 70);
    SceneObject& crab = c.Add("crab", "crab", fs[5], 660, 76, 56);
    crab.c1 = Color::Rgb8(220, 80, 60);
    crab.moveRange = 60;
    // In spite of the variable's name this is a second, paler shell, turned by 20.
    SceneObject& pebble = c.Add("shell", "shell", fs[6], 690, 44, 40);
    pebble.c1 = Color::Rgb8(250, 226, 196);
    pebble.rot = 20;
    SceneObject& board = c.Add("surfboard", "surfboard", X(960), 600, 70, 220);
    board.c1 = c.AnyAccent();
    board.c2 = Color::Rgb8(250, 246, 236);
    // Mirroring the position does not mirror the tilt, so the sign is chosen by hand.
    board.rot = palmLeft ? 12 : -12;
    SceneObject& shell2 = c.Add("shell", "shell", X(430), 640, 44, 40, Role::Extra);
    shell2.c1 = Color::Rgb8(250, 230, 200);
    c.Lighting(t == Time::Night ? 0.5 : 1);
}

// The tent's side is tossed once and nearly all the gear is placed by fixed numbers through X, so
// the camp keeps its arrangement and only swaps sides. The pines come from a row and are not
// mirrored.
void ForestCamp(Composer& c) {
    Rng& r = c.Random();
    const Time t = TimeOf(c);
    const double horizon = 380;
    SkyAndLights(c, horizon, t);
    SkyThings(c, t, 0, 150, 4, false);
    for (int i = 0; i < 2; ++i) {
        // Kind "gull" under the label "bird": the first argument of Add names the kind of drawing,
        // the second what the object is called in this scene.
        SceneObject& g = c.Add("gull", "bird", r.Range(150, 870), 190 + i * 60, 54, 24,
                               Role::Candidate, ShadowKind::None);
        g.c1 = t == Time::Night ? Color::Rgb8(200, 200, 220) : Color::Rgb8(70, 64, 80);
        g.c2 = g.c1.Shade(0.2);
        g.moveRange = 80;
    }
    c.Backdrop("mountains", {horizon - 20, 160, 4}, c.Pal("mountain", "#8d9cc0"),
               Color::Rgb8(246, 248, 252));
    c.Backdrop("treeline", {horizon + 30, 110}, c.Pal("farforest", "#4f7c6a"));
    c.Backdrop("ground", {horizon + 40, 8}, c.Pal("grass", "#6fa35c"), c.Pal("grass2", "#4f8048"),
               {}, 0);
    const bool tentLeft = r.Chance(0.5);
    auto X = [&](double x) { return tentLeft ? x : c.W() - x; };
    // Pines behind the camp.
    const auto pxs = c.Row({110, 90, 120, 100}, 20, c.W() - 20);
    for (int i = 0; i < 4; ++i) {
        // Even pines are large and stand at horizon + 120; odd ones are smaller and 20 pixels
        // lower. Only the third can be a candidate, and the rest are background.
        SceneObject& p =
            c.Add("pine", "pine", pxs[i], horizon + 120 + (i % 2) * 20, i % 2 ? 90 : 120,
                  i % 2 ? 200 : 250, i == 2 ? Role::Candidate : Role::Decor);
        p.c1 = c.Pal("pine", "#3f7a55").Tint(0.05 * (i % 2));
        p.c2 = c.Pal("trunk", "#7a5238");
        p.style = t == Time::Night ? 0 : (i == 2 ? 0 : 0);
    }
    SceneObject& owl =
        c.Add("owl", "owl", X(880), horizon + 60, 56, 72, Role::Extra, ShadowKind::None);
    owl.c1 = Color::Rgb8(150, 110, 80);
    owl.c2 = Color::Rgb8(230, 210, 170);
    owl.c3 = Color::Rgb8(40, 30, 30);
    // Tent, campfire and gear.
    SceneObject& tent = c.Add("tent", "tent", X(260), 600, 300, 220);
    tent.c1 = c.Pal("tent", "#e08a3c");
    tent.c2 = c.Pal("tent2", "#b25c2c");
    tent.c3 = Color::Rgb8(250, 240, 220);
    tent.style = r.Int(0, 1);
    // Flies from the peak of the tent. The tent stands at 600 and is 220 high, so its top is at
    // 380, and the added 4 sinks the pole slightly into the cloth. The 18 is added outside X, so
    // the pennant sits right of the middle in both layouts.
    SceneObject& pennant = c.Add("flag", "tent_flag", X(260) + 18, 600 - 220 + 4, 60, 70,
                                 Role::Candidate, ShadowKind::None);
    pennant.c1 = c.AnyAccent();
    pennant.c2 = Color::Rgb8(250, 246, 236);
    pennant.style = 2;
    SceneObject& fire = c.Add("campfire", "campfire", X(560), 650, 120, 120);
    fire.c1 = Color::Rgb8(130, 86, 56);
    fire.c2 = Color::Rgb8(236, 90, 50);
    fire.c3 = Color::Rgb8(150, 146, 150);
    // Shares the campfire's x and stands 90 pixels lower, so it lies in front of the fire
    // whichever side is chosen.
    SceneObject& log = c.Add("log", "log", X(560), 740, 190, 50, Role::Decor);
    log.c1 = Color::Rgb8(140, 96, 64);
    log.c2 = Color::Rgb8(226, 190, 140);
    SceneObject& lantern = c.Add("lantern", "lantern", X(430), 560, 52, 84);
    lantern.c1 = Color::Rgb8(70, 70, 80);
    lantern.c2 = Color::Rgb8(250, 210, 110);
    SceneObject& pack = c.Add("backpack", "backpack", X(80), 640, 86, 110);
    pack.c1 = c.AnyAccent();
    pack.c2 = c.AnyAccent();
    pack.c3 = Color::Rgb8(240, 220, 120);
    SceneObject& kettle = c.Add("kettle", "kettle", X(690), 640, 64, 64);
    kettle.c1 = c.AnyAccent();
    kettle.c2 = Color::Rgb8(60, 56, 64);
    SceneObject& mug = c.Add("mug", "mug", X(760), 700, 50, 46);
    mug.c1 = c.AnyAccent();
    mug.style = 2;
    mug.c2 = Color::Rgb8(250, 246, 236);
    SceneObject& stump = c.Add("stump", "stump", X(850), 620, 100, 76);
    stump.c1 = Color::Rgb8(130, 90, 60);
    stump.c2 = Color::Rgb8(220, 186, 140);
    SceneObject& shrooms = c.Add("mushroom", "mushroom", X(950), 720, 56, 58);
    shrooms.c1 = Color::Rgb8(214, 64, 54);
    shrooms.c2 = Color::Rgb8(250, 248, 240);
    shrooms.c3 = Color::Rgb8(240, 230, 210);
    SceneObject& canoe = c.Add("canoe", "canoe", X(250), 740, 260, 56);
    canoe.c1 = c.Pal("canoe", "#3f8fb0");
    canoe.c2 = Color::Rgb8(240, 220, 170);
    // Uses the "pine" colour rather than "bush", which keeps it in tone with the trees of this
    // scene.
    SceneObject& bush = c.Add("bush", "bush", X(980), 560, 140, 80);
    bush.c1 = c.Pal("pine", "#3f7a55").Tint(0.1);
    bush.c2 = Color::Rgb8(90, 110, 200);
    bush.style = 1;
    bush.count = 8;
    SceneObject& rock = c.Add("rock", "rock", X(420), 720, 90, 50);
    rock.c1 = Color::Rgb8(150, 146, 156);
    SceneObject& fbird =
        c.Add("bird", "bird", X(640), horizon + 20, 42, 32, Role::Candidate, ShadowKind::None);
    fbird.c1 = Color::Rgb8(214, 90, 60);
    fbird.c2 = Color::Rgb8(170, 70, 50);
    fbird.c3 = Color::Rgb8(240, 190, 70);
    fbird.moveRange = 70;
    for (int i = 0; i < 2; ++i) {
        SceneObject& f = c.Add("flower", "flower", X(130 + i * 560), 740 - i * 20, 40, 70);
        f.c1 = c.Accent(i * 2 + 1);
        f.c2 = Color::Rgb8(250, 210, 90);
        f.count = 6;
    }
    SceneObject& mug2 = c.Add("mug", "mug", X(330), 690, 46, 42, Role::Extra);
    mug2.c1 = c.AnyAccent();
    SceneObject& logs = c.Add("log", "firewood", X(960), 650, 100, 36);
    logs.c1 = Color::Rgb8(150, 104, 70);
    logs.c2 = Color::Rgb8(230, 196, 150);
    // A fox made from the cat drawing: the kind stays "cat", while the label and colours are its
    // own.
    SceneObject& fox = c.Add("cat", "fox", X(700), 560, 70, 80, Role::Extra);
    fox.c1 = Color::Rgb8(226, 120, 50);
    fox.c2 = Color::Rgb8(250, 240, 230);
    fox.c3 = Color::Rgb8(40, 30, 30);
    // Frames the corner opposite the tent. With the tent on the left the branch is on the right,
    // which is the side that needs the flip.
    SceneObject& branch =
        c.Add("branch", "branch", X(910), 160, 240, 170, Role::Decor, ShadowKind::Drop);
    branch.c1 = c.Pal("pine", "#3f7a55").Tint(0.1);
    branch.c2 = c.Pal("trunk", "#7a5238");
    branch.flip = tentLeft;
    branch.count = 8;
    c.Lighting(t == Time::Night ? 0.5 : 1);
}

// Three fixed stalls make up the middle ground. The seed rotates the goods on them, and the coin
// toss for the lamp picks one of the two gaps between them.
void Market(Composer& c) {
    Rng& r = c.Random();
    const Time t = TimeOf(c);
    SkyAndLights(c, 360, t);
    // The clouds stay between 60 and 80 to leave the space below for the bunting, which hangs at
    // 130.
    SkyThings(c, t, 0, 80, 3, false);
    c.Backdrop("skyline", {330, 170}, c.Pal("skyline", "#c7b9a8"), c.Pal("skyline2", "#b7a794"),
               Color::Rgb8(240, 226, 200));
    c.Backdrop("ground", {360, 0}, c.Pal("paving", "#d2c1a6"), c.Pal("paving2", "#b8a68a"), {}, 2);
    // Bunting across the top.
    SceneObject& bunt =
        c.Add("bunting", "flags", 512, 130, 1060, 110, Role::Candidate, ShadowKind::None);
    bunt.c1 = c.Accent(0);
    bunt.c2 = c.Accent(2);
    bunt.c3 = c.Accent(4);
    bunt.count = 10;
    // The strings of lights hang at sunset as well as at night, unlike the street lamp below,
    // which changes style only at night.
    if (t != Time::Day) {
        SceneObject& lights =
            c.Add("string_lights", "lights", 512, 215, 1040, 60, Role::Decor, ShadowKind::None);
        lights.c1 = Color::Rgb8(255, 214, 120);
        lights.c2 = Color::Rgb8(255, 170, 120);
        lights.c3 = Color::Rgb8(250, 240, 190);
        lights.count = 16;
    }
    // Three stalls.
    const std::vector<double> sx = {175, 512, 849};
    for (int i = 0; i < 3; ++i) {
        SceneObject& s = c.Add("stall", "stall", sx[i], 560, 300, 330, Role::Decor);
        s.c1 = c.Accent(i * 2 + 1);
        s.c2 = Color::Rgb8(250, 246, 236);
        s.c3 = c.Pal("wood", "#b07a4a");
        // Height of the counter, on which the goods stand: 560 - 118.8 + 4 = 445.2. The share 0.36
        // has to fit the way a stall is drawn, and MarkStall uses the same one, so change them
        // together.
        const double counter = 560 - 330 * 0.36 + 4;
        // Goods on the counter: crates, baskets, buckets, bread, jars.
        const auto gx = c.Row({90, 80, 90}, sx[i] - 140, sx[i] + 140);
        for (int k = 0; k < 3; ++k) {
            // Steps through the five goods without a break from stall to stall, so for a seed of
            // zero or more the three things on one stall differ. The seed only shifts the start:
            // seed 7 gives 2, 3, 4 on the first stall, 0, 1, 2 on the second and 3, 4, 0 on the
            // third.
            const int what = (i * 3 + k + static_cast<int>(c.R().seed)) % 5;
            if (what == 0) {
                SceneObject& cr = c.Add("crate", "apple_crate", gx[k], counter, 90, 70);
                cr.c1 = c.Pal("crate", "#c99a62");
                cr.c2 = Color::Rgb8(214, 64, 54);
                cr.count = 4;
            } else if (what == 1) {
                SceneObject& cr = c.Add("crate", "orange_crate", gx[k], counter, 90, 70);
                cr.c1 = c.Pal("crate", "#c99a62");
                cr.c2 = Color::Rgb8(244, 150, 50);
                cr.count = 4;
            } else if (what == 2) {
                SceneObject& b = c.Add("basket", "basket", gx[k], counter, 84, 70);
                b.c1 = Color::Rgb8(196, 150, 92);
                b.c2 = Color::Rgb8(130, 180, 80);
                b.count = 3;
            } else if (what == 3) {
                SceneObject& f = c.Add("flower_bucket", "flowers", gx[k], counter, 80, 110);
                f.c1 = Color::Rgb8(170, 180, 190);
                f.c2 = c.AnyAccent();
                f.c3 = c.AnyAccent();
                f.count = 4;
            } else {
                SceneObject& j = c.Add("jar", "jam_jar", gx[k], counter, 52, 70);
                j.c1 = Color::Rgb8(180, 60, 90);
                j.c2 = c.AnyAccent();
                j.c3 = Color::Rgb8(250, 246, 236);
                j.style = 1;
            }
        }
        SceneObject& sign = c.Add("sign", "price_sign", sx[i] + r.Range(-50, 50), 350, 76, 64,
                                  Role::Candidate, ShadowKind::Drop);
        sign.c1 = Color::Rgb8(250, 246, 236);
        // The same accent as the stall's first colour, so a sign matches the stall it hangs on.
        sign.c2 = c.Accent(i * 2 + 1);
        sign.style = i % 2;
    }
    // Street level in front of the stalls.
    const auto fx = c.Row({110, 90, 70, 120, 100, 80}, 20, c.W() - 20);
    SceneObject& crate = c.Add("crate", "pear_crate", fx[0], 690, 110, 84);
    crate.c1 = c.Pal("crate", "#c99a62");
    crate.c2 = Color::Rgb8(170, 200, 80);
    crate.count = 5;
    SceneObject& basket = c.Add("basket", "bread_basket", fx[1], 700, 90, 70);
    // The label names the basket as a whole, so what is counted in it gets a name of its own.
    basket.countLabel = "bread_rolls";
    basket.c1 = Color::Rgb8(196, 150, 92);
    basket.c2 = Color::Rgb8(214, 160, 90);
    basket.count = 2;
    SceneObject& cat = c.Add("cat", "cat", fx[2], 720, 80, 92);
    cat.c1 = c.Pal("cat", "#e39a50");
    cat.c2 = Color::Rgb8(250, 236, 214);
    cat.c3 = Color::Rgb8(80, 130, 70);
    cat.style = 1;
    cat.moveRange = 60;
    SceneObject& bike = c.Add("bicycle", "bicycle", fx[3], 730, 130, 104);
    bike.c1 = c.AnyAccent();
    bike.c2 = Color::Rgb8(60, 50, 50);
    bike.style = 1;
    SceneObject& flowers = c.Add("flower_bucket", "flowers", fx[4], 700, 90, 120);
    flowers.c1 = Color::Rgb8(170, 180, 190);
    flowers.c2 = c.AnyAccent();
    flowers.c3 = c.AnyAccent();
    flowers.count = 5;
    SceneObject& barrel = c.Add("barrel", "barrel", fx[5], 700, 80, 100);
    barrel.c1 = c.Pal("wood", "#b07a4a");
    barrel.c2 = Color::Rgb8(80, 80, 90);
    // Stands in one of the gaps between the stalls: the first stall ends at 325 and the second
    // starts at 362, and on the other side the limits are 662 and 699. Moving the stalls means
    // moving both numbers.
    SceneObject& lamp =
        c.Add("street_lamp", "street_lamp", r.Chance(0.5) ? 345 : 680, 590, 64, 300);
    lamp.c1 = Color::Rgb8(60, 70, 80);
    lamp.c2 = Color::Rgb8(250, 230, 150);
    lamp.style = t == Time::Night ? 1 : 0;
    SceneObject& pig =
        c.Add("bird", "pigeon", r.Range(150, 850), 610, 40, 30, Role::Candidate, ShadowKind::None);
    pig.c1 = Color::Rgb8(160, 160, 176);
    pig.c2 = Color::Rgb8(120, 120, 140);
    pig.c3 = Color::Rgb8(240, 170, 60);
    pig.moveRange = 60;
    SceneObject& bird =
        c.Add("bird", "pigeon", r.Range(150, 850), 250, 44, 32, Role::Extra, ShadowKind::None);
    bird.c1 = Color::Rgb8(150, 150, 170);
    bird.c2 = Color::Rgb8(110, 110, 130);
    bird.c3 = Color::Rgb8(240, 170, 60);
    SceneObject& bal =
        c.Add("balloon", "balloon", r.Range(200, 800), 330, 50, 110, Role::Extra, ShadowKind::None);
    bal.c1 = Color::Rgb8(90, 150, 220);
    c.Lighting(t == Time::Night ? 0.5 : 1);
}

// --- Free layouts ---------------------------------------------------------------
// Places laid out anew from the seed: the horizon, which big things stand in the
// middle ground and where, what lies in front, what flies. Each theme gives its
// backdrop and its pools; the seed does the rest.

struct PlaceCtx {
    // The defaults here are only placeholders: FreePlace sets the horizon, the ground and the time
    // before anything reads them, and some backdrops then replace the ground.
    double horizon = 360;
    double ground = 440;  // where the middle ground stands
    Time time = Time::Day;
    // A flat top on which small things can stand, from x0 to x1, with y as the line for their
    // feet.
    struct Surface {
        double x0, x1, y;
    };
    // Landmarks append to this while they are placed. FreePlace reads it only after the last
    // landmark is in, so goods are drawn over every stall.
    std::vector<Surface> surfaces;
};

// One entry of a pool, with its size at scale 1. The optional setup runs after AddProp has given
// random colours, so it needs to set only what must not be random; entries without one keep the
// random look.
struct Prop {
    const char* kind;
    const char* label;
    double w, h;
    void (*setup)(Composer&, SceneObject&, const PlaceCtx&) = nullptr;
};

// The width is the slot a landmark would like to have. The place function gets the centre of the
// slot and the width really granted, which may be larger or smaller, and has to cope with both.
struct Landmark {
    double width;
    void (*place)(Composer&, PlaceCtx&, double x, double w);
};

// Adds one prop at scale k, gives it random looks and lets its setup correct them. The random
// values are drawn even if the setup overwrites them, so adding a fixed colour to a setup does not
// disturb later draws.
SceneObject& AddProp(Composer& c, const PlaceCtx& ctx, const Prop& p, double x, double y, double k,
                     Role role = Role::Candidate) {
    // Compared as string_view because == on two const char pointers compares addresses, not text.
    // These four kinds get no ground shadow. FreePlace keeps the same list for its extras, so a
    // new flying kind has to go into both.
    const bool flies =
        std::string_view(p.kind) == "kite" || std::string_view(p.kind) == "balloon" ||
        std::string_view(p.kind) == "gull" || std::string_view(p.kind) == "butterfly";
    SceneObject& o = c.Add(p.kind, p.label, x, y, p.w * k, p.h * k, role,
                           flies ? ShadowKind::None : ShadowKind::Ground);
    o.c1 = c.AnyAccent();
    // Chosen in relation to c1, so c1 must be set first.
    o.c2 = c.AccentApart(o.c1, 25);
    o.c3 = c.AnyAccent();
    o.style = c.Random().Int(0, 1);
    o.flip = c.Random().Chance(0.5);
    // Has to come after style and flip: PropFlying reads the flip, and PropLamp overrides both.
    if (p.setup)
        p.setup(c, o, ctx);
    return o;
}

// Spreads n props from the pool between x0 and x1, with feet at random heights from y0 to y1. The
// pool is shuffled and then read in turn, so nothing repeats until each entry has been used once;
// with a pool of 4 and n of 5, the first comes round again.
void PlaceProps(Composer& c, const PlaceCtx& ctx, const std::vector<Prop>& pool, int n, double x0,
                double x1, double y0, double y1, double k) {
    // An empty pool would make the modulo below divide by zero. Returning here also uses no random
    // draws.
    if (pool.empty() || n <= 0)
        return;
    std::vector<int> order(pool.size());
    for (std::size_t i = 0; i < order.size(); ++i)
        order[i] = static_cast<int>(i);
    // Fisher-Yates shuffle from the back: each place swaps with itself or an earlier one. For 9
    // entries the first draw is from 0 to 8, and the last from 0 to 1.
    for (std::size_t i = order.size(); i > 1; --i)
        std::swap(order[i - 1], order[c.Random().Int(0, static_cast<int>(i) - 1)]);
    std::vector<double> widths;
    // Scaled width plus 24 pixels of air, so neighbours do not touch.
    for (int i = 0; i < n; ++i)
        widths.push_back(pool[order[i % order.size()]].w * k + 24);
    const auto xs = c.Row(widths, x0, x1);
    double total = 0;
    for (double w : widths)
        total += w;
    // Shrinks the things when they ask for more than the span, and never enlarges them. Two goods
    // of 88 and 84 at scale 0.95 need 107.6 + 103.8 = 211.4; on a span of 260 they keep their
    // size, on 200 they get a factor of about 0.95.
    const double fit = std::min(1.0, (x1 - x0) / total);
    for (int i = 0; i < n; ++i) {
        const Prop& p = pool[order[i % order.size()]];
        // Nearer things stand lower in the picture and look a little bigger.
        const double y = c.Random().Range(y0, y1);
        // Runs from 0.9 at y0 to 1.1 at y1; with 700 and 740, a thing at 720 gets 1.0. On a
        // counter y0 equals y1, and the lower limit of 1.0 on the divisor avoids a division by
        // zero, so goods there get 0.9.
        const double depth = 0.9 + 0.2 * (y - y0) / std::max(1.0, y1 - y0);
        SceneObject& o = AddProp(c, ctx, p, xs[i], y, k * fit * depth);
        // Gives things that could plausibly move on the ground some room to do so. The test is on
        // the kind, so the label does not matter.
        if (o.kind == "cat" || o.kind == "dog" || o.kind == "ball" || o.kind == "beach_ball")
            o.moveRange = 50;
    }
}

// Replaces the random accents with one of three natural coats. The upper bound of the draw must
// stay one less than the number of coats.
void PropCat(Composer& c, SceneObject& o, const PlaceCtx&) {
    static const Color coats[] = {Color::Rgb8(227, 154, 80), Color::Rgb8(70, 66, 78),
                                  Color::Rgb8(150, 140, 136)};
    o.c1 = coats[c.Random().Int(0, 2)];
    o.c2 = Color::Rgb8(250, 236, 214);
    o.c3 = Color::Rgb8(90, 140, 70);
}
void PropDog(Composer&, SceneObject& o, const PlaceCtx&) {
    o.c1 = Color::Rgb8(226, 190, 140);
    o.c2 = Color::Rgb8(150, 100, 70);
    o.c3 = Color::Rgb8(210, 70, 60);
}
// Fixes only the soil and the count, so the two flower colours stay the random accents from
// AddProp.
void PropFlowers(Composer& c, SceneObject& o, const PlaceCtx&) {
    o.c3 = c.Pal("soil", "#8a5e44");
    o.count = c.Random().Int(4, 5);
}
// Leaves c2, the pot, at its random accent. In the hand-made garden that same field takes the pot
// colour.
void PropPlant(Composer& c, SceneObject& o, const PlaceCtx&) {
    o.c1 = c.Pal("leaf", "#5c9e4e");
    o.c3 = Color::Rgb8(236, 214, 180);
    o.count = c.Random().Int(5, 6);
}
void PropBush(Composer& c, SceneObject& o, const PlaceCtx&) {
    o.c1 = c.Pal("bush", "#4f9a55");
    o.count = 8;
}
void PropWood(Composer& c, SceneObject& o, const PlaceCtx&) {
    o.c1 = c.Pal("wood", "#a8754c");
    o.c2 = Color::Rgb8(80, 80, 90);
}
// Either filled with 4 and style 0, or empty with style 1. The style is derived from the count,
// which replaces the random style from AddProp and rules out a mixed state.
void PropCrate(Composer& c, SceneObject& o, const PlaceCtx&) {
    o.c1 = c.Pal("crate", "#c99a62");
    o.count = c.Random().Chance(0.5) ? 4 : 0;
    o.style = o.count ? 0 : 1;
}
void PropLantern(Composer&, SceneObject& o, const PlaceCtx&) {
    o.c1 = Color::Rgb8(70, 70, 80);
    o.c2 = Color::Rgb8(250, 210, 110);
}
// Sets style by the time of day and cancels the random flip. MarkBenchLamp calls it directly on a
// lamp that did not pass through AddProp, so it must not rely on values set there.
void PropLamp(Composer&, SceneObject& o, const PlaceCtx& ctx) {
    o.c1 = Color::Rgb8(60, 70, 80);
    o.c2 = Color::Rgb8(250, 230, 150);
    o.style = ctx.time == Time::Night ? 1 : 0;
    o.flip = false;
}
// Uses the same night and day colours as the birds in the hand-made garden, so they show up
// against a dark or a bright sky.
void PropBird(Composer& c, SceneObject& o, const PlaceCtx& ctx) {
    o.c1 = ctx.time == Time::Night ? Color::Rgb8(200, 200, 220) : Color::Rgb8(80, 74, 90);
    o.c2 = o.c1.Shade(0.2);
    o.moveRange = 70;
    (void)c;
}
void PropGull(Composer&, SceneObject& o, const PlaceCtx&) {
    o.c1 = Color::Rgb8(250, 250, 250);
    o.c2 = Color::Rgb8(70, 80, 100);
    o.moveRange = 70;
}
// Keeps the random colours and only ties the tilt to the flip, so that a mirrored kite or
// butterfly leans the opposite way.
void PropFlying(Composer&, SceneObject& o, const PlaceCtx&) {
    o.rot = o.flip ? 10 : -10;
    o.moveRange = 70;
}
void PropMushroom(Composer&, SceneObject& o, const PlaceCtx&) {
    o.c1 = Color::Rgb8(214, 64, 54);
    o.c2 = Color::Rgb8(250, 248, 240);
    o.c3 = Color::Rgb8(240, 230, 210);
}
// Also serves for the log in the forest pool, which has the same bark and cut-wood colours.
void PropStump(Composer&, SceneObject& o, const PlaceCtx&) {
    o.c1 = Color::Rgb8(130, 90, 60);
    o.c2 = Color::Rgb8(220, 186, 140);
}
void PropBath(Composer&, SceneObject& o, const PlaceCtx&) {
    o.c1 = Color::Rgb8(196, 192, 184);
    o.c2 = Color::Rgb8(130, 190, 220);
}
void PropShell(Composer&, SceneObject& o, const PlaceCtx&) {
    o.c1 = Color::Rgb8(244, 170, 160);
}
void PropStar(Composer&, SceneObject& o, const PlaceCtx&) {
    o.c1 = Color::Rgb8(240, 130, 70);
}
void PropCrab(Composer&, SceneObject& o, const PlaceCtx&) {
    o.c1 = Color::Rgb8(220, 80, 60);
}
// Shared by the hydrant and the lifebuoy, so a change here shows in the park, the street and the
// harbour.
void PropRed(Composer&, SceneObject& o, const PlaceCtx&) {
    o.c1 = Color::Rgb8(214, 64, 54);
    o.c2 = Color::Rgb8(240, 200, 70);
}
void PropBucketFlowers(Composer& c, SceneObject& o, const PlaceCtx&) {
    o.c1 = Color::Rgb8(170, 180, 190);
    o.count = c.Random().Int(3, 5);
}
void PropBasket(Composer& c, SceneObject& o, const PlaceCtx&) {
    o.c1 = Color::Rgb8(196, 150, 92);
    o.count = c.Random().Int(2, 4);
}

// --- middle-ground landmarks
void MarkHouse(Composer& c, PlaceCtx& ctx, double x, double w) {
    // Leaves 10 pixels free on each side of the slot and stops growing at 300. A slot of 288 gives
    // a house 268 wide and about 255 high; from 320 on the size stays the same.
    const double hw = std::min(w - 20, 300.0);
    SceneObject& h = c.Add("house", "house", x, ctx.ground + 20, hw, hw * 0.95, Role::Decor);
    // Mixes in up to 35 per cent of a random accent, so houses vary while keeping near the
    // palette's wall colour.
    h.c1 = c.Pal("housewall", "#f2d7a6").Mix(c.AnyAccent(), c.Random().Range(0, 0.35));
    h.c2 = c.Pal("roof", "#c0574a");
    h.c3 = c.Pal("door", "#5a7fb0");
    h.count = c.Random().Int(1, 2);
}
void MarkBarn(Composer& c, PlaceCtx& ctx, double x, double w) {
    const double hw = std::min(w - 20, 320.0);
    SceneObject& h = c.Add("house", "barn", x, ctx.ground + 20, hw, hw * 0.9, Role::Decor);
    h.c1 = c.Pal("barn", "#b8503f");
    h.c2 = c.Pal("barnroof", "#6d5a52");
    h.c3 = Color::Rgb8(250, 244, 230);
    h.count = 1;
}
void MarkTree(Composer& c, PlaceCtx& ctx, double x, double w) {
    const double tw = std::min(w, 220.0);
    SceneObject& t =
        c.Add("tree", "apple_tree", x, ctx.ground + c.Random().Range(0, 40), tw, tw * 1.4);
    t.c1 = c.Pal("leaf", "#5c9e4e");
    t.c2 = c.Pal("trunk", "#8a5a3b");
    t.c3 = Color::Rgb8(214, 64, 54);
    t.style = c.Random().Int(0, 1);
    t.count = c.Random().Int(6, 9);
}
// Splits the slot into equal parts with one pine in the middle of each. A slot of 240 around x 500
// gets three, at 420, 500 and 580; one of 220 or less gets two. The second pine exists in both
// cases and is the only candidate.
void MarkPines(Composer& c, PlaceCtx& ctx, double x, double w) {
    const int n = w > 220 ? 3 : 2;
    for (int i = 0; i < n; ++i) {
        const double pw = c.Random().Range(80, 120);
        SceneObject& p = c.Add("pine", "pine", x - w / 2 + (i + 0.5) * w / n,
                               ctx.ground + c.Random().Range(-10, 30), pw, pw * 2.1,
                               i == 1 ? Role::Candidate : Role::Decor);
        p.c1 = c.Pal("pine", "#3f7a55").Tint(0.05 * i);
        p.c2 = c.Pal("trunk", "#7a5238");
    }
}
void MarkTent(Composer& c, PlaceCtx& ctx, double x, double w) {
    const double tw = std::min(w - 20, 280.0);
    SceneObject& t = c.Add("tent", "tent", x, ctx.ground + 60, tw, tw * 0.72, Role::Candidate);
    t.c1 = c.Pal("tent", "#e08a3c").Mix(c.AnyAccent(), c.Random().Range(0, 0.5));
    // Derived from the mixed first colour, not from the palette, so the darker side fits whatever
    // accent was blended in.
    t.c2 = t.c1.Shade(0.25);
    t.c3 = Color::Rgb8(250, 240, 220);
    t.style = c.Random().Int(0, 1);
}
// Ignores the granted width, since the fire and its log have fixed sizes. The log lies 60 pixels
// lower and is added second, so it is in front.
void MarkCampfire(Composer& c, PlaceCtx& ctx, double x, double) {
    SceneObject& f = c.Add("campfire", "campfire", x, ctx.ground + 140, 120, 120);
    f.c1 = Color::Rgb8(130, 86, 56);
    f.c2 = Color::Rgb8(236, 90, 50);
    f.c3 = Color::Rgb8(150, 146, 150);
    SceneObject& log = c.Add("log", "log", x, ctx.ground + 200, 180, 48, Role::Decor);
    log.c1 = Color::Rgb8(140, 96, 64);
    log.c2 = Color::Rgb8(226, 190, 140);
}
// Adds only the empty stall and records its counter. The goods come later from FreePlace, so the
// kit must supply a tops pool for them; with an empty pool the counters stay bare.
void MarkStall(Composer& c, PlaceCtx& ctx, double x, double w) {
    const double sw = std::min(w - 10, 300.0);
    const double base = ctx.ground + 120;
    SceneObject& s = c.Add("stall", "stall", x, base, sw, 330, Role::Decor);
    s.c1 = c.AnyAccent();
    s.c2 = Color::Rgb8(250, 246, 236);
    s.c3 = c.Pal("wood", "#b07a4a");
    // The span is 20 pixels shorter than the stall at each end, and the height follows the same
    // formula as in Market. With the base at 590, the counter is at 590 - 118.8 + 4 = 475.2.
    ctx.surfaces.push_back({x - sw / 2 + 20, x + sw / 2 - 20, base - 330 * 0.36 + 4});
}
// A slot wider than 300 is shared by two buildings, each 6 pixels narrower than its part. A slot
// of 420 gives two of 204, centred 105 left and right of x. Each gets its own shop sign near its
// middle.
void MarkBuildings(Composer& c, PlaceCtx& ctx, double x, double w) {
    const int n = w > 300 ? 2 : 1;
    for (int i = 0; i < n; ++i) {
        const double bw = w / n - 6;
        const double h = c.Random().Range(300, 420);
        SceneObject& b = c.Add("building", "building", x - w / 2 + (i + 0.5) * w / n,
                               ctx.ground + 30, bw, h, Role::Decor);
        b.c1 = c.AnyAccent().Tint(0.25);
        b.c2 = Color::Rgb8(250, 246, 238);
        b.c3 = c.AnyAccent();
        b.style = c.Random().Int(0, 1);
        b.count = h > 380 ? 3 : 2;
        SceneObject& sign = c.Add("sign", "shop_sign", b.x + c.Random().Range(-30, 30),
                                  ctx.ground - 110, 86, 76, Role::Candidate, ShadowKind::Drop);
        sign.c1 = c.AnyAccent();
        sign.c2 = Color::Rgb8(250, 246, 236);
        sign.style = c.Random().Int(0, 1);
    }
}
// Placed from the horizon and not from the ground, because it stands out in the water; the
// harbour's ground line belongs to the pier.
void MarkLighthouse(Composer& c, PlaceCtx& ctx, double x, double) {
    SceneObject& rock = c.Add("rock", "rock", x, ctx.horizon + 90, 240, 90, Role::Decor);
    rock.c1 = c.Pal("rock", "#8d8a92");
    rock.c2 = Color::Rgb8(110, 150, 90);
    rock.style = 1;
    SceneObject& lh = c.Add("lighthouse", "lighthouse", x, ctx.horizon + 40, 86, 240);
    lh.c1 = Color::Rgb8(248, 244, 236);
    lh.c2 = c.Pal("lighthouse", "#d0524a");
    lh.c3 = Color::Rgb8(250, 220, 120);
}
// Measures from the horizon so that the boats float. On the beach the second boat's foot is at
// horizon + 115 and the shore begins at horizon + 120 at the earliest, so raising either offset
// would run boats onto the sand.
void MarkBoats(Composer& c, PlaceCtx& ctx, double x, double w) {
    const int n = w > 300 ? 2 : 1;
    for (int i = 0; i < n; ++i) {
        // One toss decides label, size, third colour and style together, so a sailboat never gets
        // the shape of a motor boat.
        const bool sail = c.Random().Chance(0.5);
        SceneObject& b = c.Add("boat", sail ? "sailboat" : "boat", x - w / 2 + (i + 0.5) * w / n,
                               ctx.horizon + 70 + i * 45, sail ? 110 : 160, sail ? 130 : 120,
                               Role::Candidate, ShadowKind::None);
        b.c1 = c.AnyAccent();
        b.c2 = c.AnyAccent();
        b.c3 = sail ? Color::Rgb8(250, 248, 240) : c.AnyAccent().Tint(0.4);
        b.style = sail ? 1 : 0;
        b.flip = c.Random().Chance(0.5);
        b.moveRange = 70;
    }
}
void MarkPalm(Composer& c, PlaceCtx& ctx, double x, double) {
    // The foot goes 200 below the ground line but stays at least 100 above the bottom edge. On a
    // picture 768 high with the ground at 500, that means 668 instead of 700.
    SceneObject& palm = c.Add("palm", "palm_tree", x, std::min(c.H() - 100.0, ctx.ground + 200),
                              260, 430, Role::Decor);
    palm.c1 = c.Pal("leaf", "#4f9a55");
    palm.c2 = c.Pal("trunk", "#b7885a");
    palm.c3 = Color::Rgb8(140, 100, 60);
}
// Adds the towel before the umbrella, with the same offsets as in Beach, so the umbrella covers
// it.
void MarkUmbrella(Composer& c, PlaceCtx& ctx, double x, double) {
    const double y = ctx.ground + c.Random().Range(110, 170);
    SceneObject& towel =
        c.Add("towel", "towel", x + 26, y + 24, 140, 46, Role::Candidate, ShadowKind::None);
    towel.c1 = c.AnyAccent();
    towel.c2 = Color::Rgb8(250, 246, 236);
    towel.style = c.Random().Int(0, 2);
    SceneObject& u = c.Add("umbrella", "umbrella", x, y, 180, 220);
    u.c1 = c.AnyAccent();
    u.c2 = Color::Rgb8(250, 246, 236);
    u.style = c.Random().Int(0, 1);
}
void MarkFence(Composer& c, PlaceCtx& ctx, double x, double w) {
    SceneObject& f = c.Add("fence", "fence", x, ctx.ground + 60, w, 100, Role::Decor);
    f.c1 = c.Pal("fence", "#f6f0e4");
    // About one board for every 30 pixels, so the spacing looks alike at any width: 260 gives 8.
    // Narrow slots still get at least 4.
    f.count = std::max(4, static_cast<int>(w / 30));
    // Stands within the middle half of the fence and 15 pixels lower, so it is in front of the
    // boards and does not stick out far at the ends.
    SceneObject& b =
        c.Add("bush", "bush", x + c.Random().Range(-w / 4, w / 4), ctx.ground + 75, 130, 84);
    b.c1 = c.Pal("bush", "#4f9a55");
    b.c2 = c.AnyAccent();
    b.style = c.Random().Int(0, 1);
    b.count = 8;
}
void MarkBenchLamp(Composer& c, PlaceCtx& ctx, double x, double) {
    SceneObject& bench = c.Add("bench", "bench", x, ctx.ground + 110, 180, 94, Role::Decor);
    bench.c1 = c.Pal("wood", "#a8714a");
    bench.c2 = Color::Rgb8(60, 64, 74);
    // The bench is 180 wide, so its end is at x + 90 and the lamp at x + 120 stands beside it.
    SceneObject& lamp = c.Add("street_lamp", "street_lamp", x + 120, ctx.ground + 116, 66, 290);
    PropLamp(c, lamp, ctx);
}

struct PlaceKit {
    // Must be set: FreePlace calls it without a test. It may move ctx.ground, which the landmarks
    // and the front rows then follow.
    void (*backdrop)(Composer&, PlaceCtx&) = nullptr;
    std::vector<Landmark> landmarks;
    std::vector<Prop> front;
    // Placed by PlaceProps between the top of the picture and the horizon, behind the landmarks.
    std::vector<Prop> sky;
    std::vector<Prop> tops;  // on stalls
    // Drawn with replacement, up to three times, so the same entry can appear more than once.
    // These objects get the Extra role.
    std::vector<Prop> extras;
    double horizonMin = 300, horizonMax = 400;
    double groundBelow = 100;  // middle ground this far below the horizon
};

// The engine shared by the free themes. The order is fixed by what each step needs: the backdrop
// settles the ground, the landmarks stand on it and register counters, goods go on the counters,
// and the front rows cover the lower parts of all these.
void FreePlace(Composer& c, const PlaceKit& kit) {
    Rng& r = c.Random();
    PlaceCtx ctx;
    ctx.time = TimeOf(c);
    // The random horizon is an argument, so it is drawn even when the request names its own. The
    // draws that follow therefore stay the same with or without the parameter.
    ctx.horizon = c.R().Param("horizon", r.Range(kit.horizonMin, kit.horizonMax));
    // Set before the backdrop runs, because some backdrops replace it with a line of their own,
    // such as the kerb or the deck.
    ctx.ground = ctx.horizon + kit.groundBelow;
    kit.backdrop(c, ctx);
    // The lower limit of 90 keeps the cloud band valid: SkyThings needs more than 60 here, and a
    // street horizon of 250 alone would give only 50.
    SkyThings(c, ctx.time, 0, std::max(90.0, ctx.horizon - 200), r.Int(2, 4), false);
    PlaceProps(c, ctx, kit.sky, r.Int(3, 4), 60, c.W() - 60, std::max(90.0, ctx.horizon - 170),
               ctx.horizon - 40, 0.9);
    // Two or three landmarks in shuffled order, spread with random gaps.
    std::vector<Landmark> marks = kit.landmarks;
    for (std::size_t i = marks.size(); i > 1; --i)
        std::swap(marks[i - 1], marks[r.Int(0, static_cast<int>(i) - 1)]);
    // Keeps two or three from the shuffled list. The minimum matters for a short list: growing it
    // would add landmarks whose place pointer is null, and the loop below would call it.
    marks.resize(std::min<std::size_t>(marks.size(), r.Int(2, 3)));
    std::vector<double> mw;
    // Varies each slot by up to a tenth less or a fifth more. Landmarks that switch on width, such
    // as pines and boats, can therefore change their number from seed to seed.
    for (const Landmark& m : marks)
        mw.push_back(m.width * r.Range(0.9, 1.2));
    const auto mx = c.Row(mw, 0, c.W());
    double total = 0;
    for (double w : mw)
        total += w;
    // Shares out the shortage when the slots exceed the picture. Three slots of 384 make 1152; on
    // a width of 1024 the factor is about 0.89 and each gets about 341.
    const double fit = std::min(1.0, c.W() / total);
    for (std::size_t i = 0; i < marks.size(); ++i)
        marks[i].place(c, ctx, mx[i], mw[i] * fit);
    // Runs after the landmark loop so that all counters are known and no later stall can cover the
    // goods. Passing the same y twice puts every thing exactly on the counter.
    for (const auto& s : ctx.surfaces)
        PlaceProps(c, ctx, kit.tops, 2, s.x0, s.x1, s.y, s.y, 0.95);
    // Two rows of things in front, the nearer one lower and larger.
    const double front0 = std::min(c.H() - 150.0, ctx.ground + 150);
    // The farthest and smallest row, at scale 0.6. This call and the two below use the same pool
    // but shuffle it separately, so a thing can turn up in more than one row.
    PlaceProps(c, ctx, kit.front, r.Int(4, 5), 30, c.W() - 30, ctx.ground + 50, ctx.ground + 80,
               0.6);
    PlaceProps(c, ctx, kit.front, r.Int(4, 5), 30, c.W() - 30, front0, front0 + 40, 0.75);
    // The nearest row is tied to the bottom edge and not to the ground, so the foreground is
    // filled whatever the horizon is.
    PlaceProps(c, ctx, kit.front, r.Int(3, 5), 30, c.W() - 30, c.H() - 60, c.H() - 20, 0.85);
    // The test for an empty pool must stay ahead of the draw below, which would otherwise have no
    // valid index to pick.
    for (int i = 0; i < 3 && !kit.extras.empty(); ++i) {
        const Prop& p = kit.extras[r.Int(0, static_cast<int>(kit.extras.size()) - 1)];
        // Decides the height: flying kinds go between 160 and 60 above the horizon, and everything
        // else goes onto the foreground. It must name the same kinds as the test in AddProp, which
        // decides the shadow.
        const bool flies =
            std::string_view(p.kind) == "gull" || std::string_view(p.kind) == "kite" ||
            std::string_view(p.kind) == "balloon" || std::string_view(p.kind) == "butterfly";
        AddProp(c, ctx, p, r.Range(80, c.W() - 80),
                flies ? r.Range(ctx.horizon - 160, ctx.horizon - 60) : r.Range(front0, c.H() - 30),
                1, Role::Extra);
    }
    // A branch or a bush at a corner frames the view.
    if (r.Chance(0.6)) {
        const bool left = r.Chance(0.5);
        SceneObject& branch = c.Add("branch", "branch", left ? 110 : c.W() - 110, 170, 240, 180,
                                    Role::Decor, ShadowKind::Drop);
        branch.c1 = c.Pal("leaf", "#5c9e4e").Tint(0.05);
        branch.c2 = c.Pal("trunk", "#8a5a3b");
        // The branch grows in from the left as drawn, so it is flipped for the right corner, as in
        // the hand-made scenes.
        branch.flip = !left;
        branch.count = 8;
    }
    c.Lighting(ctx.time == Time::Night ? 0.5 : 1);
}

// Shared by garden, park and farm. Layers go down from far to near, and the grass begins at
// horizon + 70. The ground line is left as FreePlace set it, 100 below the horizon by default, so
// landmarks stand on grass.
void GreenBackdrop(Composer& c, PlaceCtx& ctx) {
    SkyAndLights(c, ctx.horizon + 40, ctx.time);
    c.Backdrop("hills", {ctx.horizon, c.Random().Range(50, 90), 3}, c.Pal("farhill", "#9cc59a"),
               c.Pal("farhill2", "#86b386"), {}, 1);
    if (c.Random().Chance(0.5)) {
        c.Backdrop("treeline", {ctx.horizon + 30, 90}, c.Pal("farforest", "#5f8f6a"));
    } else {
        c.Backdrop("hills", {ctx.horizon + 50, 50, 4}, c.Pal("hill", "#7db46f"),
                   c.Pal("hill2", "#6aa15e"), {}, 0);
    }
    c.Backdrop("ground", {ctx.horizon + 70, 10}, c.Pal("grass", "#84c06c"),
               c.Pal("grass2", "#5f9e50"), {}, 0);
}

// Adds the pier as part of the backdrop, so boats and lighthouse come later in drawing order. They
// do not overlap it within the kit's range: the lowest boat stands at 360 + 115 = 475, and the
// deck is at 560 or lower.
void SeaBackdrop(Composer& c, PlaceCtx& ctx) {
    SkyAndLights(c, ctx.horizon, ctx.time);
    c.Backdrop("hills", {ctx.horizon + 5, c.Random().Range(60, 100), 3},
               c.Pal("farhill", "#8fb7a0"), c.Pal("farhill2", "#7aa28a"), {}, 1);
    c.Backdrop("water", {ctx.horizon, c.H() + 0.0}, NightWater(ctx.time, c.Pal("sea", "#4f9cc4")),
               NightWater(ctx.time, c.Pal("sea2", "#2f6f9e")), c.Pal("foam", "#d7f0f6"));
    const double deck = c.Random().Range(560, 610);
    SceneObject& pier =
        c.Add("pier", "pier", 512, c.H() + 10, 1100, c.H() + 10 - deck + 14, Role::Decor);
    pier.c1 = c.Pal("wood", "#a8754c");
    pier.c2 = c.Pal("wood", "#a8754c").Shade(0.2);
    // FreePlace adds 150 again for its middle front row, so that row starts at the deck line,
    // unless the bottom edge limits it. The value from the kit is replaced.
    ctx.ground = deck - 150;
}

void BeachBackdrop(Composer& c, PlaceCtx& ctx) {
    SkyAndLights(c, ctx.horizon, ctx.time);
    // Distance from the horizon to the sand. The minimum of 120 keeps room for the boats, whose
    // feet go down to horizon + 115.
    const double shore = ctx.horizon + c.Random().Range(120, 180);
    // The water goes 15 pixels past the shore, and the sand drawn next covers the overlap, as in
    // Beach.
    c.Backdrop("water", {ctx.horizon, shore + 15}, NightWater(ctx.time, c.Pal("sea", "#4fb0cf")),
               NightWater(ctx.time, c.Pal("sea2", "#2f8fb8")), c.Pal("foam", "#f2fbfd"));
    c.Backdrop("ground", {shore, 12}, c.Pal("sand", "#f1d9a4"), c.Pal("sand2", "#d9b97c"), {}, 1);
    ctx.ground = shore + 20;
}

// Leaves the ground line alone: the grass starts at horizon + 40, so the default of 100 below the
// horizon is well on it.
void ForestBackdrop(Composer& c, PlaceCtx& ctx) {
    SkyAndLights(c, ctx.horizon, ctx.time);
    c.Backdrop("mountains", {ctx.horizon - 20, c.Random().Range(120, 190), 4},
               c.Pal("mountain", "#8d9cc0"), c.Pal("mountain2", "#f4f6fa"), {}, 0);
    c.Backdrop("treeline", {ctx.horizon + 30, 110}, c.Pal("farforest", "#4f7c6a"));
    c.Backdrop("ground", {ctx.horizon + 40, 8}, c.Pal("grass", "#6fa35c"),
               c.Pal("grass2", "#4f8048"), {}, 0);
}

void StreetBackdrop(Composer& c, PlaceCtx& ctx) {
    SkyAndLights(c, ctx.horizon + 60, ctx.time);
    c.Backdrop("skyline", {ctx.horizon - 30, c.Random().Range(160, 230)},
               c.Pal("skyline", "#a9b8cf"), c.Pal("skyline2", "#98a8c2"),
               ctx.time == Time::Night ? Color::Rgb8(250, 220, 130) : Color::Rgb8(220, 230, 240));
    // The kerb is drawn anew for each scene and replaces the ground line. Buildings then stand 30
    // below it, and their signs hang 110 above it.
    const double kerb = ctx.horizon + c.Random().Range(180, 230);
    c.Backdrop("road", {kerb, kerb + 80}, c.Pal("asphalt", "#5d5f6e"), c.Pal("pavement", "#cfc6b8"),
               Color::Rgb8(246, 240, 220));
    ctx.ground = kerb;
}

void SquareBackdrop(Composer& c, PlaceCtx& ctx) {
    SkyAndLights(c, ctx.horizon, ctx.time);
    c.Backdrop("skyline", {ctx.horizon - 30, c.Random().Range(130, 190)},
               c.Pal("skyline", "#c7b9a8"), c.Pal("skyline2", "#b7a794"),
               Color::Rgb8(240, 226, 200));
    c.Backdrop("ground", {ctx.horizon, 0}, c.Pal("paving", "#d2c1a6"), c.Pal("paving2", "#b8a68a"),
               {}, 2);
    // Belongs to the backdrop here, so clouds, balloons and stalls are drawn in front of the
    // bunting.
    SceneObject& bunt = c.Add("bunting", "flags", 512, c.Random().Range(110, 150), 1060, 110,
                              Role::Candidate, ShadowKind::None);
    bunt.c1 = c.Accent(0);
    bunt.c2 = c.Accent(2);
    bunt.c3 = c.Accent(4);
    bunt.count = 10;
}

const std::vector<Prop>& GardenFront() {
    // Built once, on the first call, and handed out by const reference; the kit then takes its own
    // copy, so changing a kit cannot alter the shared list.
    static const std::vector<Prop> p = {{"flower_bed", "flowers", 150, 80, PropFlowers},
                                        {"watering_can", "watering_can", 88, 74},
                                        {"gnome", "gnome", 58, 100},
                                        {"wheelbarrow", "wheelbarrow", 146, 94},
                                        {"birdbath", "birdbath", 88, 118, PropBath},
                                        {"mushroom", "mushroom", 50, 50, PropMushroom},
                                        {"plant", "flower_pot", 62, 78, PropPlant},
                                        {"cat", "cat", 80, 92, PropCat},
                                        {"bucket", "bucket", 60, 58},
                                        {"bush", "bush", 130, 84, PropBush},
                                        {"dog", "dog", 90, 94, PropDog}};
    return p;
}
// Shared by the garden and the park. An entry added here appears in the sky of both.
const std::vector<Prop>& Fliers() {
    static const std::vector<Prop> p = {{"kite", "kite", 80, 140, PropFlying},
                                        {"gull", "bird", 62, 28, PropBird},
                                        {"butterfly", "butterfly", 46, 40, PropFlying},
                                        {"balloon", "balloon", 50, 110, PropFlying}};
    return p;
}

void GardenFree(Composer& c) {
    PlaceKit kit;
    kit.backdrop = GreenBackdrop;
    // A landmark listed twice has a greater chance of being picked, and two of them can stand in
    // the same scene; here that is the tree.
    kit.landmarks = {
        {320, MarkHouse}, {240, MarkTree}, {260, MarkFence}, {240, MarkBenchLamp}, {240, MarkTree}};
    kit.front = GardenFront();
    kit.sky = Fliers();
    kit.extras = {{"ball", "ball", 50, 50},
                  {"butterfly", "butterfly", 44, 38, PropFlying},
                  {"bird", "bird", 40, 30}};
    kit.horizonMin = 300;
    kit.horizonMax = 380;
    FreePlace(c, kit);
}

void ParkFree(Composer& c) {
    PlaceKit kit;
    kit.backdrop = GreenBackdrop;
    kit.landmarks = {
        {240, MarkTree}, {240, MarkBenchLamp}, {260, MarkPines}, {240, MarkTree}, {260, MarkFence}};
    // Some entries reuse a drawing under another name: the fountain is a birdbath, the letterbox a
    // mailbox and the young tree a planter.
    kit.front = {{"dog", "dog", 96, 100, PropDog},
                 {"bicycle", "bicycle", 120, 100},
                 {"ball", "ball", 56, 56},
                 {"flower_bed", "flowers", 150, 80, PropFlowers},
                 {"bush", "bush", 130, 84, PropBush},
                 {"birdbath", "fountain", 96, 126, PropBath},
                 {"hydrant", "hydrant", 50, 70, PropRed},
                 {"mailbox", "letterbox", 56, 100},
                 {"cat", "cat", 80, 92, PropCat},
                 {"planter", "young_tree", 100, 180, PropPlant},
                 {"cone", "cone", 50, 70}};
    kit.sky = Fliers();
    kit.extras = {{"balloon", "balloon", 50, 110, PropFlying},
                  {"ball", "ball", 50, 50},
                  {"dog", "dog", 80, 84, PropDog}};
    kit.horizonMin = 280;
    kit.horizonMax = 360;
    FreePlace(c, kit);
}

void FarmFree(Composer& c) {
    PlaceKit kit;
    kit.backdrop = GreenBackdrop;
    kit.landmarks = {
        {340, MarkBarn}, {300, MarkHouse}, {240, MarkTree}, {300, MarkFence}, {240, MarkPines}};
    // The vegetables are a flower bed with another label, so they take the same soil colour and
    // count of 4 or 5.
    kit.front = {{"wheelbarrow", "wheelbarrow", 146, 94},
                 {"crate", "crate", 110, 90, PropCrate},
                 {"barrel", "barrel", 90, 120, PropWood},
                 {"bucket", "bucket", 62, 60},
                 {"basket", "basket", 96, 74, PropBasket},
                 {"cat", "cat", 80, 92, PropCat},
                 {"dog", "dog", 96, 100, PropDog},
                 {"watering_can", "watering_can", 88, 74},
                 {"flower_bed", "vegetables", 150, 80, PropFlowers},
                 {"stump", "stump", 96, 72, PropStump}};
    kit.sky = {{"gull", "bird", 62, 28, PropBird},
               {"kite", "kite", 80, 140, PropFlying},
               {"butterfly", "butterfly", 46, 40, PropFlying}};
    kit.extras = {
        {"cat", "cat", 76, 88, PropCat}, {"bucket", "bucket", 58, 56}, {"bird", "bird", 40, 30}};
    kit.horizonMin = 300;
    kit.horizonMax = 390;
    FreePlace(c, kit);
}

void HarbourFree(Composer& c) {
    PlaceKit kit;
    kit.backdrop = SeaBackdrop;
    // The widths choose the number of boats. A slot of 340 stays above 300 even at 0.9, which
    // gives 306 and so two boats, unless a crowded picture shrinks it; 200 gives one at most.
    kit.landmarks = {{260, MarkLighthouse}, {340, MarkBoats}, {340, MarkBoats}, {200, MarkBoats}};
    kit.front = {{"crate", "crate", 110, 92, PropCrate},
                 {"barrel", "barrel", 86, 116, PropWood},
                 {"rope", "rope", 86, 40},
                 {"lifebuoy", "lifebuoy", 90, 90, PropRed},
                 {"anchor", "anchor", 70, 100},
                 {"lantern", "lantern", 56, 88, PropLantern},
                 {"cat", "cat", 80, 92, PropCat},
                 {"flag", "flag", 70, 170},
                 {"bucket", "bucket", 60, 58}};
    kit.sky = {{"gull", "gull", 64, 30, PropGull}, {"gull", "gull", 56, 26, PropGull}};
    kit.extras = {{"gull", "gull", 60, 28, PropGull},
                  {"buoy", "buoy", 44, 66},
                  {"crab", "crab", 60, 44, PropCrab}};
    kit.horizonMin = 300;
    kit.horizonMax = 360;
    kit.groundBelow = 60;
    FreePlace(c, kit);
}

void BeachFree(Composer& c) {
    PlaceKit kit;
    kit.backdrop = BeachBackdrop;
    // Boats are measured from the horizon, palm and umbrellas from the ground, so they can share
    // the list although they stand in water and on sand.
    kit.landmarks = {{260, MarkPalm}, {240, MarkUmbrella}, {240, MarkUmbrella}, {300, MarkBoats}};
    kit.front = {{"beach_ball", "beach_ball", 64, 64},
                 {"sandcastle", "sandcastle", 118, 94},
                 {"bucket", "bucket", 60, 58},
                 {"shell", "shell", 50, 46, PropShell},
                 {"starfish", "starfish", 60, 60, PropStar},
                 {"crab", "crab", 74, 54, PropCrab},
                 {"surfboard", "surfboard", 66, 210},
                 {"toolbox", "cooler", 84, 60},
                 {"towel", "towel", 140, 46}};
    kit.sky = {{"gull", "gull", 64, 30, PropGull},
               {"kite", "kite", 90, 150, PropFlying},
               {"balloon", "balloon", 50, 110, PropFlying}};
    kit.extras = {{"shell", "shell", 44, 40, PropShell},
                  {"gull", "gull", 58, 26, PropGull},
                  {"crab", "crab", 64, 46, PropCrab}};
    kit.horizonMin = 260;
    kit.horizonMax = 330;
    FreePlace(c, kit);
}

void ForestCampFree(Composer& c) {
    PlaceKit kit;
    kit.backdrop = ForestBackdrop;
    // Tents and pines are listed twice and the campfire once, so a camp may have two tents and may
    // have no fire.
    kit.landmarks = {
        {300, MarkTent}, {260, MarkPines}, {200, MarkCampfire}, {300, MarkTent}, {240, MarkPines}};
    kit.front = {{"lantern", "lantern", 52, 84, PropLantern},
                 {"backpack", "backpack", 84, 108},
                 {"kettle", "kettle", 62, 62},
                 {"mug", "mug", 50, 46},
                 {"stump", "stump", 98, 74, PropStump},
                 {"mushroom", "mushroom", 54, 56, PropMushroom},
                 {"canoe", "canoe", 240, 54},
                 {"bush", "bush", 130, 80, PropBush},
                 {"log", "log", 150, 44, PropStump}};
    kit.sky = {{"gull", "bird", 56, 24, PropBird},
               {"owl", "owl", 56, 72},
               {"butterfly", "butterfly", 46, 40, PropFlying}};
    kit.extras = {{"owl", "owl", 54, 70},
                  {"mushroom", "mushroom", 48, 50, PropMushroom},
                  {"mug", "mug", 46, 42}};
    kit.horizonMin = 290;
    kit.horizonMax = 360;
    FreePlace(c, kit);
}

void CityStreetFree(Composer& c) {
    PlaceKit kit;
    kit.backdrop = StreetBackdrop;
    // Slots of 420 bring pairs of buildings and the one of 240 a single building, as MarkBuildings
    // divides anything wider than 300.
    kit.landmarks = {
        {420, MarkBuildings}, {420, MarkBuildings}, {240, MarkBuildings}, {240, MarkTree}};
    kit.front = {{"street_lamp", "street_lamp", 66, 290, PropLamp},
                 {"hydrant", "hydrant", 50, 70, PropRed},
                 {"bench", "bench", 170, 80, PropWood},
                 {"mailbox", "mailbox", 56, 100},
                 {"bicycle", "bicycle", 120, 100},
                 {"car", "car", 200, 100},
                 {"cone", "cone", 50, 70},
                 {"dog", "dog", 70, 74, PropDog},
                 {"plant", "potted_plant", 56, 80, PropPlant},
                 {"car", "car", 180, 92}};
    kit.sky = {{"bird", "pigeon", 44, 32}, {"balloon", "balloon", 50, 110, PropFlying}};
    kit.extras = {{"cat", "cat", 60, 70, PropCat},
                  {"balloon", "balloon", 50, 110, PropFlying},
                  {"bird", "pigeon", 40, 30}};
    kit.horizonMin = 250;
    kit.horizonMax = 320;
    FreePlace(c, kit);
}

void MarketFree(Composer& c) {
    PlaceKit kit;
    kit.backdrop = SquareBackdrop;
    // Three of the five are stalls, so a draw of three landmarks has at least one. A draw of two
    // can be the tree and the bench, and then there are no counters and no goods.
    kit.landmarks = {{320, MarkStall},
                     {320, MarkStall},
                     {320, MarkStall},
                     {240, MarkTree},
                     {240, MarkBenchLamp}};
    // The only kit with tops, as it is the only one that uses MarkStall. The sizes are a little
    // smaller than those of the same things in the front pool.
    kit.tops = {{"crate", "apple_crate", 88, 68, PropCrate},
                {"basket", "basket", 84, 70, PropBasket},
                {"flower_bucket", "flowers", 78, 108, PropBucketFlowers},
                {"bread", "bread", 90, 42},
                {"jar", "jar", 46, 60}};
    kit.front = {{"crate", "crate", 110, 90, PropCrate},
                 {"basket", "basket", 96, 74, PropBasket},
                 {"barrel", "barrel", 86, 116, PropWood},
                 {"flower_bucket", "flowers", 80, 110, PropBucketFlowers},
                 {"cat", "cat", 80, 92, PropCat},
                 {"dog", "dog", 90, 94, PropDog},
                 {"bicycle", "bicycle", 120, 100},
                 {"sign", "sign", 80, 110}};
    kit.sky = {{"balloon", "balloon", 50, 110, PropFlying}, {"bird", "pigeon", 44, 32}};
    kit.extras = {{"balloon", "balloon", 50, 110, PropFlying},
                  {"basket", "basket", 80, 64, PropBasket},
                  {"cat", "cat", 70, 82, PropCat}};
    kit.horizonMin = 330;
    kit.horizonMax = 380;
    // Puts the ground 120 below the horizon, and MarkStall adds 120 more. A horizon of 350 gives a
    // ground of 470 and stalls standing at 590.
    kit.groundBelow = 120;
    FreePlace(c, kit);
}

}  // namespace

// Assigns by key, so an entry already in the map under the same name is replaced. Park and farm
// exist only as free layouts and carry no suffix; the other six places have a hand-made version
// under the plain name and a free one ending in "_free".
void RegisterOutdoorThemes(std::map<std::string, ThemeFn>& themes) {
    themes["park"] = ParkFree;
    themes["farm"] = FarmFree;
    // The same places laid out anew from the seed.
    themes["garden_free"] = GardenFree;
    themes["harbour_free"] = HarbourFree;
    themes["beach_free"] = BeachFree;
    themes["forest_camp_free"] = ForestCampFree;
    themes["city_street_free"] = CityStreetFree;
    themes["market_free"] = MarketFree;
    themes["garden"] = Garden;
    themes["harbour"] = Harbour;
    themes["city_street"] = CityStreet;
    themes["beach"] = Beach;
    themes["forest_camp"] = ForestCamp;
    themes["market"] = Market;
}

}  // namespace scenegen

/*
 * Checks which scenes the validator accepts and which problems it reports. The tests start from a
 * valid scene with two squares, break one thing and look for the matching text in the report. A
 * second group adds an antialiased ball whose patch is cut in different ways, to show when the
 * edge of a patch would be seen over the background. The last ones validate saved folders and a
 * scene with no differences.
 */
#include <gtest/gtest.h>

#include <functional>

#include "tests/tools/scenegen/SceneFixtures.h"
#include "tools/scenegen/lib/Validator.h"

namespace scenegen {
namespace {

using testing::SquareDifference;
using testing::TwoSquareScene;

// Looks for part of a text in any of the problems, so a test does not depend on their order or on
// what else was reported.
bool Mentions(const ValidationReport& rep, const std::string& what) {
    for (const auto& p : rep.problems) {
        if (p.find(what) != std::string::npos)
            return true;
    }
    return false;
}

TEST(Validator, AcceptsSeparateVisibleDifferences) {
    ValidationReport rep = Validator::Check(TwoSquareScene());
    EXPECT_TRUE(rep.Ok()) << (rep.problems.empty() ? "" : rep.problems[0]);
}

TEST(Validator, ChangeOutsideEveryOutlineFailsNamingTheDifference) {
    SceneData s = TwoSquareScene();
    // The outline covers only the left half of the red patch.
    s.differences[0].outline = {{16, 16}, {35, 16}, {35, 54}, {16, 54}};
    ValidationReport rep = Validator::Check(s);
    EXPECT_FALSE(rep.Ok());
    // The red square spans x 20 to 50 but the outline stops at x = 35, which leaves its right half
    // uncovered.
    EXPECT_TRUE(Mentions(rep, "outside every outline"));
    EXPECT_TRUE(Mentions(rep, "red_square"));
}

TEST(Validator, OutlineWithoutVisibleChangeFails) {
    SceneData s = TwoSquareScene();
    // Same colour as the background: nothing to find there.
    s.differences.push_back(SquareDifference("ghost", 60, 100, 30, 4, 0.9, 0.85, 0.7));
    // The ghost's outline, 56..94 by 96..134, touches neither of the others, so no overlap gets
    // mixed into the result. The fixture marks its pixels as changed by hand, and the validator
    // has to notice that they look the same.
    ValidationReport rep = Validator::Check(s);
    EXPECT_FALSE(rep.Ok());
    EXPECT_TRUE(Mentions(rep, "difference ghost: no visible change"));
}

TEST(Validator, FaintChangeBelowThresholdFails) {
    SceneData s = TwoSquareScene();
    // Blue differs by 0.01, about 2.6 of 255 levels: a real change in the pixels, but too small to
    // be seen.
    s.differences.push_back(SquareDifference("faint", 60, 100, 30, 4, 0.9, 0.85, 0.71));
    EXPECT_TRUE(Mentions(Validator::Check(s), "difference faint: no visible change"));
}

TEST(Validator, OverlappingOutlinesFail) {
    SceneData s = TwoSquareScene();
    // Its outline starts at x = 41 and y = 26, while the red one reaches 54 on both axes.
    s.differences.push_back(SquareDifference("green_square", 45, 30, 30, 4, 0.2, 0.7, 0.3));
    ValidationReport rep = Validator::Check(s);
    EXPECT_TRUE(Mentions(rep, "red_square overlaps difference green_square"));
}

TEST(Validator, OutlineInsideAnotherCountsAsOverlap) {
    SceneData s = TwoSquareScene();
    // The inner outline spans 26..40 and lies wholly within 16..54. No edges cross, so a test for
    // crossing edges alone would miss it.
    Difference inner = SquareDifference("inner", 28, 28, 10, 2, 0.1, 0.9, 0.1);
    s.differences.push_back(std::move(inner));
    EXPECT_TRUE(Mentions(Validator::Check(s), "overlaps"));
}

TEST(Validator, BadNamesAndTooManyVerticesFail) {
    SceneData s = TwoSquareScene();
    s.differences[0].name = "Red Square";
    Polygon many;
    for (int i = 0; i < 20; ++i) {
        const double a = i * 6.283185 / 20;
        // The circle is centred on the blue square, whose corners are about 21 px away. A radius
        // of 30 still encloses the change, so the number of vertices is what is wrong with this
        // outline.
        many.push_back({135 + 30 * std::cos(a), 95 + 30 * std::sin(a)});
    }
    s.differences[1].outline = many;
    ValidationReport rep = Validator::Check(s);
    EXPECT_TRUE(Mentions(rep, "not [a-z0-9_]"));
    EXPECT_TRUE(Mentions(rep, "20 vertices"));
}

// A fixture scene with one antialiased ball added, its patch cut by `cut`.
SceneData BallScene(
    const std::function<Difference(const Image&, const Image&, const ChangeMask&)>& cut) {
    SceneData s = TwoSquareScene();
    // Only the red square stays, because the ball is drawn where the blue one was.
    s.differences.resize(1);
    Image bottom = s.background.Clone();
    {
        // The context lives in its own block so that it is released before the picture is flushed
        // and its pixels are read.
        CairoPtr cr = bottom.Context();
        cairo_set_source_rgb(cr.get(), 0.25, 0.45, 0.75);
        cairo_arc(cr.get(), 140.3, 100.6, 22.4, 0, 6.2832);
        // Keeps the path after filling, so the stroke below follows the same circle.
        cairo_fill_preserve(cr.get());
        cairo_set_source_rgb(cr.get(), 0.12, 0.22, 0.4);
        cairo_set_line_width(cr.get(), 2.5);
        cairo_stroke(cr.get());
    }
    bottom.Flush();
    const ChangeMask m = DifferenceMath::Compare(s.background, bottom, {0, 0, 200, 150});
    // `cut` supplies only the box and the patch. Name, outline and centre are set here, so the
    // scenes built this way differ in their patch alone.
    Difference d = cut(s.background, bottom, m);
    d.name = "blue_ball";
    d.outline = DifferenceMath::Outline(m, 4, 16, 200, 150);
    d.centre = {140, 100};
    s.differences.push_back(std::move(d));
    return s;
}

// Leaves name, outline and centre unset; the scene builder fills them in.
Difference Seamless(const Image& top, const Image& bottom, const ChangeMask& m, int grow,
                    int feather) {
    auto p = DifferenceMath::Patch(top, bottom, m, grow, feather);
    Difference d;
    d.box = p.box;
    d.patch = std::move(p.image);
    return d;
}

// The changed pixels alone, opaque, transparent everywhere else.
Difference CutToTheChangedPixels(const Image&, const Image& bottom, const ChangeMask& m) {
    Difference d;
    d.box = m.box;
    // The crop is a full rectangle, with background in the corners around the ball. The loop
    // clears those pixels.
    d.patch = bottom.Crop(m.box);
    for (int y = 0; y < m.box.Height(); ++y) {
        for (int x = 0; x < m.box.Width(); ++x) {
            // The mask is asked in picture coordinates, while the patch counts from its own
            // corner, hence the added box origin.
            if (!m.At(m.box.x0 + x, m.box.y0 + y))
                d.patch.SetPixel(x, y, 0);
        }
    }
    // The pixels were written directly and not through cairo, which has to be told before it uses
    // the surface again.
    d.patch.MarkDirty();
    return d;
}

TEST(Validator, SeamlessPatchPassesAndItsBottomPictureIsTheDrawnOne) {
    SceneData s = BallScene([](const Image& t, const Image& b, const ChangeMask& m) {
        return Seamless(t, b, m, DifferenceMath::kPatchGrow, DifferenceMath::kPatchFeather);
    });
    ValidationReport rep = Validator::Check(s);
    EXPECT_TRUE(rep.Ok()) << (rep.problems.empty() ? "" : rep.problems[0]);
    // The outermost drawn pixels are faded, the changed ones opaque.
    const Difference& d = s.differences.back();
    // The top byte of a pixel is its alpha. The middle of the top row is where the round patch
    // reaches its upper edge, so it must be less than half opaque.
    EXPECT_LT(d.patch.Pixel(d.patch.Width() / 2, 0) >> 24, 128u);
    EXPECT_EQ(d.patch.Pixel(d.patch.Width() / 2, d.patch.Height() / 2) >> 24, 255u);
}

TEST(Validator, PatchesWhoseEdgeShowsFailNamingSceneAndDifference) {
    struct Case {
        const char* what;
        std::function<Difference(const Image&, const Image&, const ChangeMask&)> cut;
        const char* problem;
    };
    const Case cases[] = {
        {"cut to the changed pixels", CutToTheChangedPixels, "patch rim shows"},
        {"grown by 1 px, hard edge",
         [](const Image& t, const Image& b, const ChangeMask& m) {
             return Seamless(t, b, m, 1, 0);
         },
         "patch margin too thin"},
        {"grown by 3 px, hard edge",
         [](const Image& t, const Image& b, const ChangeMask& m) {
             // Opaque margin in the changed colours: the ball's outline reaches the rim.
             Difference d = Seamless(t, b, m, 3, 0);
             // The ring has radius 26 and width 3, so it covers 24.5 to 27.5 px from the centre.
             // The ball itself ends at 22.4 + 1.25 = 23.65, which puts the dark colour in the
             // outer part of the 3 px margin.
             Image grown = b.Clone();
             CairoPtr cr = grown.Context();
             cairo_set_source_rgb(cr.get(), 0.12, 0.22, 0.4);
             cairo_arc(cr.get(), 140.3, 100.6, 26, 0, 6.2832);
             cairo_set_line_width(cr.get(), 3);
             cairo_stroke(cr.get());
             cr.reset();
             grown.Flush();
             // Only pixels the patch already draws are replaced, so its shape stays the same and
             // just the colour at the rim changes.
             for (int y = 0; y < d.box.Height(); ++y)
                 for (int x = 0; x < d.box.Width(); ++x)
                     if (d.patch.Pixel(x, y) >> 24)
                         d.patch.SetPixel(x, y, grown.Pixel(d.box.x0 + x, d.box.y0 + y));
             d.patch.MarkDirty();
             return d;
         },
         "patch rim shows"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ValidationReport rep = Validator::Check(BallScene(c.cut));
        // The full prefix is compared, so a problem reported for the red square or without the
        // scene's name does not count.
        EXPECT_TRUE(Mentions(rep, std::string("scene fixture: difference blue_ball: ") + c.problem))
            << (rep.problems.empty() ? "no problem found" : rep.problems[0]);
    }
}

TEST(Validator, FolderRoundTripKeepsTheSceneValid) {
    testing::ScratchDir dir("validator");
    SceneData s = TwoSquareScene();
    ASSERT_TRUE(SceneFile::Write(s, dir.Path() / "fixture"));
    ValidationReport rep = Validator::CheckDir(dir.Path() / "fixture");
    EXPECT_TRUE(rep.Ok()) << (rep.problems.empty() ? "" : rep.problems[0]);
}

TEST(Validator, MissingSpriteFileIsAFailureNotACrash) {
    testing::ScratchDir dir("validator_missing");
    ASSERT_TRUE(SceneFile::Write(TwoSquareScene(), dir.Path() / "fixture"));
    // scene.json still names the sprite, so the folder is inconsistent when it is checked.
    std::filesystem::remove(dir.Path() / "fixture" / "red_square.png");
    ValidationReport rep = Validator::CheckDir(dir.Path() / "fixture");
    // The failed load has to arrive as a problem in the report that names the sprite.
    EXPECT_TRUE(Mentions(rep, "red_square"));
}

}  // namespace
}  // namespace scenegen

namespace scenegen {
namespace {

TEST(Validator, SceneWithoutDifferencesFails) {
    SceneData s = testing::TwoSquareScene();
    s.differences.clear();
    ValidationReport rep = Validator::Check(s);
    // Stops the test if no problem was reported, since the next line reads the first one.
    ASSERT_FALSE(rep.Ok());
    EXPECT_NE(rep.problems[0].find("no differences"), std::string::npos);
}

}  // namespace
}  // namespace scenegen

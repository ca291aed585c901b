/*
 * Checks that two pictures of one size can be turned into a scene whose differences are the areas
 * where they differ. The tests paint blobs on a copy of a plain picture, extract the scene and
 * pass it to the validator. They also cover changes too faint to count, pictures of unequal size
 * and a full trip through PNG files and a scene folder.
 */
#include <gtest/gtest.h>

#include "tests/tools/scenegen/SceneFixtures.h"
#include "tools/scenegen/lib/PairExtractor.h"
#include "tools/scenegen/lib/Validator.h"

namespace scenegen {
namespace {

using testing::FillRect;
using testing::Solid;

struct PairCase {
    const char* what;
    int secondX, secondY;  // top-left of the second blob (the first spans 20..50 x 30..60)
    // Can be lower than the number of blobs painted, because near ones are joined into one
    // difference.
    std::size_t expected;  // differences found
};

class PairExtractorCases : public ::testing::TestWithParam<PairCase> {};

TEST_P(PairExtractorCases, FindsSeparateBlobsAndMergesNearOnes) {
    const PairCase& c = GetParam();
    // `b` has to be a copy of its own: the blobs are painted on it alone, and `a` stays the plain
    // first picture.
    Image a = Solid(240, 160, 0.85, 0.9, 0.8);
    Image b = a.Clone();
    FillRect(b, 20, 30, 30, 30, 0.8, 0.2, 0.2);
    FillRect(b, c.secondX, c.secondY, 30, 30, 0.2, 0.3, 0.8);
    auto scene = PairExtractor::Extract(a, b, "pair");
    ASSERT_TRUE(scene) << scene.error().message;
    ASSERT_EQ(scene->differences.size(), c.expected) << c.what;
    for (const Difference& d : scene->differences) {
        EXPECT_GE(d.outline.size(), 3u);
        EXPECT_LE(d.outline.size(), 16u);
    }
    ValidationReport rep = Validator::Check(*scene);
    EXPECT_TRUE(rep.Ok()) << rep.problems[0];
    // The bottom picture rebuilt from the patches is the second picture.
    EXPECT_TRUE(Validator::Bottom(*scene).SamePixels(b));
}

// The last three cases close in on the merging distance. The first blob ends at y = 60, so a
// second one starting at y = 90 leaves 30 px and stays separate, while y = 70 leaves 10 px and
// merges. The last shares the edge x = 50.
INSTANTIATE_TEST_SUITE_P(Blobs, PairExtractorCases,
                         ::testing::Values(PairCase{"far apart", 170, 100, 2},
                                           PairCase{"30 px apart", 40, 90, 2},
                                           PairCase{"10 px apart, merged", 35, 70, 1},
                                           PairCase{"touching, merged", 50, 40, 1}));

TEST(PairExtractor, IgnoresNoiseBelowTheThreshold) {
    Image a = Solid(120, 90, 0.5, 0.5, 0.5);
    Image b = a.Clone();
    FillRect(b, 10, 10, 40, 40, 0.52, 0.5, 0.5);  // 5 levels: noise
    auto scene = PairExtractor::Extract(a, b, "noise");
    ASSERT_TRUE(scene);
    // Finding nothing is a success with an empty list here, although the validator fails a scene
    // without differences.
    EXPECT_TRUE(scene->differences.empty());
}

TEST(PairExtractor, RejectsPicturesOfDifferentSizes) {
    // A single extra row is enough to be refused.
    auto scene = PairExtractor::Extract(Solid(100, 80, 1, 1, 1), Solid(100, 81, 1, 1, 1), "bad");
    ASSERT_FALSE(scene);
    EXPECT_NE(scene.error().message.find("size"), std::string::npos);
}

TEST(PairExtractor, ReadsPngPairsThroughCairo) {
    testing::ScratchDir dir("pair_png");
    Image a = Solid(160, 120, 0.9, 0.9, 0.9);
    Image b = a.Clone();
    FillRect(b, 60, 40, 36, 36, 0.1, 0.5, 0.2);
    ASSERT_TRUE(a.SavePng(dir.Path() / "a.png"));
    ASSERT_TRUE(b.SavePng(dir.Path() / "b.png"));
    auto la = Image::LoadPng(dir.Path() / "a.png");
    auto lb = Image::LoadPng(dir.Path() / "b.png");
    ASSERT_TRUE(la && lb);
    auto scene = PairExtractor::Extract(*la, *lb, "png_pair");
    ASSERT_TRUE(scene);
    ASSERT_EQ(scene->differences.size(), 1u);
    ASSERT_TRUE(SceneFile::Write(*scene, dir.Path() / "png_pair"));
    EXPECT_TRUE(Validator::CheckDir(dir.Path() / "png_pair").Ok());
    EXPECT_FALSE(Image::LoadPng(dir.Path() / "missing.png"));
}

}  // namespace
}  // namespace scenegen

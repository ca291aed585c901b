#include <gtest/gtest.h>

#include "tests/tools/scenegen/SceneFixtures.h"
#include "tools/scenegen/lib/Validator.h"

namespace scenegen {
namespace {

using testing::SquareDifference;
using testing::TwoSquareScene;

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
    EXPECT_TRUE(Mentions(rep, "outside every outline"));
    EXPECT_TRUE(Mentions(rep, "red_square"));
}

TEST(Validator, OutlineWithoutVisibleChangeFails) {
    SceneData s = TwoSquareScene();
    // Same colour as the background: nothing to find there.
    s.differences.push_back(SquareDifference("ghost", 60, 100, 30, 4, 0.9, 0.85, 0.7));
    ValidationReport rep = Validator::Check(s);
    EXPECT_FALSE(rep.Ok());
    EXPECT_TRUE(Mentions(rep, "difference ghost: no visible change"));
}

TEST(Validator, FaintChangeBelowThresholdFails) {
    SceneData s = TwoSquareScene();
    s.differences.push_back(SquareDifference("faint", 60, 100, 30, 4, 0.9, 0.85, 0.71));
    EXPECT_TRUE(Mentions(Validator::Check(s), "difference faint: no visible change"));
}

TEST(Validator, OverlappingOutlinesFail) {
    SceneData s = TwoSquareScene();
    s.differences.push_back(SquareDifference("green_square", 45, 30, 30, 4, 0.2, 0.7, 0.3));
    ValidationReport rep = Validator::Check(s);
    EXPECT_TRUE(Mentions(rep, "red_square overlaps difference green_square"));
}

TEST(Validator, OutlineInsideAnotherCountsAsOverlap) {
    SceneData s = TwoSquareScene();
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
        many.push_back({135 + 30 * std::cos(a), 95 + 30 * std::sin(a)});
    }
    s.differences[1].outline = many;
    ValidationReport rep = Validator::Check(s);
    EXPECT_TRUE(Mentions(rep, "not [a-z0-9_]"));
    EXPECT_TRUE(Mentions(rep, "20 vertices"));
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
    std::filesystem::remove(dir.Path() / "fixture" / "red_square.png");
    ValidationReport rep = Validator::CheckDir(dir.Path() / "fixture");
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
    ASSERT_FALSE(rep.Ok());
    EXPECT_NE(rep.problems[0].find("no differences"), std::string::npos);
}

}  // namespace
}  // namespace scenegen

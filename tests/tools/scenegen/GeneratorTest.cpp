/*
 * Runs the scene generator from recipe file to finished folder and checks what comes out. Recipes
 * are loaded, composed into objects and written as a folder named after the recipe, which the
 * tests read back from disk and validate. Other tests cover repeatable output, the effect of the
 * seed, batch runs that skip finished work, recipe errors and the contact sheet. Output goes to
 * scratch folders, so the recipe folder is only read.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "tests/tools/scenegen/SceneFixtures.h"
#include "tools/scenegen/lib/Composer.h"
#include "tools/scenegen/lib/ContactSheet.h"
#include "tools/scenegen/lib/DifferencePlanner.h"
#include "tools/scenegen/lib/Generator.h"
#include "tools/scenegen/lib/Validator.h"

namespace scenegen {
namespace {

// The build must define SCENEGEN_RECIPES as the path of the recipe folder.
const std::filesystem::path kRecipes = SCENEGEN_RECIPES;

// Reads in binary mode so that no byte is translated before the comparison. A file that cannot be
// opened gives an empty string, so callers check that it exists first.
std::string Bytes(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// A few recipes of different themes keep the suite quick while covering
// indoor and outdoor composers.
class RealRecipes : public ::testing::TestWithParam<const char*> {};

TEST_P(RealRecipes, GeneratesAValidSceneWithTwelveOrMoreDifferences) {
    auto recipe = Recipe::Load(kRecipes / (std::string(GetParam()) + ".json"));
    ASSERT_TRUE(recipe) << recipe.error().message;
    testing::ScratchDir out("gen");
    auto r = Generator::Generate(*recipe, out.Path());
    ASSERT_TRUE(r) << r.error().message;
    auto scene = SceneFile::Read(out.Path() / recipe->name);
    ASSERT_TRUE(scene);
    EXPECT_GE(scene->differences.size(), 12u);
    EXPECT_EQ(scene->width, 1024);
    EXPECT_EQ(scene->height, 768);
    ValidationReport rep = Validator::Check(*scene);
    // The message after << is evaluated only when the check fails, so problems[0] is not read from
    // an empty list.
    EXPECT_TRUE(rep.Ok()) << rep.problems[0];
    // Differences keep clear of each other and of nothing-to-see sizes.
    for (std::size_t i = 0; i < scene->differences.size(); ++i) {
        const Difference& d = scene->differences[i];
        EXPECT_GE(d.box.Width(), 24) << d.name;
        EXPECT_GE(d.box.Height(), 24) << d.name;
        // The share is taken of the whole 1024 x 768 picture, 786432 px. The limits are thus about
        // 1966 and 23593 px of outline area: a 44 x 44 square (1936) is too small, a 45 x 45 one
        // (2025) is enough.
        const double share = Geometry::Area(d.outline) / (1024.0 * 768.0);
        EXPECT_GE(share, 0.0025) << d.name;
        EXPECT_LE(share, 0.03) << d.name;
        // Starting at i + 1 compares each pair once and never an outline with itself.
        for (std::size_t j = i + 1; j < scene->differences.size(); ++j) {
            // Outlines are padded on both sides: the changed areas stay 40 px apart.
            const PlanRules rules;
            // Each outline may reach `pad` into the gap, so a pad of 4 would leave 40 - 8 = 32 px.
            // The further 0.1 leaves room for rounding of the stored coordinates.
            EXPECT_GE(Geometry::Distance(d.outline, scene->differences[j].outline),
                      40 - 2 * rules.pad - 0.1)
                << d.name << " / " << scene->differences[j].name;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Themes, RealRecipes,
                         ::testing::Values("living_room_01", "harbour_02", "market_03"));

TEST(Generator, SameRecipeGivesByteIdenticalFiles) {
    auto recipe = Recipe::Load(kRecipes / "kitchen_01.json");
    ASSERT_TRUE(recipe) << recipe.error().message;
    testing::ScratchDir a("same_a"), b("same_b");
    ASSERT_TRUE(Generator::Generate(*recipe, a.Path()));
    ASSERT_TRUE(Generator::Generate(*recipe, b.Path()));
    int files = 0;
    // Files are matched by name, since the order in which a directory is listed is not defined.
    for (const auto& e : std::filesystem::directory_iterator(a.Path() / recipe->name)) {
        const auto other = b.Path() / recipe->name / e.path().filename();
        ASSERT_TRUE(std::filesystem::exists(other)) << other;
        EXPECT_EQ(Bytes(e.path()), Bytes(other)) << e.path().filename();
        ++files;
    }
    // Without this count an empty folder would pass, as the loop would compare nothing.
    EXPECT_GE(files, 14);  // background, scene.json and twelve or more patches
}

TEST(Generator, SeedChangesThePicture) {
    auto recipe = Recipe::Load(kRecipes / "garden_01.json");
    ASSERT_TRUE(recipe);
    auto one = Composer::Compose(*recipe);
    recipe->seed += 1;
    auto two = Composer::Compose(*recipe);
    ASSERT_TRUE(one && two);
    bool differ = one->objects.size() != two->objects.size();
    // Once the object counts differ the loop does not run. That also keeps the index valid for
    // both lists.
    for (std::size_t i = 0; !differ && i < one->objects.size(); ++i) {
        differ =
            one->objects[i].x != two->objects[i].x || one->objects[i].seed != two->objects[i].seed;
    }
    EXPECT_TRUE(differ);
}

TEST(Generator, BatchSkipsUpToDateScenesAndReportsBadRecipes) {
    testing::ScratchDir recipes("batch_in"), out("batch_out");
    std::filesystem::copy_file(kRecipes / "bedroom_01.json", recipes.Path() / "bedroom_01.json");
    // The stream is a temporary that closes at the end of the statement, so the text is on disk
    // before the batch reads it.
    std::ofstream(recipes.Path() / "broken.json")
        << "{\"name\": \"Bad Name\", \"theme\": \"kitchen\"}";
    GenerateStats first = Generator::GenerateAll(recipes.Path(), out.Path(), 2, false, {});
    EXPECT_EQ(first.generated, 1);
    ASSERT_EQ(first.failures.size(), 1u);
    EXPECT_NE(first.failures[0].find("broken.json"), std::string::npos);
    // Nothing has changed since the first run, so the good recipe moves from generated to skipped.
    GenerateStats second = Generator::GenerateAll(recipes.Path(), out.Path(), 2, false, {});
    EXPECT_EQ(second.generated, 0);
    EXPECT_EQ(second.skipped, 1);
}

TEST(Recipe, NameMustMatchTheFileName) {
    testing::ScratchDir dir("recipe_name");
    std::ofstream(dir.Path() / "kitchen_99.json")
        << R"({"name": "kitchen_98", "theme": "kitchen"})";
    auto r = Recipe::Load(dir.Path() / "kitchen_99.json");
    ASSERT_FALSE(r);
    EXPECT_NE(r.error().message.find("differs from the file name"), std::string::npos);
}

TEST(ContactSheet, DrawsOneCellPerSceneFolder) {
    testing::ScratchDir dir("sheet");
    ASSERT_TRUE(SceneFile::Write(testing::TwoSquareScene(), dir.Path() / "scenes" / "fixture"));
    auto n = ContactSheet::Write(dir.Path() / "sheet.png", {dir.Path() / "scenes"}, 5, 200);
    ASSERT_TRUE(n) << n.error().message;
    EXPECT_EQ(*n, 1);
    auto sheet = Image::LoadPng(dir.Path() / "sheet.png");
    ASSERT_TRUE(sheet);
    // One scene gives one cell: 200 px plus 12 px on either side, 224 in all. The 5 passed above
    // does not widen the sheet.
    EXPECT_EQ(sheet->Width(), 200 + 2 * 12);
    // The "empty" folder was not created, and a sheet with nothing to show is an error rather than
    // a blank picture.
    EXPECT_FALSE(ContactSheet::Write(dir.Path() / "none.png", {dir.Path() / "empty"}));
}

TEST(Recipe, RejectsUnsafeNamesAndUnknownThemes) {
    EXPECT_FALSE(Recipe::Parse(R"({"name": "../up", "theme": "kitchen"})"));
    EXPECT_FALSE(
        Recipe::Parse(R"({"name": "ok_name", "theme": "kitchen", "palette": {"wall": "red"}})"));
    // An unknown theme still parses; it is refused only when the recipe is composed. A caller that
    // only parses has therefore not checked the theme.
    auto r = Recipe::Parse(R"({"name": "ok_name", "theme": "no_such_theme"})");
    ASSERT_TRUE(r);
    auto composed = Composer::Compose(*r);
    ASSERT_FALSE(composed);
    EXPECT_NE(composed.error().message.find("unknown theme"), std::string::npos);
}

}  // namespace
}  // namespace scenegen

/*
 * Checks the scene file format and the geometry its outlines depend on. Scenes are held in picture
 * pixels with y down, while the file stores a node tree with y up and positions local to each
 * sprite, so writing converts one way and reading converts back. The tests look at the written
 * numbers directly, then at a round trip through a folder, then at a tampered file. The geometry
 * tests use plain points and polygons without a scene.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "tests/tools/scenegen/SceneFixtures.h"
#include "tools/scenegen/lib/Geometry.h"
#include "tools/scenegen/lib/Rng.h"

namespace scenegen {
namespace {

// Gives the first component of the type, or null if the node has none. The pointer leads into
// `node`, so the parsed document must outlive it. A const lookup adds no missing keys, so the node
// must have "components" and each entry a "type".
const nlohmann::json* Component(const nlohmann::json& node, const std::string& type) {
    for (const auto& c : node["components"]) {
        if (c["type"] == type)
            return &c;
    }
    return nullptr;
}

TEST(SceneFile, NodeTreeUsesPixelsFromTheBottomLeftWithYUp) {
    SceneData s = testing::TwoSquareScene();
    const auto j = nlohmann::json::parse(SceneFile::Json(s));
    EXPECT_EQ(j["SceneWidth"], 200);
    EXPECT_EQ(j["SceneHeight"], 150);
    const auto& children = j["root"]["children"];
    // camera, background, then each difference followed by its circle place.
    ASSERT_EQ(children.size(), 2u + 2 * s.differences.size());
    EXPECT_EQ(children[0]["name"], "camera");
    // Half the scene height, 150 / 2, just as the camera's x is half the width, 200 / 2.
    EXPECT_EQ((*Component(children[0], "Camera"))["orthographicSize"], 75);
    EXPECT_EQ(children[0]["position"][0], 100);
    EXPECT_EQ((*Component(children[1], "HOGameBackground"))["type"], "HOGameBackground");
    const auto& red = children[2];
    EXPECT_EQ(red["name"], "red_square");
    // Square x 20..50, y 20..50 (y down); its patch reaches 6 px further, 14..56,
    // so the sprite's lower-left corner is at (14, 150 - 56).
    EXPECT_EQ(red["position"][0], 14);
    // y is flipped against the scene height and taken at the patch's lower edge, which is its
    // largest y in the picture.
    EXPECT_EQ(red["position"][1], 94);
    const auto& item = *Component(red, "HOGameHiddenItem");
    EXPECT_EQ(item["curItemType"], 1);
    EXPECT_EQ(item["id"], 0);
    // The centre of the square is (35, 35) in the picture. Relative to the sprite's corner that is
    // 35 - 14 = 21 across and (150 - 35) - 94 = 21 up.
    EXPECT_EQ(item["circleAddonPos"][0], 21);
    EXPECT_EQ(item["circleAddonPos"][1], 21);
    // The outline's top-left picture corner (16, 16) is local (2, 40).
    const auto& pts = (*Component(red, "PolygonCollider"))["points"];
    EXPECT_EQ(pts[0][0], 2);
    // Flipped, the corner's y is 150 - 16 = 134, and 134 - 94 = 40 above the sprite's corner.
    EXPECT_EQ(pts[0][1], 40);
    const auto& circle = children[3];
    EXPECT_EQ(circle["name"], "red_square_circle");
    EXPECT_EQ((*Component(circle, "HOGameHiddenItem"))["curItemType"], 2);
    // The circle place carries the same id as its hidden item; the item type tells the two apart.
    EXPECT_EQ((*Component(circle, "HOGameHiddenItem"))["id"], 0);
    const auto& mgr = *Component(j["root"], "HOGameSceneManager");
    EXPECT_EQ(mgr["hiddenItems"], nlohmann::json({"red_square", "blue_square"}));
    EXPECT_EQ(mgr["circlePlacesItems"],
              nlohmann::json({"red_square_circle", "blue_square_circle"}));
}

TEST(SceneFile, ReadGivesBackOutlinesPatchesAndAnchors) {
    testing::ScratchDir dir("scenefile");
    SceneData s = testing::TwoSquareScene();
    ASSERT_TRUE(SceneFile::Write(s, dir.Path() / "fixture"));
    auto back = SceneFile::Read(dir.Path() / "fixture");
    ASSERT_TRUE(back) << back.error().message;
    ASSERT_EQ(back->differences.size(), 2u);
    for (std::size_t i = 0; i < 2; ++i) {
        const Difference& a = s.differences[i];
        const Difference& b = back->differences[i];
        EXPECT_EQ(a.name, b.name);
        EXPECT_EQ(a.box.x0, b.box.x0);
        EXPECT_EQ(a.box.y0, b.box.y0);
        // Patches must come back pixel for pixel, while the outline and centre below are allowed a
        // small error.
        EXPECT_TRUE(a.patch.SamePixels(b.patch));
        ASSERT_EQ(a.outline.size(), b.outline.size());
        for (std::size_t k = 0; k < a.outline.size(); ++k) {
            // Half of 0.1 plus a little slack: enough for a coordinate rounded to one decimal,
            // such as 35.04 read back as 35.0.
            EXPECT_NEAR(a.outline[k].x, b.outline[k].x, 0.051);
            EXPECT_NEAR(a.outline[k].y, b.outline[k].y, 0.051);
        }
        EXPECT_NEAR(a.centre.x, b.centre.x, 0.051);
        EXPECT_NEAR(a.centre.y, b.centre.y, 0.051);
    }
}

TEST(SceneFile, RefusesSpritePathsOutsideTheFolder) {
    testing::ScratchDir dir("scenefile_path");
    SceneData s = testing::TwoSquareScene();
    // The valid folder is written first so that the sprites are in place and the changed name is
    // the only thing wrong.
    ASSERT_TRUE(SceneFile::Write(s, dir.Path() / "fixture"));
    const auto file = dir.Path() / "fixture" / "scene.json";
    std::string text = SceneFile::Json(s);
    // The quotes and the extension keep the search from matching the node names "red_square" and
    // "red_square_circle".
    const std::string from = "\"red_square.png\"";
    text.replace(text.find(from), from.size(), "\"../red_square.png\"");
    std::ofstream(file, std::ios::trunc) << text;
    auto back = SceneFile::Read(dir.Path() / "fixture");
    ASSERT_FALSE(back);
    // The message is checked because a load that merely failed to find the file would also return
    // an error.
    EXPECT_NE(back.error().message.find("bad sprite file name"), std::string::npos);
}

TEST(Geometry, ReducedPaddedHullStillHoldsEveryPoint) {
    // The fixed seed gives the same points on every run, so a failing round can be repeated.
    Rng rng(7);
    for (int round = 0; round < 40; ++round) {
        std::vector<Pt> pts;
        const int n = rng.Int(5, 300);
        for (int i = 0; i < n; ++i)
            pts.push_back({rng.Range(0, 200), rng.Range(0, 120)});
        const Polygon hull = Geometry::ConvexHull(pts);
        // Leaving out corners of a convex polygon would cut points off, so the reduced outline has
        // to lie outside the hull: it must hold every point and have at least the hull's area.
        const Polygon out = Geometry::Reduce(Geometry::Pad(hull, 4), 16);
        ASSERT_LE(out.size(), 16u);
        for (const Pt& p : pts)
            ASSERT_TRUE(Geometry::Contains(out, p)) << "round " << round;
        EXPECT_GE(Geometry::Area(out), Geometry::Area(hull));
    }
}

TEST(Geometry, DistanceAndIntersection) {
    const Polygon a = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
    const Polygon b = {{50, 0}, {60, 0}, {60, 10}, {50, 10}};
    const Polygon c = {{5, 5}, {20, 5}, {20, 20}, {5, 20}};
    EXPECT_NEAR(Geometry::Distance(a, b), 40, 1e-9);
    EXPECT_TRUE(Geometry::Intersect(a, c));
    EXPECT_FALSE(Geometry::Intersect(a, b));
    // The squares share the area from 5 to 10 on both axes; overlapping shapes are at distance 0,
    // not a negative depth.
    EXPECT_EQ(Geometry::Distance(a, c), 0);
}

}  // namespace
}  // namespace scenegen

/*
 * Checks how a camera converts between screen pixels, viewport fractions and world units, and
 * which pixel rectangle it covers. The fixture holds one screen and one runtime, and Make builds a
 * camera node bound to that screen. The camera follows the screen live, so some tests resize the
 * window after building the camera and expect its rectangle to change with it. Expected values are
 * worked out by hand from the window size, viewport and orthographic size.
 */
#include "engine/render/Camera.h"

#include <gtest/gtest.h>

#include "engine/core/Node.h"
#include "engine/core/Runtime.h"

using namespace engine;

namespace {

class CameraTest : public ::testing::Test {
protected:
    // 216 by 384 is exactly 9:16, so the usable area fills the window and no letterbox offset
    // enters the numbers.
    void SetUp() override { screen.SetWindowSize(216, 384); }

    Camera& Make(Vec2 at, float size, Rect viewport) {
        Node& n = runtime.CreateNode("Cam");
        n.SetLocalPosition({at.x, at.y, -10.f});
        auto& c = n.AddBehaviour<Camera>(screen);
        c.SetOrthographicSize(size);
        c.SetViewportRect(viewport);
        return c;
    }

    // Declared before the runtime so that it is destroyed after it: the cameras in the runtime
    // were built with this screen.
    Screen screen;
    Runtime runtime;
};

void ExpectNear(Vec2 a, Vec2 b) {
    EXPECT_NEAR(a.x, b.x, 1e-3f);
    EXPECT_NEAR(a.y, b.y, 1e-3f);
}

TEST_F(CameraTest, ScreenOriginIsBottomLeftAndViewportOffsetsApply) {
    // Upper half of the screen: 216×192 pixels, aspect 1.125.
    Camera& c = Make({100.f, 50.f}, 10.f, {0.f, 0.5f, 1.f, 0.5f});
    struct Case {
        Vec2 screen;
        Vec2 viewport;
        Vec2 world;
    };
    // The orthographic size is half the visible height, so 20 units span 192 pixels and 22.5 units
    // span 216. In the last row x is 54 / 216 = 0.25 and y is (0 - 192) / 192 = -1, which gives
    // world y 50 + (-1 - 0.5) * 20 = 20: points outside are extrapolated, not clamped.
    const Case cases[] = {
        {{0.f, 192.f}, {0.f, 0.f}, {100.f - 11.25f, 40.f}},
        {{108.f, 288.f}, {0.5f, 0.5f}, {100.f, 50.f}},
        {{216.f, 384.f}, {1.f, 1.f}, {111.25f, 60.f}},
        {{54.f, 0.f}, {0.25f, -1.f}, {100.f - 5.625f, 20.f}},  // below the viewport
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << k.screen.x << "," << k.screen.y);
        ExpectNear(c.ScreenToViewport({k.screen}).v, k.viewport);
        ExpectNear(c.ScreenToWorld({k.screen}).v, k.world);
        ExpectNear(c.WorldToScreen({k.world}).v, k.screen);
        ExpectNear(c.ViewportToScreen({k.viewport}).v, k.screen);
    }
    EXPECT_TRUE(c.ViewportContains({{108.f, 200.f}}));
    EXPECT_FALSE(c.ViewportContains({{108.f, 100.f}}));
}

TEST_F(CameraTest, RoundTripsFollowTheCameraNodeAndSize) {
    Camera& c = Make({0.f, 0.f}, 384.f, {0.1f, 0.05f, 0.8f, 0.4f});
    Node& rig = runtime.CreateNode("Rig");
    c.GetNode().SetParent(&rig);
    // Moved after parenting, so the camera has to take its world position through the rig.
    rig.SetLocalPosition({512.f, 1536.f, 0.f});
    c.SetOrthographicSize(128.f);  // zoomed in three times
    for (Vec2 p : {Vec2{30.f, 20.f}, Vec2{200.f, 160.f}, Vec2{-50.f, 500.f}}) {
        ExpectNear(c.WorldToScreen(c.ScreenToWorld({p})).v, p);
    }
    ExpectNear(c.ViewportToWorld({{0.5f, 0.5f}}).v, {512.f, 1536.f});
    EXPECT_NEAR(c.WorldBounds().height, 256.f, 1e-3f);
    EXPECT_NEAR(c.PixelsPerUnit(), c.PixelRect().height / 256.f, 1e-5f);
}

TEST_F(CameraTest, ViewportsScaleWithTheLetterboxedArea) {
    Camera& c = Make({0.f, 0.f}, 1.f, {0.f, 0.f, 1.f, 0.5f});
    screen.SetWindowSize(384, 384);  // square window: the area keeps 216×384 in the middle
    EXPECT_FLOAT_EQ(c.PixelRect().width, 216.f);
    EXPECT_FLOAT_EQ(c.PixelRect().height, 192.f);
    screen.SetWindowSize(432, 768);
    EXPECT_FLOAT_EQ(c.PixelRect().height, 384.f);
    ExpectNear(c.ScreenToViewport({{216.f, 192.f}}).v, {0.5f, 0.5f});
}

// A window wider than tall is all screen; its canvas keeps the reference height.
TEST_F(CameraTest, AWideWindowIsAllScreen) {
    Camera& c = Make({0.f, 0.f}, 1.f, {0.f, 0.f, 0.5f, 1.f});
    screen.SetWindowSize(1600, 900);
    EXPECT_TRUE(screen.IsWide());
    EXPECT_EQ(screen.Width(), 1600);
    EXPECT_EQ(screen.Height(), 900);
    EXPECT_FLOAT_EQ(screen.Scale(), 900.f / 1920.f);
    EXPECT_FLOAT_EQ(screen.CanvasSize().y, 1920.f);
    EXPECT_NEAR(screen.CanvasSize().x, 1600.f * 1920.f / 900.f, 0.01f);
    EXPECT_FLOAT_EQ(c.PixelRect().width, 800.f);
    ExpectNear(c.ScreenToViewport({{400.f, 450.f}}).v, {0.5f, 0.5f});
    screen.SetWindowSize(540, 960);  // back to portrait: the reference canvas again
    EXPECT_FALSE(screen.IsWide());
    EXPECT_FLOAT_EQ(screen.CanvasSize().x, 1080.f);
    EXPECT_FLOAT_EQ(screen.Scale(), 0.5f);
}

TEST_F(CameraTest, ZeroAreaViewportContainsNothingAndStaysFinite) {
    Camera& c = Make({0.f, 0.f}, 5.f, {0.2f, 0.2f, 0.f, 0.5f});
    EXPECT_FALSE(c.HasArea());
    // The point sits on the rectangle's left edge, 0.2 * 216 = 43.2, and within its height of 76.8
    // to 268.8, so only the zero width keeps it out.
    EXPECT_FALSE(c.ViewportContains({{43.2f, 100.f}}));
    ViewportPoint v = c.ScreenToViewport({{43.2f, 100.f}});
    EXPECT_FALSE(v.Inside());
    WorldPoint w = c.ScreenToWorld({{43.2f, 100.f}});
    EXPECT_TRUE(std::isfinite(w.v.x) && std::isfinite(w.v.y));
    c.SetViewportRect({0.f, 0.f, -1.f, 1.f});  // negative sizes clamp to empty
    EXPECT_FALSE(c.HasArea());
}

}  // namespace

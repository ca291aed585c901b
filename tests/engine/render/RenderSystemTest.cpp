/*
 * Runs the render system frame by frame and checks two things: whether a frame was drawn at all,
 * and which colours ended up on screen. RenderTest takes its runtime, window, cameras and sprites
 * from Scene, and Frame advances them by a sixtieth of a second. Redraw tests make a change
 * between frames and then ask LastFrameDrawn or FramesDrawn. Picture tests read pixels back after
 * a frame, or from a saved screenshot, and compare them within a tolerance.
 */
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>

#include "engine/render/RenderLayer.h"
#include "engine/render/Screenshot.h"
#include "tests/engine/render/RenderTestScene.h"
#include "tests/support/TempDir.h"

using namespace engine;
using render_test::Rgba;
using render_test::Scene;

namespace {

constexpr Color kRed{1.f, 0.f, 0.f, 1.f};
constexpr Color kBlue{0.f, 0.f, 1.f, 1.f};
constexpr Color kGreen{0.f, 1.f, 0.f, 1.f};

// A macro so that a failure's trace shows the text and line of the call; the helper alone would
// report its own lines. The do-while gives the trace a scope of its own and makes the call a
// single statement.
#define ExpectColor(...)              \
    do {                              \
        SCOPED_TRACE(#__VA_ARGS__);   \
        ExpectColorImpl(__VA_ARGS__); \
    } while (0)

void ExpectColorImpl(Rgba got, int r, int g, int b, int tolerance = 6) {
    EXPECT_NEAR(got.r, r, tolerance);
    EXPECT_NEAR(got.g, g, tolerance);
    EXPECT_NEAR(got.b, b, tolerance);
}

class RenderTest : public ::testing::Test, protected Scene {
protected:
    void Frame() { runtime.Step(1.f / 60.f); }
};

// Fills one rectangle and counts its draws. Setting wantRedraw makes the overlay ask for a new
// frame although nothing in the scene has changed.
class Overlay : public IOverlayDrawer {
public:
    Overlay(Color c, Rect r, int order) : color(c), rect(r), order_(order) {}
    void Draw(Renderer& r, const Screen&) override {
        ++draws;
        r.DrawFilledRect(rect, color);
    }
    int Order() const override { return order_; }
    bool NeedsRedraw() const override { return wantRedraw; }
    Color color;
    Rect rect;
    int draws = 0;
    bool wantRedraw = false;

private:
    int order_;
};

TEST_F(RenderTest, FrameInWhichNothingChangedIsNotRedrawn) {
    MakeCamera({0.f, 0.f}, 10.f, {0.f, 0.f, 1.f, 1.f});
    SpriteRenderer& s = Sprite(runtime.Root(), kRed, {0.f, 0.f}, {4.f, 4.f});
    Overlay overlay(kBlue, {0, 0, 10, 10}, 0);
    render->AddOverlay(overlay);
    Frame();
    EXPECT_TRUE(render->LastFrameDrawn());
    for (int i = 0; i < 3; ++i) {
        Frame();
        EXPECT_FALSE(render->LastFrameDrawn());
    }
    // Each of the four changes below, to alpha, position, window size and the overlay's request,
    // causes one drawn frame; the last frame, with the request withdrawn, adds none. Hence drawn +
    // 4 at the end.
    const auto drawn = render->FramesDrawn();
    s.SetAlpha(0.5f);
    Frame();
    EXPECT_TRUE(render->LastFrameDrawn());
    s.GetNode().SetLocalPosition({1.f, 0.f, 0.f});
    Frame();
    EXPECT_TRUE(render->LastFrameDrawn());
    screen.SetWindowSize(300, 384);
    Frame();
    EXPECT_TRUE(render->LastFrameDrawn());
    overlay.wantRedraw = true;
    Frame();
    EXPECT_TRUE(render->LastFrameDrawn());
    overlay.wantRedraw = false;
    Frame();
    EXPECT_FALSE(render->LastFrameDrawn());
    EXPECT_EQ(render->FramesDrawn(), drawn + 4);
    // The overlay is drawn once in every drawn frame, the first included, so its count equals the
    // total.
    EXPECT_EQ(overlay.draws, static_cast<int>(render->FramesDrawn()));
}

// Spins its node every frame, like a looping ornament.
class Spinner : public Behaviour {
public:
    void Update() override { GetNode().SetLocalRotation(angle += 3.f); }
    float angle = 0.f;
};

TEST_F(RenderTest, DecorativeOnlyChangesDrawAtTheDecorativeRateOtherChangesAtOnce) {
    MakeCamera({0.f, 0.f}, 10.f, {0.f, 0.f, 1.f, 1.f});
    SpriteRenderer& rays = Sprite(runtime.Root(), kRed, {0.f, 0.f}, {4.f, 4.f});
    SpriteRenderer& confetti = Sprite(runtime.Root(), kGreen, {2.f, 2.f}, {1.f, 1.f});
    SpriteRenderer& button = Sprite(runtime.Root(), kBlue, {-2.f, -2.f}, {1.f, 1.f});
    Node& raysNode = rays.GetNode();
    // Two kinds of decorative change run side by side, a tween that loops for ever and a
    // behaviour, and neither may force draws beyond the cap.
    runtime.Tweens()
        .To<float>([&] { return raysNode.LocalRotation(); },
                   [&](float a) { raysNode.SetLocalRotation(a); }, 360.f, 4.f)
        ->SetLoops(-1)
        .SetDecorative(true);
    confetti.GetNode().AddBehaviour<Spinner>().SetDecorative(true);
    render->SetDecorativeFrameRate(20);
    Frame();  // settles the first draw

    struct Case {
        const char* what;
        bool touchButton;  // an ordinary change every frame (a drag, a flight)
        int minDrawn, maxDrawn;
    };
    // 60 frames are one second, so a cap of 20 gives about 20 draws, with one either way for where
    // the second starts. Setting the button's position is an ordinary change and lifts the count
    // to all 60.
    for (const Case& c :
         {Case{"decorative only", false, 19, 21}, Case{"with input", true, 60, 60}}) {
        SCOPED_TRACE(c.what);
        const auto before = render->FramesDrawn();
        for (int i = 0; i < 60; ++i) {
            if (c.touchButton) {
                button.GetNode().SetLocalPosition({-2.f + 0.01f * i, -2.f, 0.f});
            }
            Frame();
            if (c.touchButton) {
                EXPECT_TRUE(render->LastFrameDrawn());
            }
        }
        const auto drawn = static_cast<int>(render->FramesDrawn() - before);
        EXPECT_GE(drawn, c.minDrawn);
        EXPECT_LE(drawn, c.maxDrawn);
    }

    // A single ordinary change between decorative frames is not held back.
    Frame();
    Frame();
    button.SetAlpha(0.5f);
    Frame();
    EXPECT_TRUE(render->LastFrameDrawn());

    // Without a cap every decorative change draws.
    render->SetDecorativeFrameRate(0);
    const auto before = render->FramesDrawn();
    for (int i = 0; i < 10; ++i) {
        Frame();
    }
    EXPECT_EQ(render->FramesDrawn(), before + 10);
}

TEST_F(RenderTest, UnwatchedRunsDrawOnlyTheFramesAScreenshotWasAskedOf) {
    MakeCamera({0.f, 0.f}, 10.f, {0.f, 0.f, 1.f, 1.f});
    SpriteRenderer& s = Sprite(runtime.Root(), kRed, {0.f, 0.f}, {4.f, 4.f});
    render->SetDrawOnlyForScreenshots(true);
    for (int i = 0; i < 5; ++i) {
        s.GetNode().SetLocalPosition({static_cast<float>(i), 0.f, 0.f});
        Frame();
    }
    EXPECT_EQ(render->FramesDrawn(), 0u);
    test_support::TempDir dir;
    render->RequestScreenshot(dir.Path() / "shot.png");
    // Two frames but one draw: the first uses up the request, and nothing is asked of the second.
    Frame();
    Frame();
    EXPECT_EQ(render->FramesDrawn(), 1u);
    EXPECT_TRUE(std::filesystem::exists(dir.Path() / "shot.png"));
}

// The level's two views: a camera per viewport, each seeing its own layer.
TEST_F(RenderTest, ScreenshotOfTwoViewsShowsEachLayerInItsViewport) {
    render->SetBackgroundColor(Color::Black());
    Node& bottom = runtime.CreateNode("Bottom");
    Sprite(bottom, kRed, {0.f, 0.f}, {100.f, 100.f});
    Sprite(bottom, kGreen, {0.f, 0.f}, {4.f, 4.f}, 1);  // a small square in the middle
    Node& top = runtime.CreateNode("Top");
    top.AddBehaviour<RenderLayer>(1);
    Sprite(top, kBlue, {0.f, 0.f}, {100.f, 100.f});
    // Both cameras look at the same place; only the layer mask tells them apart.
    Camera& topCam = MakeCamera({0.f, 0.f}, 10.f, {0.f, 0.5f, 1.f, 0.5f});
    topCam.SetCullingMask(RenderLayer::Bit(1));
    Camera& bottomCam = MakeCamera({0.f, 0.f}, 10.f, {0.f, 0.f, 1.f, 0.5f});
    bottomCam.SetCullingMask(RenderLayer::Bit(0));
    Overlay ui(Color{1.f, 1.f, 1.f, 1.f}, {0.f, 0.f, 20.f, 20.f}, 5);  // window top-left
    render->AddOverlay(ui);

    test_support::TempDir dir;
    // The test does not create the shots folder, so the load below also depends on the screenshot
    // making it.
    const auto path = dir.Path() / "shots" / "two_views.png";
    render->RequestScreenshot(path);
    Frame();
    SDL_Surface* raw = IMG_Load(path.c_str());
    ASSERT_NE(raw, nullptr) << IMG_GetError();
    // RGBA32 means bytes in the order r, g, b, a on either endianness, which lets the lambda below
    // read them by index. The conversion makes a new surface, so raw can be freed right after.
    UniqueSurface png(SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0));
    SDL_FreeSurface(raw);
    ASSERT_TRUE(png);
    EXPECT_EQ(png->w, kWidth);
    EXPECT_EQ(png->h, kHeight);
    auto at = [&](int x, int y) {  // window pixel
        const auto* p = static_cast<const std::uint8_t*>(png->pixels) + y * png->pitch + x * 4;
        return Rgba{p[0], p[1], p[2], p[3]};
    };
    // Image rows count from the top and viewports from the bottom, so the viewport at y 0.5 fills
    // the upper half here. A view shows 20 world units in 192 pixels, 9.6 per unit, so (30, 300)
    // lies about 8 units left of the centre, clear of the green square.
    ExpectColor(at(108, 96), 0, 0, 255);   // top view centre: blue, no green square
    ExpectColor(at(30, 300), 255, 0, 0);   // bottom view: red
    ExpectColor(at(108, 288), 0, 255, 0);  // bottom view centre: the green square
    ExpectColor(at(5, 5), 255, 255, 255);  // the overlay on top of everything
}

TEST_F(RenderTest, SortingOrderThenDepthThenHierarchyDecidesWhatIsOnTop) {
    MakeCamera({0.f, 0.f}, 10.f, {0.f, 0.f, 1.f, 1.f});
    Node& root = runtime.Root();
    Sprite(root, kRed, {-5.f, 0.f}, {4.f, 4.f}, 2);
    Sprite(root, kBlue, {-5.f, 0.f}, {4.f, 4.f}, 1);  // later but lower order: beneath
    SpriteRenderer& nearer = Sprite(root, kGreen, {5.f, 0.f}, {4.f, 4.f});
    // Depth decides here: the smaller z is nearer, so -1 beats the sprite added later at 0.
    nearer.GetNode().SetLocalPosition({5.f, 0.f, -1.f});
    Sprite(root, kRed, {5.f, 0.f}, {4.f, 4.f});  // same order, later, but farther in z
    Sprite(root, kBlue, {0.f, 5.f}, {4.f, 4.f});
    Sprite(root, kGreen, {0.f, 5.f}, {4.f, 4.f});  // same order and z: later on top
    Frame();
    // The camera's size of 10 is half the visible height, so 20 units fill the window. The lambda
    // puts the world origin at the window's centre, with y growing upwards.
    const float ppu = kHeight / 20.f;
    auto screenOf = [&](Vec2 w) {
        return Vec2{kWidth / 2.f + w.x * ppu, kHeight / 2.f + w.y * ppu};
    };
    ExpectColor(PixelAt(screenOf({-5.f, 0.f})), 255, 0, 0);
    ExpectColor(PixelAt(screenOf({5.f, 0.f})), 0, 255, 0);
    ExpectColor(PixelAt(screenOf({0.f, 5.f})), 0, 255, 0);
}

TEST_F(RenderTest, MaterialsTintAlphaAndFlip) {
    render->SetBackgroundColor(Color::Black());
    Camera& cam = MakeCamera({0.f, 0.f}, 10.f, {0.f, 0.f, 1.f, 1.f});
    cam.SetClearColor(Color::Black());
    Node& root = runtime.Root();
    Sprite(root, kRed, {-2.5f, 5.f}, {2.f, 2.f}).SetMaterial(SpriteMaterial::Hidden);
    SpriteRenderer& tinted = Sprite(root, Color::White(), {2.5f, 5.f}, {2.f, 2.f});
    tinted.SetMaterial(SpriteMaterial::Tinted);
    tinted.SetMaterialTint(kGreen);
    // Half of blue over black is 127.5, hence the expected 128 below, with a slightly wider
    // tolerance.
    Sprite(root, kBlue, {-2.5f, -5.f}, {2.f, 2.f}).SetAlpha(0.5f);
    // Left half red, right half blue; flipped it shows blue on the left.
    std::vector<std::uint8_t> px(16 * 16 * 4);
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
            std::uint8_t* p = &px[(y * 16 + x) * 4];
            p[0] = x < 8 ? 255 : 0;
            p[2] = x < 8 ? 0 : 255;
            p[3] = 255;
        }
    }
    Node& flipped = root.AddChild("Flipped");
    flipped.SetLocalPosition({2.5f, -5.f, 0.f});
    flipped.SetLocalScale({2.f, 2.f});
    auto& fs = flipped.AddBehaviour<SpriteRenderer>(*renderer->CreateTextureFromPixels(16, 16, px));
    // 16 pixels at 16 per unit make 1 unit, scaled to 2, so the sprite spans x 1.5 to 3.5 and the
    // samples at 2 and 3 fall one in each half.
    fs.SetPixelsPerUnit(16.f);
    fs.SetFlip(true, false);
    Frame();
    const float ppu = kHeight / 20.f;
    auto screenOf = [&](Vec2 w) {
        return Vec2{kWidth / 2.f + w.x * ppu, kHeight / 2.f + w.y * ppu};
    };
    ExpectColor(PixelAt(screenOf({-2.5f, 5.f})), 0, 0, 0);
    ExpectColor(PixelAt(screenOf({2.5f, 5.f})), 0, 255, 0);
    ExpectColor(PixelAt(screenOf({-2.5f, -5.f})), 0, 0, 128, 8);
    ExpectColor(PixelAt(screenOf({2.f, -5.f})), 0, 0, 255);
    ExpectColor(PixelAt(screenOf({3.f, -5.f})), 255, 0, 0);
    // A mirroring scale flips it back.
    flipped.SetLocalScale({-2.f, 2.f});
    Frame();
    ExpectColor(PixelAt(screenOf({2.f, -5.f})), 255, 0, 0);
}

TEST_F(RenderTest, TinyWindowsAndEmptyViewportsDrawWithoutFault) {
    MakeCamera({0.f, 0.f}, 10.f, {0.f, 0.f, 0.f, 0.f});
    MakeCamera({0.f, 0.f}, 10.f, {0.5f, 0.5f, 2.f, 2.f});  // runs off the screen
    Sprite(runtime.Root(), kRed, {0.f, 0.f}, {4.f, 4.f});
    // Goes from a single pixel through very thin windows to none at all. Each size differs from
    // the one before, which gives each frame a reason to be drawn.
    for (auto [w, h] : {std::pair{1, 1}, std::pair{2, 500}, std::pair{500, 2}, std::pair{0, 0}}) {
        screen.SetWindowSize(w, h);
        Frame();
        EXPECT_TRUE(render->LastFrameDrawn());
    }
}

}  // namespace

namespace {

TEST_F(RenderTest, APictureCoveringTheViewHidesWhatIsBeneathUnlessTranslucent) {
    Camera& cam = MakeCamera({0.f, 0.f}, 10.f, {0.f, 0.f, 1.f, 1.f});
    cam.SetClearColor(Color::Black());
    Node& root = runtime.Root();
    Sprite(root, kRed, {0.f, 0.f}, {4.f, 4.f}, 0);
    // 40 units is twice the visible height, so the cover fills the view. While it is opaque,
    // leaving out the red beneath would change no pixel; once it is translucent, the red has to
    // show.
    SpriteRenderer& cover = Sprite(root, kBlue, {0.f, 0.f}, {40.f, 40.f}, 1);
    Sprite(root, kGreen, {0.f, 5.f}, {2.f, 2.f}, 2);
    Frame();
    const float ppu = kHeight / 20.f;
    auto screenOf = [&](Vec2 w) {
        return Vec2{kWidth / 2.f + w.x * ppu, kHeight / 2.f + w.y * ppu};
    };
    ExpectColor(PixelAt(screenOf({0.f, 0.f})), 0, 0, 255);
    ExpectColor(PixelAt(screenOf({0.f, 5.f})), 0, 255, 0);
    cover.SetAlpha(0.5f);
    Frame();
    // Half blue over red gives 0.5 * 255 in both channels, about 128 each; at (0, -5) there is no
    // red, so only blue over black remains.
    ExpectColor(PixelAt(screenOf({0.f, 0.f})), 128, 0, 128, 8);
    ExpectColor(PixelAt(screenOf({0.f, -5.f})), 0, 0, 128, 8);  // over the camera's clear
}

}  // namespace

namespace {

TEST_F(RenderTest, ATurnedSpriteTurnsAnticlockwiseInTheWorld) {
    Camera& cam = MakeCamera({0.f, 0.f}, 10.f, {0.f, 0.f, 1.f, 1.f});
    cam.SetClearColor(Color::Black());
    // Left half red, right half blue.
    std::vector<std::uint8_t> px(16 * 16 * 4);
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
            std::uint8_t* p = &px[(y * 16 + x) * 4];
            p[0] = x < 8 ? 255 : 0;
            p[2] = x < 8 ? 0 : 255;
            p[3] = 255;
        }
    }
    Node& n = runtime.CreateNode("Turned");
    n.SetLocalScale({6.f, 6.f});
    n.SetLocalRotation(90.f);
    auto& s = n.AddBehaviour<SpriteRenderer>(*renderer->CreateTextureFromPixels(16, 16, px));
    // One unit scaled by 6 spans -3 to 3, so the samples at 1.5 and -1.5 sit in the middle of the
    // two halves, and 3.5 is past the edge and shows the clear colour.
    s.SetPixelsPerUnit(16.f);
    Frame();
    const float ppu = kHeight / 20.f;
    auto screenOf = [&](Vec2 w) {
        return Vec2{kWidth / 2.f + w.x * ppu, kHeight / 2.f + w.y * ppu};
    };
    // A quarter turn anticlockwise takes the right (blue) half to the top.
    ExpectColor(PixelAt(screenOf({0.f, 1.5f})), 0, 0, 255);
    ExpectColor(PixelAt(screenOf({0.f, -1.5f})), 255, 0, 0);
    ExpectColor(PixelAt(screenOf({0.f, 3.5f})), 0, 0, 0);
}

}  // namespace

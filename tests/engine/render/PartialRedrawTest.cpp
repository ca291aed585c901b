// A frame that redraws only where it differs from the one before must end with the very
// pixels a whole redraw gives: every case below changes a scene, lets the render system
// redraw what it thinks changed over the previous frame, then compares that with the same
// frame drawn whole.
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "engine/render/DrawList.h"
#include "engine/render/RenderLayer.h"
#include "engine/render/Screenshot.h"
#include "tests/engine/render/RenderTestScene.h"
#include "tests/support/TempDir.h"

using namespace engine;
using render_test::Scene;

namespace {

constexpr Color kRed{1.f, 0.f, 0.f, 1.f};
constexpr Color kBlue{0.f, 0.f, 1.f, 1.f};
constexpr Color kGreen{0.f, 1.f, 0.f, 1.f};
constexpr Color kGlass{1.f, 1.f, 1.f, 0.5f};

std::vector<std::uint8_t> Pixels(Renderer& r) {
    auto s = r.ReadPixels();
    EXPECT_TRUE(s.has_value());
    if (!s) {
        return {};
    }
    const auto* p = static_cast<const std::uint8_t*>((*s)->pixels);
    std::vector<std::uint8_t> out;
    for (int y = 0; y < (*s)->h; ++y) {
        out.insert(out.end(), p + y * (*s)->pitch, p + y * (*s)->pitch + (*s)->w * 4);
    }
    return out;
}

int PixelsDiffering(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b) {
    if (a.size() != b.size()) {
        return -1;
    }
    int n = 0;
    for (std::size_t i = 0; i < a.size(); i += 4) {
        n += std::memcmp(&a[i], &b[i], 4) != 0;
    }
    return n;
}

long long Area(const std::vector<PixelRect>& rects) {
    long long a = 0;
    for (const PixelRect& r : rects) {
        a += r.Area();
    }
    return a;
}

class PartialRedrawTest : public ::testing::Test, protected Scene {
protected:
    void Frame() { runtime.Step(1.f / 60.f); }

    // A picture with detail in every pixel, so a sampling shift shows.
    TexturePtr Stripes(int w, int h) {
        std::vector<std::uint8_t> px(static_cast<std::size_t>(w) * h * 4);
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                std::uint8_t* p = &px[(static_cast<std::size_t>(y) * w + x) * 4];
                p[0] = static_cast<std::uint8_t>((x * 37) & 255);
                p[1] = static_cast<std::uint8_t>((y * 53) & 255);
                p[2] = static_cast<std::uint8_t>(((x ^ y) * 29) & 255);
                p[3] = 255;
            }
        }
        auto t = renderer->CreateTextureFromPixels(w, h, px);
        EXPECT_TRUE(t.has_value());
        return t ? *t : nullptr;
    }

    // The frame as drawn after `change`, against the same frame drawn whole; also returns
    // the share of the screen the partial frame redrew.
    void ExpectSameAsWhole(const std::function<void()>& change, double maxShare) {
        change();
        Frame();
        ASSERT_TRUE(render->LastFrameDrawn());
        const double share = static_cast<double>(Area(render->LastRedrawn())) /
                             (static_cast<double>(kWidth) * kHeight);
        EXPECT_LE(share, maxShare) << "redrew more than the change";
        EXPECT_GT(share, 0.0) << "redrew nothing";
        const auto partial = Pixels(*renderer);
        render->MarkDirty();
        Frame();
        EXPECT_EQ(PixelsDiffering(partial, Pixels(*renderer)), 0);
    }
};

// Small sprites over the camera's background and under a glass pane; each case changes one
// thing, and only a small part of the screen may be redrawn for it. Drawn straight into the
// output, or into the frame texture a GPU keeps its frame in.
void EachKindOfChangeRedrawsItsOldAndNewPlaceOnly(bool frameTexture) {
    struct Case {
        const char* what;
        std::function<void(SpriteRenderer& mover, SpriteRenderer& under, Node& holder)> change;
    };
    const Case cases[] = {
        {"moved",
         [](SpriteRenderer& m, auto&, auto&) {
             m.GetNode().SetLocalPosition({3.f, 5.f, 0.f});
         }},
        {"hidden", [](SpriteRenderer& m, auto&, auto&) { m.GetNode().SetActive(false); }},
        {"recoloured", [](SpriteRenderer& m, auto&, auto&) { m.SetColor(kGreen); }},
        {"reparented (moved with its new parent)",
         [](SpriteRenderer& m, auto&, Node& holder) { m.GetNode().SetParent(&holder); }},
        {"brought in front of its neighbour",
         [](SpriteRenderer& m, auto&, auto&) { m.SetSortingOrder(5); }},
        {"changed under the glass pane",
         [](auto&, SpriteRenderer& under, auto&) { under.SetColor(kBlue); }},
        {"destroyed", [](SpriteRenderer& m, auto&, auto&) { m.GetNode().Destroy(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Scene scene;
        if (frameTexture) {
            ASSERT_TRUE(scene.renderer->UseFrameTexture());
            ASSERT_TRUE(scene.renderer->RetainsFrame());
        }
        scene.MakeCamera({0.f, 0.f}, 10.f, {0.f, 0.f, 1.f, 1.f})
            .SetClearColor({0.2f, 0.3f, 0.4f, 1.f});
        Node& root = scene.runtime.Root();
        SpriteRenderer& mover = scene.Sprite(root, kRed, {-3.f, -5.f}, {2.f, 2.f}, 1);
        scene.Sprite(root, kGreen, {-2.f, -4.5f}, {2.f, 2.f}, 2);  // overlaps the mover
        SpriteRenderer& under = scene.Sprite(root, kGreen, {3.f, -5.f}, {1.5f, 1.5f}, 1);
        scene.Sprite(root, kGlass, {3.f, -5.f}, {2.5f, 2.5f}, 3);
        Node& holder = root.AddChild("Holder");
        holder.SetLocalPosition({4.f, 6.f, 0.f});
        scene.runtime.Step(1.f / 60.f);
        scene.runtime.Step(1.f / 60.f);
        c.change(mover, under, holder);
        scene.runtime.Step(1.f / 60.f);
        ASSERT_TRUE(scene.render->LastFrameDrawn());
        const double share = static_cast<double>(Area(scene.render->LastRedrawn())) /
                             (static_cast<double>(Scene::kWidth) * Scene::kHeight);
        EXPECT_GT(share, 0.0);
        EXPECT_LT(share, 0.35);
        const auto partial = Pixels(*scene.renderer);
        scene.render->MarkDirty();
        scene.runtime.Step(1.f / 60.f);
        EXPECT_EQ(PixelsDiffering(partial, Pixels(*scene.renderer)), 0);
    }
}

TEST_F(PartialRedrawTest, EachKindOfChangeRedrawsItsOldAndNewPlaceOnly) {
    EachKindOfChangeRedrawsItsOldAndNewPlaceOnly(false);
}

TEST_F(PartialRedrawTest, InAFrameTextureEachChangeRedrawsItsOldAndNewPlaceOnly) {
    EachKindOfChangeRedrawsItsOldAndNewPlaceOnly(true);
}

// A change over a scaled picture: SDL samples a scaled picture cut by a small rectangle
// differently from a whole one, so the redraw must take all of it, and nothing beyond.
TEST_F(PartialRedrawTest, AChangeOverAScaledPictureRedrawsThePictureWhole) {
    MakeCamera({0.f, 0.f}, 12.f, {0.f, 0.f, 1.f, 1.f});
    Node& root = runtime.Root();
    Node& picNode = root.AddChild("Picture");
    auto& pic = picNode.AddBehaviour<SpriteRenderer>(Stripes(61, 43));
    pic.SetPixelsPerUnit(7.3f);  // scaled up by a ratio that is not a whole number
    picNode.SetLocalPosition({0.f, 4.f, 0.f});
    SpriteRenderer& marker = Sprite(root, kRed, {-1.f, 4.f}, {0.8f, 0.8f}, 1);
    Sprite(root, kBlue, {0.f, -8.f}, {3.f, 3.f}, 1);  // far from the picture
    Frame();
    Frame();
    ExpectSameAsWhole([&] { marker.GetNode().SetLocalPosition({1.3f, 3.1f, 0.f}); }, 0.5);
}

// Nothing that draws differently: the frame is built but not presented, and a screenshot
// then still shows the frame on screen.
TEST_F(PartialRedrawTest, AFrameThatDrawsTheSameIsNotPresented) {
    MakeCamera({0.f, 0.f}, 10.f, {0.f, 0.f, 1.f, 1.f});
    SpriteRenderer& s = Sprite(runtime.Root(), kRed, {0.f, 0.f}, {4.f, 4.f});
    Frame();
    const auto presented = render->FramesPresented();
    s.GetNode().SetLocalPosition({1.f, 0.f, 0.f});
    s.GetNode().SetLocalPosition({0.f, 0.f, 0.f});  // and back
    Frame();
    EXPECT_TRUE(render->LastFrameDrawn());
    EXPECT_EQ(render->FramesPresented(), presented);
    EXPECT_NEAR(PixelAt({108.f, 192.f}).r, 255, 2);
}

// An ornament held back by the decorative rate, then a screenshot in the same frame: the
// picture shows the ornament where it is now, as a whole frame would.
TEST_F(PartialRedrawTest, AScreenshotBetweenDecorativeFramesShowsTheCurrentFrame) {
    MakeCamera({0.f, 0.f}, 10.f, {0.f, 0.f, 1.f, 1.f});
    SpriteRenderer& orb = Sprite(runtime.Root(), kGreen, {-4.f, 0.f}, {2.f, 2.f});
    Node& orbNode = orb.GetNode();
    auto tween = runtime.Tweens().To<float>([&] { return orbNode.LocalPosition().x; },
                                            [&](float x) {
                                                orbNode.SetLocalPosition({x, 0.f, 0.f});
                                            },
                                            4.f, 1.f);
    tween->SetDecorative(true);
    render->SetDecorativeFrameRate(5);
    Frame();
    Frame();  // moved, but held back
    EXPECT_FALSE(render->LastFrameDrawn());
    test_support::TempDir dir;
    const auto shot = dir.Path() / "now.png";
    render->RequestScreenshot(shot);
    Frame();
    tween->Kill(false);  // the scene stays as it was shot
    UniqueSurface saved(IMG_Load(shot.c_str()));
    ASSERT_TRUE(saved);
    UniqueSurface rgba(SDL_ConvertSurfaceFormat(saved.get(), SDL_PIXELFORMAT_RGBA32, 0));
    ASSERT_TRUE(rgba);
    const auto* p = static_cast<const std::uint8_t*>(rgba->pixels);
    std::vector<std::uint8_t> picture;
    for (int y = 0; y < rgba->h; ++y) {
        picture.insert(picture.end(), p + y * rgba->pitch, p + y * rgba->pitch + rgba->w * 4);
    }
    render->MarkDirty();
    Frame();
    EXPECT_EQ(PixelsDiffering(picture, Pixels(*renderer)), 0);
    EXPECT_GT(orbNode.LocalPosition().x, -4.f);  // it did move before the shot
}

// Draws a square by hand into the frame's pixels, at a place the test moves.
class HandDrawn : public IOverlayDrawer {
public:
    void Draw(Renderer& r, const Screen&) override {
        const int x0 = x;
        r.DrawOnCpu({static_cast<float>(x0), 40.f, 20.f, 20.f}, static_cast<std::uint64_t>(x0),
                    [x0](SDL_Surface& target, SDL_Rect clip) {
                        for (int y = std::max(40, clip.y); y < std::min(60, clip.y + clip.h); ++y) {
                            auto* row = reinterpret_cast<std::uint32_t*>(
                                static_cast<std::uint8_t*>(target.pixels) + y * target.pitch);
                            for (int x = std::max(x0, clip.x);
                                 x < std::min(x0 + 20, clip.x + clip.w); ++x) {
                                row[x] = 0xffffff00u;
                            }
                        }
                    });
    }
    int x = 20;
};

// Pixels drawn by hand are recorded like the rest: moved, the old square goes.
TEST_F(PartialRedrawTest, AHandDrawnPartIsRedrawnWhereItWasAndWhereItIs) {
    MakeCamera({0.f, 0.f}, 10.f, {0.f, 0.f, 1.f, 1.f}).SetClearColor(kBlue);
    HandDrawn square;
    render->AddOverlay(square);
    Frame();
    Frame();
    ExpectSameAsWhole(
        [&] {
            square.x = 90;
            runtime.MarkChanged();
        },
        0.2);
    EXPECT_EQ(PixelAt({30.f, static_cast<float>(kHeight - 50)}).b, 255);  // the old place is blue
    render->RemoveOverlay(square);
}

// A redrawn part starts with an opaque fill; the translucent triangles drawn over it must
// still blend, as they do in a whole frame.
TEST_F(PartialRedrawTest, UntexturedTrianglesBlendWhicheverFillCameBefore) {
    renderer->DrawFilledRect({0.f, 0.f, 40.f, 40.f}, kBlue, BlendMode::None);
    const Color half{1.f, 1.f, 1.f, 0.5f};
    const Vertex tri[] = {{{0.f, 0.f}, half, {}}, {{40.f, 0.f}, half, {}}, {{0.f, 40.f}, half, {}}};
    renderer->DrawGeometry(nullptr, tri);
    const auto px = Pixels(*renderer);
    const std::uint8_t* p = &px[(5 * kWidth + 5) * 4];
    EXPECT_NEAR(p[0], 128, 3);  // white over blue, half and half
    EXPECT_NEAR(p[2], 255, 3);
}

}  // namespace

namespace {

// The device dropped its render targets (a GPU reset): the frame texture's pixels are gone,
// so the next frame is drawn whole although nothing in the scene changed.
TEST_F(PartialRedrawTest, LostRenderTargetsRedrawTheWholeFrame) {
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0) << SDL_GetError();
    ASSERT_TRUE(renderer->UseFrameTexture());
    MakeCamera({0.f, 0.f}, 10.f, {0.f, 0.f, 1.f, 1.f}).SetClearColor(kBlue);
    Sprite(runtime.Root(), kRed, {0.f, 0.f}, {4.f, 4.f});
    Frame();
    Frame();
    EXPECT_FALSE(render->LastFrameDrawn());
    for (Uint32 type : {Uint32{SDL_RENDER_TARGETS_RESET}, Uint32{SDL_RENDER_DEVICE_RESET}}) {
        SCOPED_TRACE(type);
        SDL_Event lost{};
        lost.type = type;
        SDL_PushEvent(&lost);
        Frame();
        ASSERT_TRUE(render->LastFrameDrawn());
        EXPECT_EQ(Area(render->LastRedrawn()), static_cast<long long>(kWidth) * kHeight);
        EXPECT_NEAR(PixelAt({108.f, 192.f}).r, 255, 2);
        EXPECT_NEAR(PixelAt({5.f, 5.f}).b, 255, 2);
        Frame();
        EXPECT_FALSE(render->LastFrameDrawn());
    }
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    SDL_QuitSubSystem(SDL_INIT_EVENTS);
}

}  // namespace

// Small turned pictures (blended by hand into the frame) moving and turning, some across the
// frame's edges: no frame leaves a piece of one behind or cuts one short.
TEST_F(PartialRedrawTest, TurnedPicturesOnTheMoveLeaveNothingBehind) {
    MakeCamera({0.f, 0.f}, 10.f, {0.f, 0.f, 1.f, 1.f}).SetClearColor({0.2f, 0.3f, 0.4f, 1.f});
    Node& root = runtime.Root();
    std::vector<SpriteRenderer*> pieces;
    for (int i = 0; i < 6; ++i) {
        pieces.push_back(&Sprite(root, i % 2 ? kRed : kGlass,
                                 {-5.5f + 2.2f * static_cast<float>(i), 9.6f - 3.7f * i},
                                 {1.2f, 0.7f}, i));
    }
    Frame();
    Frame();
    for (int step = 1; step <= 10; ++step) {
        SCOPED_TRACE(step);
        ExpectSameAsWhole(
            [&] {
                for (std::size_t i = 0; i < pieces.size(); ++i) {
                    Node& n = pieces[i]->GetNode();
                    const Vec3 at = n.LocalPosition();
                    n.SetLocalPosition({at.x + 0.13f, at.y - 0.31f, 0.f});
                    n.SetLocalRotation(static_cast<float>(step) * 17.3f +
                                       static_cast<float>(i) * 40.f);
                }
            },
            0.6);
    }
}

// A change over most of the frame but not all of it (turning rays above a menu's buttons)
// redraws that part only; the rest of the frame keeps its pixels.
TEST_F(PartialRedrawTest, AChangeOverMostOfTheFrameLeavesTheRestAlone) {
    MakeCamera({0.f, 0.f}, 10.f, {0.f, 0.f, 1.f, 1.f}).SetClearColor(kBlue);
    SpriteRenderer& big = Sprite(runtime.Root(), kRed, {0.f, 2.f}, {11.2f, 16.f});
    Sprite(runtime.Root(), kGreen, {0.f, -8.5f}, {2.f, 2.f});
    Frame();
    Frame();
    ExpectSameAsWhole([&] { big.SetColor(kGlass); }, 0.85);
    EXPECT_GT(static_cast<double>(Area(render->LastRedrawn())), 0.0);
}

// The low-level drawing calls the UI builds on, checked on the pixels.

#include "engine/render/Renderer.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <algorithm>
#include <array>

using namespace engine;

namespace {

class RendererTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto r = Renderer::CreateHeadless(64, 64);
        ASSERT_TRUE(r) << r.error().message;
        renderer = std::move(*r);
        renderer->Clear(Color::Black());
    }

    std::array<int, 4> At(int x, int y) {
        auto s = renderer->ReadPixels();
        EXPECT_TRUE(s);
        const auto* p = static_cast<const std::uint8_t*>((*s)->pixels) + y * (*s)->pitch + x * 4;
        return {p[0], p[1], p[2], p[3]};
    }

    std::unique_ptr<Renderer> renderer;
};

TEST_F(RendererTest, NineSliceKeepsCornersAndStretchesTheMiddle) {
    // 3×3 texture: red corners, green edges, blue centre; borders of one pixel.
    std::vector<std::uint8_t> px(3 * 3 * 4, 255);
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 3; ++x) {
            const bool edgeX = x != 1, edgeY = y != 1;
            std::uint8_t* p = &px[(y * 3 + x) * 4];
            p[0] = edgeX && edgeY ? 255 : 0;
            p[1] = edgeX != edgeY ? 255 : 0;
            p[2] = !edgeX && !edgeY ? 255 : 0;
        }
    }
    auto tex = renderer->CreateTextureFromPixels(3, 3, px, 0, ScaleMode::Nearest);
    ASSERT_TRUE(tex);
    renderer->DrawTextureNineSlice(**tex, {1, 1, 1, 1}, {0, 0, 60, 40}, Color::White(), 4.f);
    EXPECT_EQ(At(1, 1), (std::array<int, 4>{255, 0, 0, 255}));  // corner, 4 px wide
    EXPECT_EQ(At(3, 38), (std::array<int, 4>{255, 0, 0, 255}));
    EXPECT_EQ(At(30, 1), (std::array<int, 4>{0, 255, 0, 255}));   // top edge
    EXPECT_EQ(At(30, 20), (std::array<int, 4>{0, 0, 255, 255}));  // centre
    EXPECT_EQ(At(61, 20), (std::array<int, 4>{0, 0, 0, 255}));    // outside
}

TEST_F(RendererTest, GeometryClipAndFilledRects) {
    const Vertex quad[4] = {{{0, 0}, Color{1, 0, 0, 1}, {}},
                            {{32, 0}, Color{1, 0, 0, 1}, {}},
                            {{32, 32}, Color{1, 0, 0, 1}, {}},
                            {{0, 32}, Color{1, 0, 0, 1}, {}}};
    const int indices[6] = {0, 1, 2, 0, 2, 3};
    renderer->DrawGeometry(nullptr, quad, indices);
    EXPECT_EQ(At(16, 16)[0], 255);
    EXPECT_EQ(At(40, 16)[0], 0);

    renderer->SetClipRect(Rect{40, 40, 10, 10});
    renderer->DrawFilledRect({0, 0, 64, 64}, Color{0, 1, 0, 1});
    renderer->SetClipRect(std::nullopt);
    EXPECT_EQ(At(45, 45)[1], 255);
    EXPECT_EQ(At(30, 45)[1], 0);
    renderer->DrawFilledRect({0, 48, 64, 16}, Color{1, 1, 1, 0.5f});
    EXPECT_NEAR(At(5, 56)[0], 128, 2);
}

}  // namespace

namespace {

TEST(RendererBleed, ScaledCutOutsHaveNoDarkFringe) {
    // White opaque pixel beside a transparent black one, stretched with linear
    // filtering over white: every drawn pixel stays white.
    auto r = Renderer::CreateHeadless(32, 8);
    ASSERT_TRUE(r) << r.error().message;
    auto& renderer = **r;
    renderer.Clear(Color::White());
    std::vector<std::uint8_t> px = {255, 255, 255, 255, 0, 0, 0, 0};
    auto tex = renderer.CreateTextureFromPixels(2, 1, px, 0, ScaleMode::Linear);
    ASSERT_TRUE(tex);
    renderer.DrawTexture(**tex, Rect{0, 0, 32, 8}, Color::White());
    auto s = renderer.ReadPixels();
    ASSERT_TRUE(s);
    int darkest = 255;
    for (int x = 0; x < 32; ++x) {
        const auto* p = static_cast<const std::uint8_t*>((*s)->pixels) + 4 * (*s)->pitch + x * 4;
        darkest = std::min({darkest, int(p[0]), int(p[1]), int(p[2])});
    }
    EXPECT_GE(darkest, 250);
}

}  // namespace

namespace {

// A large turned picture on the software renderer goes through clipped triangles: it must
// land where the turn puts it, tinted once, and only where it can show.
TEST(RendererTurned, LargeTurnedPictureLandsWhereTheTurnPutsItTintedOnce) {
    auto r = Renderer::CreateHeadless(700, 700);
    ASSERT_TRUE(r) << r.error().message;
    auto& renderer = **r;
    ASSERT_TRUE(renderer.Software());
    // Left half red, right half blue.
    std::vector<std::uint8_t> px(4 * 4 * 4, 255);
    for (int i = 0; i < 16; ++i) {
        const bool left = i % 4 < 2;
        px[i * 4 + 0] = left ? 255 : 0;
        px[i * 4 + 2] = left ? 0 : 255;
        px[i * 4 + 1] = 0;
    }
    auto tex = renderer.CreateTextureFromPixels(4, 4, px, 0, ScaleMode::Nearest);
    ASSERT_TRUE(tex);
    std::vector<std::uint8_t> white(4 * 4 * 4, 255);
    auto whiteTex = renderer.CreateTextureFromPixels(4, 4, white, 0, ScaleMode::Nearest);
    ASSERT_TRUE(whiteTex);

    renderer.Clear(Color::Black());
    // A quarter turn clockwise on screen: the left half ends up on top.
    renderer.DrawTexture(**tex, Rect{0, 0, 4, 4}, Rect{50, 50, 600, 600}, Color::White(), 90.f);
    // Half transparent white, turned, partly past the right and bottom edges.
    renderer.DrawTexture(**whiteTex, Rect{0, 0, 4, 4}, Rect{520, 520, 600, 600},
                         Color{1, 1, 1, 0.5f}, 45.f);
    auto s = renderer.ReadPixels();
    ASSERT_TRUE(s);
    auto at = [&](int x, int y) {
        const auto* p = static_cast<const std::uint8_t*>((*s)->pixels) + y * (*s)->pitch + x * 4;
        return std::array<int, 3>{p[0], p[1], p[2]};
    };
    EXPECT_EQ(at(200, 200), (std::array<int, 3>{255, 0, 0}));
    EXPECT_EQ(at(500, 150), (std::array<int, 3>{255, 0, 0}));
    EXPECT_EQ(at(200, 500), (std::array<int, 3>{0, 0, 255}));
    EXPECT_EQ(at(20, 20), (std::array<int, 3>{0, 0, 0}));  // outside the picture
    // Half white over black once, not a quarter.
    EXPECT_NEAR(at(690, 690)[1], 128, 3);
    EXPECT_EQ(at(690, 40)[1], 0);  // the turned square's corner does not reach up there
}

TEST(RendererTurned, PolygonsAreCutToTheRectangleWithTheirTextureCoordinates) {
    using V = Renderer::ClipVertex;
    const Rect box{0, 0, 20, 20};
    struct Case {
        const char* name;
        std::vector<V> poly;
        std::size_t corners;  // after the cut
        float area;
    };
    const std::vector<Case> cases = {
        {"inside", {{{2, 2}, {0, 0}}, {{8, 2}, {1, 0}}, {{8, 8}, {1, 1}}, {{2, 8}, {0, 1}}}, 4, 36},
        {"over a corner",
         {{{-10, -10}, {0, 0}}, {{10, -10}, {1, 0}}, {{10, 10}, {1, 1}}, {{-10, 10}, {0, 1}}},
         4,
         100},
        {"outside",
         {{{30, 30}, {0, 0}}, {{40, 30}, {1, 0}}, {{40, 40}, {1, 1}}, {{30, 40}, {0, 1}}},
         0,
         0},
    };
    for (const auto& c : cases) {
        std::vector<V> poly = c.poly, scratch;
        Renderer::ClipPolygon(poly, scratch, box);
        EXPECT_EQ(poly.size(), c.corners) << c.name;
        float area = 0;
        for (std::size_t i = 0; i < poly.size(); ++i) {
            const Vec2 a = poly[i].position, b = poly[(i + 1) % poly.size()].position;
            area += a.x * b.y - b.x * a.y;
            EXPECT_TRUE(a.x >= 0 && a.x <= 20 && a.y >= 0 && a.y <= 20) << c.name;
            // The mapping stays the picture's: u, v follow x, y.
            const V& first = c.poly[0];
            const V& third = c.poly[2];
            const float u = first.uv.x + (a.x - first.position.x) /
                                             (third.position.x - first.position.x) *
                                             (third.uv.x - first.uv.x);
            EXPECT_NEAR(poly[i].uv.x, u, 1e-4f) << c.name;
        }
        EXPECT_NEAR(std::abs(area) / 2, c.area, 1e-3f) << c.name;
    }
}

TEST_F(RendererTest, ATextureMadeAheadIsFilledOnlyWhenItsSizeIsThePictures) {
    UniqueSurface picture(SDL_CreateRGBSurfaceWithFormat(0, 6, 4, 32, SDL_PIXELFORMAT_ARGB8888));
    SDL_FillRect(picture.get(), nullptr, 0xff20c040u);
    // Made ahead from a header that lied about the size: filling it as it is would read
    // past the picture's rows, so the picture gets a texture of its own size instead.
    for (const auto& [w, h] : {std::pair{6, 4}, std::pair{12, 9}, std::pair{3, 2}}) {
        auto texture = renderer->FillArgbTexture(renderer->CreateArgbTexture(w, h), *picture, true);
        ASSERT_TRUE(texture) << w << "x" << h;
        EXPECT_EQ((*texture)->Width(), 6);
        EXPECT_EQ((*texture)->Height(), 4);
        EXPECT_TRUE((*texture)->Opaque());
    }
    auto none = renderer->FillArgbTexture(nullptr, *picture, true);
    ASSERT_TRUE(none);
    EXPECT_EQ((*none)->Width(), 6);
}

long PeakKiB() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

TEST_F(RendererTest, AScaledPictureReachingPastTheFrameDrawsOnlyWhatShows) {
    // 64×64 in quarters: red top left, green top right, blue bottom left, white bottom right.
    std::vector<std::uint8_t> px(64 * 64 * 4, 255);
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 64; ++x) {
            std::uint8_t* p = &px[(y * 64 + x) * 4];
            if (x < 32 && y < 32) {
                p[1] = p[2] = 0;
            } else if (y < 32) {
                p[0] = p[2] = 0;
            } else if (x < 32) {
                p[0] = p[1] = 0;
            }
        }
    }
    auto t = renderer->CreateTextureFromPixels(64, 64, px);
    ASSERT_TRUE(t);
    using Px = std::array<int, 4>;
    const Px red{255, 0, 0, 255}, green{0, 255, 0, 255}, blue{0, 0, 255, 255},
        white{255, 255, 255, 255}, black{0, 0, 0, 255};
    struct Case {
        const char* name;
        float scale;             // frame pixels per texel
        float centreX, centreY;  // where the picture's centre lands
        std::array<std::pair<std::array<int, 2>, Px>, 4> probes;
    };
    // Drawn whole, the first would need a 40000-pixel square of scratch memory (6 GB); it
    // shows the inside of the red quarter.
    const Case cases[] = {
        {"zoomed far in",
         625.f,
         10000.f,
         10000.f,
         {{{{1, 1}, red}, {{62, 1}, red}, {{1, 62}, red}, {{62, 62}, red}}}},
        {"zoomed in",
         20.f,
         20.f,
         40.f,
         {{{{4, 24}, red}, {{36, 24}, green}, {{4, 56}, blue}, {{36, 56}, white}}}},
        {"over the left edge",
         1.5f,
         10.f,
         32.f,
         {{{{2, 20}, red}, {{40, 20}, green}, {{2, 45}, blue}, {{60, 32}, black}}}},
        {"wholly inside",
         0.5f,
         32.f,
         32.f,
         {{{{20, 20}, red}, {{44, 20}, green}, {{20, 44}, blue}, {{44, 44}, white}}}},
        {"wholly outside",
         2.f,
         -80.f,
         32.f,
         {{{{2, 2}, black}, {{60, 2}, black}, {{2, 60}, black}, {{60, 60}, black}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        renderer->Clear(Color::Black());
        const float size = 64.f * c.scale;
        const long peakBefore = PeakKiB();
        renderer->DrawTexture(**t,
                              Rect{c.centreX - size / 2.f, c.centreY - size / 2.f, size, size});
        renderer->Present();  // the software renderer draws its queue here
        EXPECT_LT(PeakKiB() - peakBefore, 64 * 1024);
        for (const auto& [at, colour] : c.probes) {
            EXPECT_EQ(At(at[0], at[1]), colour) << at[0] << "," << at[1];
        }
    }
}

}  // namespace

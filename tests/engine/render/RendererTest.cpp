// The low-level drawing calls the UI builds on, checked on the pixels.

#include "engine/render/Renderer.h"

#include <gtest/gtest.h>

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

// A picture copied (not blended) with the same tint frame after frame, as opaque pictures
// are, is drawn from a copy with the tint in its pixels: the frame must look as SDL's tinted
// copy made it, a tint that keeps changing must not fill the cache, and copies nobody draws
// any more are let go.
#include "engine/render/TintedCopies.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "engine/render/DrawList.h"
#include "engine/render/Renderer.h"

using namespace engine;

namespace {

constexpr int kSize = 48;

class TintedCopiesTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto r = Renderer::CreateHeadless(kSize, kSize);
        ASSERT_TRUE(r) << r.error().message;
        renderer = std::move(*r);
        // Greys with every alpha, so rounding of both colour and alpha shows.
        std::vector<std::uint8_t> px(32 * 32 * 4);
        for (int y = 0; y < 32; ++y) {
            for (int x = 0; x < 32; ++x) {
                std::uint8_t* p = &px[(y * 32 + x) * 4];
                p[0] = p[1] = p[2] = static_cast<std::uint8_t>(255 - x * 3);
                p[3] = static_cast<std::uint8_t>(y * 8 + 7);
            }
        }
        auto t = renderer->CreateTextureFromPixels(32, 32, px);
        ASSERT_TRUE(t);
        picture = *t;
    }

    // One frame as the render system draws it: recorded, then replayed whole.
    void Frame(Color tint) {
        list.Reset(kSize, kSize);
        renderer->Record(&list);
        renderer->Clear(Color{0.2f, 0.5f, 0.3f, 1.f});
        renderer->DrawTexture(*picture, {0.f, 0.f, 32.f, 32.f}, {6.f, 6.f, 37.f, 37.f}, tint, 0.f,
                              false, false, BlendMode::None);
        renderer->Record(nullptr);
        list.Replay(*renderer, {0, 0, kSize, kSize});
    }

    std::vector<std::uint8_t> Pixels() {
        auto s = renderer->ReadPixels();
        EXPECT_TRUE(s);
        const auto* p = static_cast<const std::uint8_t*>((*s)->pixels);
        return {p, p + (*s)->pitch * (*s)->h};
    }

    std::unique_ptr<Renderer> renderer;
    TexturePtr picture;
    DrawList list;
};

TEST_F(TintedCopiesTest, ASteadyTintIsDrawnFromACopyThatLooksTheSame) {
    const Color tints[] = {
        {0.95f, 0.7f, 0.2f, 1.f}, {0.2f, 0.4f, 0.9f, 0.55f}, {1.f, 1.f, 1.f, 0.3f}};
    for (const Color& tint : tints) {
        SCOPED_TRACE(testing::Message()
                     << tint.r << " " << tint.g << " " << tint.b << " " << tint.a);
        renderer->KeepDrawingCopies(false);
        Frame(tint);
        const auto sdl = Pixels();
        renderer->KeepDrawingCopies(true);
        Frame(tint);
        EXPECT_EQ(renderer->Tinted().Count(), 0u) << "copied on first sight";
        Frame(tint);
        ASSERT_EQ(renderer->Tinted().Count(), 1u);
        const auto copied = Pixels();
        ASSERT_EQ(copied.size(), sdl.size());
        int worst = 0;
        for (std::size_t i = 0; i < sdl.size(); ++i) {
            worst = std::max(worst, std::abs(copied[i] - sdl[i]));
        }
        EXPECT_LE(worst, 2);
    }
}

TEST_F(TintedCopiesTest, AChangingTintMakesNoCopies) {
    renderer->KeepDrawingCopies(true);
    for (int i = 0; i < 20; ++i) {
        Frame(Color{1.f, 0.5f, 0.5f, 0.05f * static_cast<float>(i)});
    }
    EXPECT_EQ(renderer->Tinted().Count(), 0u);
}

TEST_F(TintedCopiesTest, CopiesNoLongerDrawnAreLetGo) {
    renderer->KeepDrawingCopies(true);
    Frame(Color{0.5f, 0.5f, 1.f, 1.f});
    Frame(Color{0.5f, 0.5f, 1.f, 1.f});
    ASSERT_EQ(renderer->Tinted().Count(), 1u);
    const std::size_t held = renderer->Tinted().Bytes();
    EXPECT_EQ(held, 32u * 32u * 4u);
    for (std::uint64_t i = 0; i < TintedCopies::kKeepFrames + 32; ++i) {
        Frame(Color::White());
    }
    EXPECT_EQ(renderer->Tinted().Count(), 0u);
    EXPECT_EQ(renderer->Tinted().Bytes(), 0u);
}

// Turning copies off lets go of them all: the budget they took is free again, or copies
// made after turning them back on would find it spent.
TEST_F(TintedCopiesTest, TurningCopiesOffFreesTheirBudget) {
    renderer->KeepDrawingCopies(true);
    Frame(Color{0.5f, 0.5f, 1.f, 1.f});
    Frame(Color{0.5f, 0.5f, 1.f, 1.f});
    ASSERT_EQ(renderer->Tinted().Count(), 1u);
    renderer->KeepDrawingCopies(false);
    EXPECT_EQ(renderer->Tinted().Count(), 0u);
    EXPECT_EQ(renderer->Tinted().Bytes(), 0u);
}

}  // namespace

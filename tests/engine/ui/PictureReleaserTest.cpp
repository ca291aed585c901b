/*
 * Checks that pictures no longer shown give up their memory and return unchanged when their screen
 * does. The fixture shows two screens on one canvas, and the tests hide or show them, advance the
 * runtime so that the releaser walks, and compare loaded flags, bytes in use and whole frames.
 * Drawing matters to the state as well: pictures are loaded lazily, so a frame must be drawn
 * before there is anything to release, and another one brings released pictures back.
 */
#include "engine/ui/PictureReleaser.h"

#include <gtest/gtest.h>

#include <array>
#include <optional>

#include "engine/render/Screenshot.h"
#include "engine/ui/UiSprite.h"
#include "tests/engine/ui/UiTestKit.h"
#include "tests/support/TempDir.h"

namespace {

using namespace engine;

// Two screens on one canvas, each with its own picture, and a picture both show.
class PictureReleaserTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto r = Renderer::CreateHeadless(Screen::kReferenceWidth, Screen::kReferenceHeight);
        ASSERT_TRUE(r) << r.error().message;
        renderer = std::move(*r);
        cache = std::make_unique<TextureCache>(*renderer);
        own = {Picture("start.png", {1.f, 0.5f, 0.f, 1.f}),
               Picture("pause.png", {0.f, 0.f, 1.f, 1.f})};
        shared = Picture("frame.png", {0.f, 1.f, 0.f, 0.5f});
        for (int i = 0; i < 2; ++i) {
            screens[i] = &world
                              .Box(*world.canvasNode, "Screen" + std::to_string(i),
                                   Rect{0.f, 0.f, 400.f, 400.f})
                              .GetNode();
            world.ImageBox(*screens[i], "Own", Rect{10.f + 200.f * i, 10.f, 150.f, 90.f})
                .SetSprite({.texture = own[i]});
            world.ImageBox(*screens[i], "Shared", Rect{20.f, 150.f, 64.f, 64.f})
                .SetSprite({.texture = shared});
        }
        // The releaser needs the cache, which exists only from here on, hence the optional. It is
        // built once both screens are in place and then stepped by the runtime.
        releaser.emplace(*cache);
        world.runtime.AddSystem(*releaser);
    }

    // A 64×48 picture in two halves, one of them `c`.
    TexturePtr Picture(const char* name, Color c) {
        auto small = Renderer::CreateHeadless(64, 48);
        (*small)->Clear(Color::White());
        (*small)->DrawFilledRect(Rect{0, 0, 32, 48}, c);
        const auto path = dir.Path() / name;
        EXPECT_TRUE(Screenshot::Save(**small, path).has_value());
        // The picture is written to a file first, so that its pixels can be read again after a
        // release. The size is passed along because loading is put off.
        return cache->LoadDeferred(path.string(), 64, 48);
    }

    std::vector<std::uint8_t> Frame() {
        renderer->Clear(Color::Black());
        world.ui.Draw(*renderer, world.screen);
        auto s = renderer->ReadPixels();
        EXPECT_TRUE(s);
        const auto* p = static_cast<const std::uint8_t*>((*s)->pixels);
        return std::vector<std::uint8_t>(p, p + (*s)->pitch * (*s)->h);
    }

    void Seconds(float s) {
        // Time advances in steps of a sixtieth, so the releaser sees many short frames as in play;
        // 1.05 seconds takes about 63 of them.
        for (float t = 0.f; t < s; t += 1.f / 60.f) {
            world.runtime.Step(1.f / 60.f);
        }
    }

    test_support::TempDir dir;
    uitest::UiWorld world;
    std::unique_ptr<Renderer> renderer;
    std::unique_ptr<TextureCache> cache;
    std::optional<PictureReleaser> releaser;
    std::array<TexturePtr, 2> own;
    TexturePtr shared;
    std::array<Node*, 2> screens{};
};

TEST_F(PictureReleaserTest, AHiddenScreensPicturesGoAfterTwoWalksAndComeBackTheSame) {
    const auto bothShown = Frame();
    screens[1]->SetActive(false);
    const auto startOnly = Frame();
    const std::size_t loaded = renderer->Pictures().InUse();

    Seconds(1.05f);  // the first walk: the pause screen was shown at none before it
    EXPECT_TRUE(own[1]->Loaded());
    Seconds(1.f);
    EXPECT_FALSE(own[1]->Loaded());
    EXPECT_TRUE(own[0]->Loaded());
    EXPECT_TRUE(shared->Loaded());  // the start screen still shows it
    // Exactly one picture is gone: 64 × 48 pixels of 4 bytes, 12288 bytes.
    EXPECT_EQ(renderer->Pictures().InUse(), loaded - 64 * 48 * 4);
    EXPECT_EQ(Frame(), startOnly);

    screens[1]->SetActive(true);
    EXPECT_EQ(Frame(), bothShown);
    // The draw just above loaded it again; showing the screen was followed by no step of the
    // runtime.
    EXPECT_TRUE(own[1]->Loaded());
    EXPECT_EQ(renderer->Pictures().InUse(), loaded);
}

TEST_F(PictureReleaserTest, BetweenScreensWhatIsNotShownGoesAtOnce) {
    const auto bothShown = Frame();
    screens[0]->SetActive(false);
    screens[1]->SetActive(false);
    // Both own pictures and the shared one are counted, the latter once although two images use
    // it. No waiting for walks is involved.
    EXPECT_EQ(releaser->ReleaseUnshown(world.runtime), 3u);
    EXPECT_EQ(renderer->Pictures().InUse(), 0u);
    screens[0]->SetActive(true);
    screens[1]->SetActive(true);
    EXPECT_EQ(Frame(), bothShown);
}

TEST_F(PictureReleaserTest, AScreenHiddenForAMomentKeepsItsPictures) {
    Frame();
    // The screen is shown, hidden, shown and hidden for a second each, so its picture never goes
    // unseen for two walks in a row.
    for (int blink = 0; blink < 4; ++blink) {
        screens[1]->SetActive(blink % 2 == 0);
        Seconds(1.f);
    }
    EXPECT_TRUE(own[1]->Loaded());
}

}  // namespace

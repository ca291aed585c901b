/*
 * Writes an atlas index into a temporary folder, loads it, and checks which listed images turn
 * into sprites and how lookups of an unknown name are logged.
 */
#include "engine/ui/UiAtlas.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "tests/support/TempDir.h"

namespace {

using namespace engine;

TEST(UiAtlas, ReadsSlicesAndRefusesPathsOutsideItsFolder) {
    auto renderer = Renderer::CreateHeadless(8, 8);
    ASSERT_TRUE(renderer) << renderer.error().message;
    TextureCache textures(**renderer);
    test_support::TempDir dir;
    dir.Write("atlas.json", R"({"format": 1, "images": [
        {"name": "panel", "file": "panel.png", "slice": {"left": 48, "top": 40, "right": 48, "bottom": 56}},
        {"name": "escape", "file": "../secret.png"},
        {"name": "nested", "file": "a/b.png"},
        {"name": "plain", "file": "plain.png"}]})");
    std::vector<std::string> errors;
    int id = Log::AddListener([&](LogLevel l, std::string_view m) {
        if (l == LogLevel::Error) {
            // Copies the text, since a string_view need not outlive the call that delivers it.
            errors.emplace_back(m);
        }
    });
    auto atlas = UiAtlas::Load(dir.Path(), textures);
    ASSERT_TRUE(atlas) << atlas.error().message;
    EXPECT_EQ(atlas->Size(), 2u);
    EXPECT_FALSE(atlas->Contains("escape"));
    EXPECT_FALSE(atlas->Contains("nested"));
    UiSprite panel = atlas->Get("panel");
    // Top and bottom differ in the index (40 and 56), so swapped borders would show here.
    EXPECT_FLOAT_EQ(panel.border.top, 40.f);
    EXPECT_FLOAT_EQ(panel.border.bottom, 56.f);
    ASSERT_TRUE(panel.texture);
    EXPECT_TRUE(panel.texture->IsPlaceholder());  // no PNG written: the magenta stand-in
    // Drops whatever loading logged, so the count below covers just the two lookups: the first may
    // log an error, the repeat must stay silent.
    errors.clear();
    EXPECT_FALSE(atlas->Get("missing"));
    EXPECT_FALSE(atlas->Get("missing"));
    Log::RemoveListener(id);
    EXPECT_EQ(errors.size(), 1u);

    EXPECT_FALSE(UiAtlas::Load(dir.Path() / "nowhere", textures));
}

}  // namespace

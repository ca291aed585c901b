/*
 * Sets up an offscreen scene and reads drawn colours back from it. The constructor builds the
 * headless renderer, ties it to the screen in a render system and adds that to the runtime; the
 * helpers then hang sprites and cameras on nodes. PixelAt reads whatever frame is current, so the
 * caller has to draw one first.
 */
#include "tests/engine/render/RenderTestScene.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace engine;

namespace render_test {

Scene::Scene() {
    screen.SetWindowSize(kWidth, kHeight);
    auto r = Renderer::CreateHeadless(kWidth, kHeight);
    if (!r) {
        // ASSERT macros cannot be used in a constructor, so the failure is recorded and both
        // pointers stay null; sprites and pixel reads need a renderer.
        ADD_FAILURE() << r.error().message;
        return;
    }
    renderer = std::move(*r);
    render = std::make_unique<RenderSystem>(*renderer, screen);
    runtime.AddSystem(*render);
}

TexturePtr Scene::Solid(Color c, int w, int h) {
    std::vector<std::uint8_t> px(static_cast<std::size_t>(w) * h * 4);
    for (std::size_t i = 0; i < px.size(); i += 4) {
        px[i] = static_cast<std::uint8_t>(std::lround(c.r * 255));
        px[i + 1] = static_cast<std::uint8_t>(std::lround(c.g * 255));
        px[i + 2] = static_cast<std::uint8_t>(std::lround(c.b * 255));
        px[i + 3] = static_cast<std::uint8_t>(std::lround(c.a * 255));
    }
    auto t = renderer->CreateTextureFromPixels(w, h, px);
    EXPECT_TRUE(t.has_value());
    return t ? *t : nullptr;
}

SpriteRenderer& Scene::Sprite(Node& parent, Color c, Vec2 at, Vec2 size, int order) {
    Node& n = parent.AddChild("Sprite");
    n.SetLocalPosition({at.x, at.y, 0.f});
    auto& s = n.AddBehaviour<SpriteRenderer>(Solid(c, 16, 16));
    n.SetLocalScale({size.x, size.y});
    // 16 pixels at 16 per unit make one world unit, so the node's scale is the sprite's size.
    s.SetPixelsPerUnit(16.f);
    s.SetSortingOrder(order);
    return s;
}

Camera& Scene::MakeCamera(Vec2 at, float size, Rect viewport, float depth) {
    Node& n = runtime.CreateNode("Camera");
    n.SetLocalPosition({at.x, at.y, -10.f});
    auto& c = n.AddBehaviour<Camera>(screen);
    c.SetOrthographicSize(size);
    c.SetViewportRect(viewport);
    c.SetDepth(depth);
    return c;
}

Rgba Scene::PixelAt(Vec2 p) {
    auto s = renderer->ReadPixels();
    if (!s) {
        ADD_FAILURE() << s.error().message;
        return {};
    }
    const Vec2 w = screen.ToWindow({p});
    const int x = static_cast<int>(w.x), y = static_cast<int>(w.y);
    // Rows lie pitch bytes apart, which may be more than width times 4; the point must fall inside
    // the window.
    const auto* px = static_cast<const std::uint8_t*>((*s)->pixels) + y * (*s)->pitch + x * 4;
    return {px[0], px[1], px[2], px[3]};  // RGBA32 is R, G, B, A in memory
}

}  // namespace render_test

#pragma once
// A headless renderer, screen and runtime for render tests, and helpers to put
// solid-colour sprites and cameras in the scene.

#include <memory>
#include <vector>

#include "engine/core/Node.h"
#include "engine/core/Runtime.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"

namespace render_test {

struct Rgba {
    int r, g, b, a;
};

class Scene {
public:
    static constexpr int kWidth = 216;
    static constexpr int kHeight = 384;

    Scene();

    engine::TexturePtr Solid(engine::Color c, int w = 16, int h = 16);
    // A sprite `size` world units large centred at `at` (ppu chosen to fit).
    engine::SpriteRenderer& Sprite(engine::Node& parent, engine::Color c, engine::Vec2 at,
                                   engine::Vec2 size, int order = 0);
    engine::Camera& MakeCamera(engine::Vec2 at, float size, engine::Rect viewport,
                               float depth = 0.f);
    // Screen point (bottom-left origin) → colour of the drawn frame.
    Rgba PixelAt(engine::Vec2 screenPoint);

    engine::Screen screen;
    engine::Runtime runtime;
    std::unique_ptr<engine::Renderer> renderer;
    std::unique_ptr<engine::RenderSystem> render;
};

}  // namespace render_test

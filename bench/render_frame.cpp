// A full frame of a level as the software renderer draws it headless
// (1080×1920): the two 1024×768 views scaled into their viewports plus 30
// UI-like translucent quads, through the engine (scene walk, cameras, sprites,
// overlay) and as the bare SDL calls for the same draws. Also the idle frame,
// in which nothing changed and nothing is drawn, and the two picture copies
// alone (the floor of any frame).

#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/Node.h"
#include "engine/core/Runtime.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderLayer.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"

using namespace engine;

namespace {

// Compares the cost of drawing through the engine with the cost of plain SDL calls. Picture, Disc
// and QuadRect supply the pixels and quad positions to both sides, so a change there affects both
// alike. EngineScene builds the nodes, cameras and overlay and steps once; the engine benchmarks
// then step that scene, marking it dirty for a full frame or leaving it alone for an idle one. The
// SDL benchmarks issue their draws directly on the renderer's handle.
constexpr int kW = 1080, kH = 1920;
constexpr int kPicW = 1024, kPicH = 768;
constexpr int kQuads = 30;
constexpr int kQuadSize = 120;
// Each view is as wide as the screen: 1080×810.
constexpr float kViewH = kW * static_cast<float>(kPicH) / kPicW;
// kViewH is 1080 * 768 / 1024 = 810, so this view spans y 90 to 900 and the next, after a gap of
// 40, y 940 to 1750. Both must fit into kH.
constexpr Rect kBottomView{0.f, 90.f, static_cast<float>(kW), kViewH};  // window px
constexpr Rect kTopView{0.f, 90.f + kViewH + 40.f, static_cast<float>(kW), kViewH};

// The seed shifts the red and blue channels, which gives the two views different pixels. Values
// wrap at 256: x = 300 with seed 77 stores 377 - 256 = 121 in red. Alpha is 255 throughout, so the
// picture is opaque.
TexturePtr Picture(Renderer& r, int seed) {
    std::vector<std::uint8_t> px(static_cast<std::size_t>(kPicW) * kPicH * 4);
    for (int y = 0; y < kPicH; ++y) {
        for (int x = 0; x < kPicW; ++x) {
            std::uint8_t* p = &px[(static_cast<std::size_t>(y) * kPicW + x) * 4];
            p[0] = static_cast<std::uint8_t>(x + seed);
            p[1] = static_cast<std::uint8_t>(y * 3);
            p[2] = static_cast<std::uint8_t>((x ^ y) + seed);
            p[3] = 255;
        }
    }
    return *r.CreateTextureFromPixels(kPicW, kPicH, px);
}

TexturePtr Disc(Renderer& r) {
    std::vector<std::uint8_t> px(kQuadSize * kQuadSize * 4);
    const float c = kQuadSize * 0.5f;
    for (int y = 0; y < kQuadSize; ++y) {
        for (int x = 0; x < kQuadSize; ++x) {
            std::uint8_t* p = &px[(y * kQuadSize + x) * 4];
            // Distance is measured from the pixel's centre, which keeps the disc symmetric:
            // columns 0 and 119 both lie 59.5 from the middle at 60. Corner pixels fall outside
            // and get alpha 0.
            const float d = Vec2::Distance({x + 0.5f, y + 0.5f}, {c, c});
            p[0] = 240;
            p[1] = 200;
            p[2] = 60;
            p[3] = static_cast<std::uint8_t>(d < c ? 230 : 0);
        }
    }
    return *r.CreateTextureFromPixels(kQuadSize, kQuadSize, px);
}

// Six columns by integer division and remainder. The last quad, i = 29, is column 5, row 4, at
// (870, 1500), and ends at (990, 1620), still on the screen. Steps of 170 and 370 exceed the quad
// size, so quads do not overlap.
Rect QuadRect(int i) {
    return {static_cast<float>(20 + (i % 6) * 170), static_cast<float>(20 + (i / 6) * 370),
            static_cast<float>(kQuadSize), static_cast<float>(kQuadSize)};
}

class Quads : public IOverlayDrawer {
public:
    explicit Quads(TexturePtr t) : tex_(std::move(t)) {}
    void Draw(Renderer& r, const Screen&) override {
        for (int i = 0; i < kQuads; ++i) {
            r.DrawTexture(*tex_, QuadRect(i));
        }
    }

private:
    TexturePtr tex_;
};

struct EngineScene {
    Screen screen;
    Runtime runtime;
    std::unique_ptr<Renderer> renderer;
    // Built from the renderer above, so it must be declared after it: members are destroyed in
    // reverse order, and this one goes first.
    std::unique_ptr<RenderSystem> render;
    std::unique_ptr<Quads> quads;

    explicit EngineScene(CameraClear clear) {
        screen.SetWindowSize(kW, kH);
        renderer = *Renderer::CreateHeadless(kW, kH);
        render = std::make_unique<RenderSystem>(*renderer, screen);
        runtime.AddSystem(*render);
        quads = std::make_unique<Quads>(Disc(*renderer));
        render->AddOverlay(*quads);
        Node& bottom = runtime.CreateNode("Bottom");
        auto& s = bottom.AddChild("Background").AddBehaviour<SpriteRenderer>(Picture(*renderer, 0));
        // One texture pixel per unit with the pivot at the corner makes the picture cover 0..1024
        // by 0..768 from its node, which the camera positions below rely on.
        s.SetPixelsPerUnit(1.f);
        s.SetPivot({0.f, 0.f});
        // Copies the node with its Background child, so Child(0) below is the copied sprite; it
        // then gets a picture of its own.
        Node& top = Node::Instantiate(bottom, runtime.Root());
        // At 2 * 768 = 1536 the second picture lies a full picture height above the first, so
        // neither camera's area reaches the other's. The layer and culling mask separate them as
        // well.
        top.SetLocalPosition({0.f, 2.f * kPicH, 0.f});
        top.AddBehaviour<RenderLayer>(1);
        top.Child(0).GetBehaviour<SpriteRenderer>()->SetTexture(Picture(*renderer, 77));
        auto camera = [&](float y, Rect window, std::uint32_t mask) {
            Node& n = runtime.CreateNode("Cam");
            n.SetLocalPosition({kPicW * 0.5f, y + kPicH * 0.5f, -10.f});
            auto& c = n.AddBehaviour<Camera>(screen);
            // Half the picture's height: the camera sees 768 units, and as the viewport's aspect
            // 1080/810 equals 1024/768, the picture fills it exactly at a scale of about 1.05.
            c.SetOrthographicSize(kPicH * 0.5f);
            // Window rectangle (top-left origin) → viewport (0..1, bottom-left origin).
            c.SetViewportRect({window.x / kW, (kH - window.y - window.height) / kH,
                               window.width / kW, window.height / kH});
            c.SetCullingMask(mask);
            c.SetClearMode(clear);
        };
        camera(0.f, kBottomView, RenderLayer::Bit(0));
        camera(2.f * kPicH, kTopView, RenderLayer::Bit(1));
        runtime.Step(1.f / 60.f);
    }
};

void BM_EngineFrame(benchmark::State& state) {
    EngineScene scene(state.range(0) ? CameraClear::SolidColor : CameraClear::Nothing);
    for (auto _ : state) {
        scene.render->MarkDirty();  // a whole frame, as after a change everywhere
        scene.runtime.Step(1.f / 60.f);
    }
    // A skipped frame costs almost nothing and would lower the average unnoticed, so too few
    // presented frames turn the result into an error.
    if (scene.render->FramesPresented() < static_cast<std::uint64_t>(state.iterations())) {
        state.SkipWithError("frames were skipped");
    }
}
BENCHMARK(BM_EngineFrame)->ArgName("cameraClear")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_BareSdlFrame(benchmark::State& state) {
    auto renderer = *Renderer::CreateHeadless(kW, kH);
    SDL_Renderer* r = renderer->Handle();
    TexturePtr bottom = Picture(*renderer, 0), top = Picture(*renderer, 77), disc = Disc(*renderer);
    // The pictures are opaque and can be copied without blending; the disc needs its alpha.
    SDL_SetTextureBlendMode(bottom->Handle(), SDL_BLENDMODE_NONE);
    SDL_SetTextureBlendMode(top->Handle(), SDL_BLENDMODE_NONE);
    SDL_SetTextureBlendMode(disc->Handle(), SDL_BLENDMODE_BLEND);
    const SDL_FRect b{kBottomView.x, kH - kBottomView.y - kBottomView.height, kBottomView.width,
                      kBottomView.height};
    const SDL_FRect t{kTopView.x, kH - kTopView.y - kTopView.height, kTopView.width,
                      kTopView.height};
    for (auto _ : state) {
        SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
        SDL_RenderClear(r);
        SDL_RenderCopyF(r, bottom->Handle(), nullptr, &b);
        SDL_RenderCopyF(r, top->Handle(), nullptr, &t);
        for (int i = 0; i < kQuads; ++i) {
            const Rect q = QuadRect(i);
            const SDL_FRect d{q.x, q.y, q.width, q.height};
            SDL_RenderCopyF(r, disc->Handle(), nullptr, &d);
        }
        SDL_RenderPresent(r);
    }
}
BENCHMARK(BM_BareSdlFrame)->Unit(benchmark::kMicrosecond);

// The floor of any frame: the two pictures copied into their views, nothing else.
void BM_BarePicturesOnly(benchmark::State& state) {
    auto renderer = *Renderer::CreateHeadless(kW, kH);
    SDL_Renderer* r = renderer->Handle();
    TexturePtr bottom = Picture(*renderer, 0), top = Picture(*renderer, 77);
    SDL_SetTextureBlendMode(bottom->Handle(), SDL_BLENDMODE_NONE);
    SDL_SetTextureBlendMode(top->Handle(), SDL_BLENDMODE_NONE);
    const SDL_FRect b{kBottomView.x, kH - kBottomView.y - kBottomView.height, kBottomView.width,
                      kBottomView.height};
    const SDL_FRect t{kTopView.x, kH - kTopView.y - kTopView.height, kTopView.width,
                      kTopView.height};
    for (auto _ : state) {
        SDL_RenderCopyF(r, bottom->Handle(), nullptr, &b);
        SDL_RenderCopyF(r, top->Handle(), nullptr, &t);
    }
}
BENCHMARK(BM_BarePicturesOnly)->Unit(benchmark::kMicrosecond);

void BM_IdleFrame(benchmark::State& state) {
    EngineScene scene(CameraClear::SolidColor);
    // Read after the constructor's own step, so the frame drawn there is not held against the idle
    // loop.
    const auto drawn = scene.render->FramesDrawn();
    for (auto _ : state) {
        scene.runtime.Step(1.f / 60.f);
    }
    if (scene.render->FramesDrawn() != drawn) {
        state.SkipWithError("an idle frame was drawn");
    }
}
BENCHMARK(BM_IdleFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

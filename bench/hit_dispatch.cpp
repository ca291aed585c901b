// World pointer dispatch over a level-like scene: 50 polygon hit shapes of 12
// vertices spread over a 1024×768 picture (plus its background), two cameras.
// One down and one up per iteration; figures are per event.

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "engine/core/Node.h"
#include "engine/core/Runtime.h"
#include "engine/render/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/IPointerHandler.h"
#include "engine/render/PolygonCollider.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/WorldPointerDispatcher.h"

using namespace engine;

namespace {

class Counter : public Behaviour, public IPointerHandler {
public:
    void OnPointerClick(const PointerEventData&) override { ++clicks; }
    int clicks = 0;
};

// Builds the whole level once, before a benchmark's timed loop. The screen is declared ahead of
// the runtime, so it is constructed first and destroyed last, outlasting the cameras made with it.
struct HitScene {
    Screen screen;
    Runtime runtime;
    Camera* bottom = nullptr;
    Counter* target = nullptr;

    HitScene() {
        screen.SetWindowSize(1080, 1920);
        Node& scene = runtime.CreateNode("Scene");
        Node& bg = scene.AddChild("Background");
        bg.AddBehaviour<BoxCollider>(Vec2{1024.f, 768.f}).SetOffset({512.f, 384.f});
        // The background counts its own clicks, so a tap that falls through to it leaves the
        // target's count unchanged.
        bg.AddBehaviour<Counter>();
        for (int i = 0; i < 50; ++i) {
            Node& item = scene.AddChild("Item");
            // Ten columns by five rows: item 37 is column 7, row 3, and sits at (740, 510).
            item.SetLocalPosition({40.f + (i % 10) * 100.f, 60.f + (i / 10) * 150.f, 0.f});
            item.AddBehaviour<SpriteRenderer>().SetSortingOrder(1);
            std::vector<Vec2> outline;
            for (int k = 0; k < 12; ++k) {
                // A star-ish (concave) outline, 30 to 45 units out.
                const float a = static_cast<float>(k) * 3.14159265f / 6.f;
                const float r = k % 2 ? 30.f : 45.f;
                // Vertices 0 and 6 reach 45 units sideways, so neighbours 100 apart keep a gap of
                // 10: the first column ends at x = 85 and the second begins at 95.
                outline.push_back({r * std::cos(a), r * std::sin(a)});
            }
            item.AddBehaviour<PolygonCollider>(std::move(outline));
            auto& c = item.AddBehaviour<Counter>();
            if (i == 37) {
                target = &c;
            }
        }
        auto camera = [&](Rect vp) {
            Node& n = runtime.CreateNode("Cam");
            n.SetLocalPosition({512.f, 384.f, -10.f});
            auto& c = n.AddBehaviour<Camera>(screen);
            c.SetOrthographicSize(384.f);
            c.SetViewportRect(vp);
            return &c;
        };
        // The viewports span 0.52 to 0.94 and 0.05 to 0.47 of the height, so they never overlap
        // and a point inside one lies outside the other.
        camera({0.f, 0.52f, 1.f, 0.42f});
        bottom = camera({0.f, 0.05f, 1.f, 0.42f});
        runtime.Step(1.f / 60.f);
    }
};

void BM_HitDispatch(benchmark::State& state) {
    HitScene s;
    // On item 37 (row 3, column 7).
    const ScreenPoint p = s.bottom->WorldToScreen({{40.f + 7 * 100.f, 60.f + 3 * 150.f}});
    WorldPointerDispatcher d;
    for (auto _ : state) {
        d.Dispatch(s.runtime, {0, PointerPhase::Down, p, false});
        d.Dispatch(s.runtime, {0, PointerPhase::Up, p, false});
    }
    // Each down and up pair must make exactly one click on the target, so 1000 iterations need
    // 1000 clicks; a lost or doubled click turns the run into an error rather than a misleading
    // time.
    if (s.target->clicks != static_cast<int>(state.iterations())) {
        state.SkipWithError("the tap missed its item");
    }
    // Two events per iteration, so the item rate counts single events, not taps.
    state.SetItemsProcessed(state.iterations() * 2);
}
BENCHMARK(BM_HitDispatch);

void BM_HitTestMiss(benchmark::State& state) {
    HitScene s;
    // Between items: every polygon is tested and the background takes it.
    const ScreenPoint p = s.bottom->WorldToScreen({{90.f, 135.f}});
    WorldPointerDispatcher d;
    for (auto _ : state) {
        // Nothing else reads the result, so this keeps the compiler from discarding the hit test.
        benchmark::DoNotOptimize(d.HitTest(s.runtime, p));
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_HitTestMiss);

}  // namespace

BENCHMARK_MAIN();

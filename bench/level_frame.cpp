// One frame of a level in play: 12 differences in both views, the play
// controller's countdown running, the view stand-ins for the screen around it,
// and the world pointer dispatch with no touch. Reports µs per frame and heap
// allocations per frame once play runs (target: none).

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Screen.h"
#include "engine/input/InputSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/WorldPointerSystem.h"
#include "src/achievements/AchievesManager.h"
#include "src/ads/AdsManager.h"
#include "src/ads/TryWatchRewardAd.h"
#include "src/analytics/gameevents/GameEventsAnalytics.h"
#include "src/data/DataContext.h"
#include "src/data/GlobalGameData.h"
#include "src/game/HOGamePlayController.h"
#include "src/game/PlayerStupidPanel.h"
#include "src/game/tutorial/TutorialManager.h"
#include "src/standins/GamePlayViewStandIn.h"
#include "src/ui/PlayScreens.h"

namespace {
// Counts heap allocations by replacing global new, then uses the count to tell whether a running
// level allocates. BM_LevelFrame feeds a scene from SceneJson to the play controller, steps until
// it reports ready, starts the game and lets it settle. It then notes gAllocations, times the
// steps and divides the growth by the frames. The counter covers the whole process, so just its
// difference means anything.
std::atomic<long> gAllocations{0};
}  // namespace

// The replaced global new/delete pair counts allocations; GCC cannot see that
// the pair matches.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
    // Relaxed order is enough: the value is a plain tally and guards no other memory. The default
    // new[] forwards here, so arrays are counted too.
    gAllocations.fetch_add(1, std::memory_order_relaxed);
    // malloc(0) may return null, which would be taken for exhaustion below, while new must return
    // a valid pointer even for size 0. A zero request therefore asks for 1 byte.
    if (void* p = std::malloc(size ? size : 1)) {
        return p;
    }
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}

namespace {

// Adds two children per item: item_i with sprite and collider, and item_i_c with the hidden-item
// component alone, at the same position and with the same id. The two name lists grow in step, so
// index i means the same pair in both.
std::string SceneJson(int count) {
    std::string children = R"({"name":"background","components":[
        {"type":"SpriteRenderer","sprite":"background.png","pivot":[0,0]},
        {"type":"PolygonCollider","points":[[0,0],[1024,0],[1024,768],[0,768]]},
        {"type":"HOGameBackground"}]})";
    std::string items, circles;
    for (int i = 0; i < count; ++i) {
        std::string n = "item_" + std::to_string(i);
        // With 12 items x runs from 40 to 920 while y cycles through five rows: i = 11 gives x =
        // 920, y = 140. A larger count leaves the 1024 wide background; i = 13 would start at
        // 1080.
        std::string pos =
            "[" + std::to_string(40 + 80 * i) + "," + std::to_string(100 + 40 * (i % 5)) + ",0]";
        std::string poly;
        for (int k = 0; k < 12; ++k) {
            float a = static_cast<float>(k) * 3.14159265f / 6.f;
            poly += (k ? "," : "") + std::string("[") + std::to_string(30 + 25 * std::cos(a)) +
                    "," + std::to_string(30 + 25 * std::sin(a)) + "]";
        }
        children +=
            R"(,{"name":")" + n + R"(","position":)" + pos +
            R"(,"components":[{"type":"SpriteRenderer","sprite":"x.png","pivot":[0,0],"sortingOrder":1},
                    {"type":"PolygonCollider","points":[)" +
            poly + R"(]},
                    {"type":"HOGameHiddenItem","id":)" +
            std::to_string(i) + R"(,"itemName":")" + n + R"(","curItemType":1}]})";
        children += R"(,{"name":")" + n + R"(_c","position":)" + pos +
                    R"(,"components":[{"type":"HOGameHiddenItem","id":)" + std::to_string(i) +
                    R"(,"itemName":")" + n + R"(","curItemType":2}]})";
        items += (i ? "," : "") + std::string("\"") + n + "\"";
        circles += (i ? "," : "") + std::string("\"") + n + "_c\"";
    }
    return R"({"name":"bench","root":{"name":"bench","components":[{"type":"HOGameSceneManager",
        "SceneWidth":1024,"SceneHeight":768,"backgroundItem":"background","hiddenItems":[)" +
           items + R"(],"circlePlacesItems":[)" + circles + R"(]}],"children":[)" + children +
           "]}}";
}

// Answers from memory: both callbacks run before the call returns, so loading adds no wait of its
// own. The scene is parsed once, when the loader is built.
class BenchLoader final : public quorvane::IDLCLoader {
public:
    void DropCachedScene(int) override {}
    std::shared_ptr<const SceneTemplate> scene = SceneTemplate::FromJson(SceneJson(12)).value();
    void CheckNeedLoadSceneLogic(int, std::function<void()> complete) override { complete(); }
    void LoadScene(const LevelDiff&,
                   std::function<void(std::shared_ptr<const SceneTemplate>)> complete) override {
        complete(scene);
    }
};

void BM_LevelFrame(benchmark::State& state) {
    engine::Log::SetLevel(engine::LogLevel::Off);
    GlobalGameData::ResetForTests();
    GlobalGameData::SetLevel(1);
    engine::ManualClock clock;
    engine::Runtime rt({.clock = &clock});
    engine::Screen screen;
    screen.SetWindowSize(1080, 1920);
    engine::InputSystem input(screen);
    engine::WorldPointerSystem world(input.GetInput());
    rt.AddSystem(input);
    rt.AddSystem(world);
    auto* bottom = &rt.CreateNode("b").AddChild("cam").AddBehaviour<engine::Camera>(screen);
    auto* top = &rt.CreateNode("t").AddChild("cam").AddBehaviour<engine::Camera>(screen);
    GamePlayViewStandIn view;
    BenchLoader loader;
    auto& play = rt.CreateNode("play").AddBehaviour<HOGamePlayController>();
    play.Configure(
        {.hogCameraBottom = bottom, .hogCameraTop = top, .view = &view, .screen = &screen});
    auto& hooks = rt.CreateNode("collaborators");
    auto& ads = hooks.AddBehaviour<quorvane::ads::AdsManager>(
        quorvane::ads::AdsManagerDeps{.initOnStart = false});
    play.SetupDI(
        {.tutorManager = &hooks.AddBehaviour<quorvane::TutorialManager>(),
         .dlcLoader = &loader,
         .screens = &hooks.AddBehaviour<quorvane::ui::PlayScreens>(),
         .ads = &ads,
         .rewardAd = &hooks.AddBehaviour<quorvane::ads::TryWatchRewardAd>(ads, nullptr),
         .events = &hooks.AddBehaviour<quorvane::analytics::gameevents::GameEventsAnalytics>(),
         .achieves = &hooks.AddBehaviour<quorvane::modules::achieves::AchievesManager>(),
         .hintOffer =
             &hooks.AddBehaviour<quorvane::modules::playerstupidpanel::PlayerStupidPanel>()});
    bool ready = false;
    GlobalGameData::SetTimer(10000);
    play.InitForGameDC(loader.scene, 2026, 12, 23, "bench", 1, 12, [&] { ready = true; });
    // The callback given to InitForGameDC sets ready. The loop ends once it is set, or after 5
    // frames; the ready counter below then tells whether the figures belong to an initialised
    // level.
    for (int i = 0; i < 5 && !ready; ++i) {
        rt.Step(1.f / 60.f);
    }
    play.StartGame([](FinishResults) {});
    for (int i = 0; i < 120; ++i) {
        rt.Step(1.f / 60.f);  // reach the steady state of play
    }
    // Taken after the warm-up, so allocations made by set-up and the first 120 frames of play (2 s
    // of game time) stay out of the result.
    long before = gAllocations.load();
    long frames = 0;
    for (auto _ : state) {
        rt.Step(1.f / 60.f);
        ++frames;
    }
    // The right side is evaluated first, so the entry that counters[] inserts is not counted. For
    // example, 30 allocations over 600 frames read 0.05.
    state.counters["allocs_per_frame"] =
        static_cast<double>(gAllocations.load() - before) / static_cast<double>(frames);
    state.counters["ready"] = ready ? 1 : 0;
    // The library may call this function several times with growing iteration counts, so the
    // static game data must not carry over from one call to the next.
    GlobalGameData::ResetForTests();
}
BENCHMARK(BM_LevelFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

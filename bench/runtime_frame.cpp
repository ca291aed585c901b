// One frame of the runtime under a level-sized load: 1,000 nodes (100 of them
// with an updating behaviour), 200 running tweens and 100 waiting tasks.

#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/Node.h"
#include "engine/core/Runtime.h"

namespace {

// Loads the runtime with three kinds of per-frame work and times a step. The nodes come first
// because tweens pick their targets from that list; tasks follow, and one untimed step precedes
// the loop. The reported counts show whether the load is still complete at the end.
class Spinner : public engine::Behaviour {
protected:
    void Update() override {
        auto& n = GetNode();
        n.SetLocalRotation(n.LocalRotation() + 1.f);
    }
};

// The coroutine keeps a reference to the flag and reads it after each resume, so the flag must
// outlive the stepping.
engine::Task Waiter(const bool& stop) {
    while (!stop) {
        co_await engine::NextFrame();
    }
}

void BM_RuntimeFrame(benchmark::State& state) {
    engine::Runtime rt({.targetFrameRate = 60, .headless = true});
    rt.Tweens().SetCapacity(200, 125);
    std::vector<engine::Node*> nodes;
    for (int g = 0; g < 100; ++g) {
        auto& group = rt.CreateNode("group");
        group.AddBehaviour<Spinner>();
        nodes.push_back(&group);
        for (int i = 0; i < 9; ++i) {
            nodes.push_back(&group.AddChild("item"));
        }
    }
    for (int i = 0; i < 200; ++i) {
        // Indices 0, 5, 10 up to 995: even i hits a group node, odd i its fifth item, so half the
        // tweens move a parent with nine children.
        engine::Node* n = nodes[static_cast<std::size_t>(i * 5)];
        rt.Tweens()
            .To<engine::Vec3>([n] { return n->LocalPosition(); },
                              [n](engine::Vec3 p) { n->SetLocalPosition(p); },
                              engine::Vec3{5.f, 5.f, 0.f}, 2.f)
            ->SetLoops(-1, engine::LoopType::Yoyo)
            .SetLink(*n);
    }
    bool stop = false;
    for (int i = 0; i < 100; ++i) {
        rt.Tasks().Start(Waiter(stop));
    }
    rt.Step(1.f / 60.f);
    for (auto _ : state) {
        rt.Step(1.f / 60.f);
    }
    state.counters["nodes"] = static_cast<double>(nodes.size());
    state.counters["tweens"] = static_cast<double>(rt.Tweens().ActiveCount());
    state.counters["tasks"] = static_cast<double>(rt.Tasks().Count());
    stop = true;
}
BENCHMARK(BM_RuntimeFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

// How long a windowed loop waits after a frame: the target rate while anything ordinary
// happens, the ornament rate while only ornaments move, else until the next timed wait
// (never longer than the idle pause, never shorter than a frame).
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Node.h"
#include "engine/core/Runtime.h"
#include "engine/core/Task.h"

namespace {

using engine::Runtime;

constexpr double kFrame = 1.0 / 60.0;
constexpr double kIdle = 0.1;

class Marker : public engine::Behaviour {
protected:
    void Update() override { GetRuntime().MarkChanged(); }
};

engine::Task WaitGame(float s) {
    co_await engine::WaitSeconds(s);
}
engine::Task WaitReal(float s) {
    co_await engine::WaitRealSeconds(s);
}
engine::Task EveryFrame() {
    for (;;) {
        co_await engine::NextFrame();
    }
}
engine::Task Until(bool* flag) {
    co_await engine::WaitUntil([flag] { return *flag; });
}

TEST(FramePacing, TheLoopWaitsAsLongAsNothingNeedsAFrame) {
    struct Case {
        std::string what;
        std::function<void(Runtime&)> setUp;
        double delay;  // after two 1/60 s steps from the start
    };
    float x = 0.f;
    bool never = false;
    const Case cases[] = {
        {"nothing at all", [](Runtime&) {}, kIdle},
        {"an ordinary tween",
         [&](Runtime& rt) {
             rt.Tweens().To<float>([&] { return x; }, [&](float v) { x = v; }, 1.f, 5.f);
         },
         kFrame},
        {"only an ornament",
         [&](Runtime& rt) {
             rt.Tweens()
                 .To<float>([&] { return x; }, [&](float v) { x = v; }, 1.f, 5.f)
                 ->SetDecorative(true);
         },
         0.95 / 30.0},
        {"a paused tween",
         [&](Runtime& rt) {
             rt.Tweens().To<float>([&] { return x; }, [&](float v) { x = v; }, 1.f, 5.f)->Pause();
         },
         kIdle},
        {"a change made every frame",
         [](Runtime& rt) { rt.CreateNode("Marker").AddBehaviour<Marker>(); }, kFrame},
        {"a task on every frame", [](Runtime& rt) { rt.Tasks().Start(EveryFrame()); }, kFrame},
        {"a condition polled", [&](Runtime& rt) { rt.Tasks().Start(Until(&never)); }, kIdle},
        // Due 0.05 s in; two frames are behind; started a millisecond late.
        {"a game-time wait due soon", [](Runtime& rt) { rt.Tasks().Start(WaitGame(0.05f)); },
         0.05 - 2 * kFrame + 0.001},
        {"a game-time wait at half speed",
         [](Runtime& rt) {
             rt.GetTime().SetTimeScale(0.5f);
             rt.Tasks().Start(WaitGame(0.03f));
         },
         (0.03 - kFrame) / 0.5 + 0.001},
        {"a real-time wait due later than the idle pause",
         [](Runtime& rt) { rt.Tasks().Start(WaitReal(3.f)); }, kIdle},
        {"a wait due sooner than a frame", [](Runtime& rt) { rt.Tasks().Start(WaitReal(0.04f)); },
         kFrame},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Runtime rt({.targetFrameRate = 60, .headless = true});
        c.setUp(rt);
        rt.Step(static_cast<float>(kFrame));  // starts what was set up
        rt.Step(static_cast<float>(kFrame));
        EXPECT_NEAR(rt.NextFrameDelay(), c.delay, 1e-4);
    }
}

// Background work the game waits on keeps the loop at the target rate.
TEST(FramePacing, WorkInFlightKeepsTheTargetRate) {
    Runtime rt({.targetFrameRate = 60, .headless = true});
    rt.Step(static_cast<float>(kFrame));
    EXPECT_NEAR(rt.NextFrameDelay(), kIdle, 1e-9);
    {
        auto ticket = rt.Work().Begin();
        EXPECT_NEAR(rt.NextFrameDelay(), kFrame, 1e-9);
    }
    EXPECT_NEAR(rt.NextFrameDelay(), kIdle, 1e-9);
}

}  // namespace

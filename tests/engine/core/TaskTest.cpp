/*
 * Runs coroutine tasks on a real runtime and checks when their steps happen, counted in frames.
 * Start runs a task up to its first wait inside the call itself; after that, stepping the runtime
 * moves it on. The coroutines report through references to a log or to counters owned by the test,
 * so those must outlive the task. The later tests cover how a task ends: by throwing, being
 * stopped or losing its owner.
 */
#include "engine/core/Task.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Runtime.h"

namespace {

using engine::Task;

constexpr float kFrame = 1.f / 60.f;

class TaskTest : public ::testing::Test {
protected:
    std::vector<std::string> log;
    // Declared after log, so it is destroyed first and a task still waiting in it does not outlive
    // the log it refers to.
    engine::Runtime rt{engine::RuntimeDef{.targetFrameRate = 60}};
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            rt.Step(kFrame);
        }
    }
};

Task Child(std::vector<std::string>& log) {
    log.push_back("child-start");
    co_await engine::NextFrame();
    log.push_back("child-end");
}

Task Parent(std::vector<std::string>& log) {
    log.push_back("parent-start");
    co_await Child(log);
    log.push_back("parent-after-child");
    co_await engine::NextFrame();
    log.push_back("parent-end");
}

TEST_F(TaskTest, RunsToFirstWaitAtStartAndChildResumesParentSameFrame) {
    auto h = rt.Tasks().Start(Parent(log));
    EXPECT_EQ(log, (std::vector<std::string>{"parent-start", "child-start"}));
    // This frame ends the child and carries the parent on to its own wait; the parent's last line
    // needs a second frame.
    Frames(1);
    EXPECT_EQ(log.back(), "parent-after-child");
    EXPECT_TRUE(h.IsRunning());
    Frames(1);
    EXPECT_EQ(log.back(), "parent-end");
    EXPECT_EQ(h.Status(), engine::TaskStatus::Finished);
    EXPECT_EQ(rt.Tasks().Count(), 0u);
}

Task NoWait(int& n) {
    ++n;
    co_return;
}

TEST_F(TaskTest, ATaskThatNeverWaitsCostsNoFrame) {
    int n = 0;
    auto h = rt.Tasks().Start(NoWait(n));
    EXPECT_EQ(n, 1);
    EXPECT_EQ(h.Status(), engine::TaskStatus::Finished);
}

Task Timed(std::vector<std::string>& log, bool real) {
    if (real) {
        co_await engine::WaitRealSeconds(0.5f);
    } else {
        co_await engine::WaitSeconds(0.5f);
    }
    log.push_back(real ? "real" : "scaled");
}

TEST_F(TaskTest, ScaledWaitsStopWithTimeScaleRealWaitsGoOn) {
    rt.Tasks().Start(Timed(log, false));
    rt.Tasks().Start(Timed(log, true));
    rt.GetTime().SetTimeScale(0.f);
    Frames(40);  // 0.67 s of real time
    EXPECT_EQ(log, (std::vector<std::string>{"real"}));
    rt.GetTime().SetTimeScale(1.f);
    // The paused frames added nothing to the scaled wait, so it still needs its full 0.5 s. With
    // the two frames further down, 31 frames or 0.517 s have passed.
    Frames(29);
    EXPECT_EQ(log.size(), 1u);  // 29 frames = 0.483 s of game time
    Frames(2);
    EXPECT_EQ(log, (std::vector<std::string>{"real", "scaled"}));
}

Task UntilFlag(bool& flag, int& resumedAtFrame, engine::Runtime& rt) {
    co_await engine::WaitUntil([&] { return flag; });
    resumedAtFrame = static_cast<int>(rt.GetTime().FrameCount());
}

TEST_F(TaskTest, WaitUntilIsTestedAtOnceThenOncePerFrame) {
    bool flag = true;
    int at = -1;
    rt.Tasks().Start(UntilFlag(flag, at, rt));
    EXPECT_EQ(at, 0);  // already true: no suspension
    flag = false;
    at = -1;
    rt.Tasks().Start(UntilFlag(flag, at, rt));
    // Frames 1 to 3 find the condition false; the flag is set before frame 4, which gives the 4
    // below.
    Frames(3);
    EXPECT_EQ(at, -1);
    flag = true;
    Frames(1);
    EXPECT_EQ(at, 4);
}

Task Throws() {
    co_await engine::NextFrame();
    throw std::runtime_error("boom");
}

TEST_F(TaskTest, AnExceptionEndsOnlyThatTaskAndIsLogged) {
    std::vector<std::string> errors;
    int id = engine::Log::AddListener([&](engine::LogLevel level, std::string_view m) {
        if (level == engine::LogLevel::Error) {
            errors.emplace_back(m);
        }
    });
    auto bad = rt.Tasks().Start(Throws());
    auto good = rt.Tasks().Start(Parent(log));
    Frames(3);
    // The listener writes to the local errors vector, so it must go before that vector does.
    engine::Log::RemoveListener(id);
    EXPECT_EQ(bad.Status(), engine::TaskStatus::Failed);
    EXPECT_EQ(good.Status(), engine::TaskStatus::Finished);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("boom"), std::string::npos);
}

struct Guard {
    int& destroyed;
    ~Guard() { ++destroyed; }
};

Task Forever(int& destroyed, int& steps) {
    // Lives in the coroutine's frame. The loop has no exit, so the destructor runs when that frame
    // is destroyed.
    Guard g{destroyed};
    for (;;) {
        ++steps;
        co_await engine::NextFrame();
    }
}

TEST_F(TaskTest, StopDestroysTheFrameAndRunsDestructors) {
    int destroyed = 0, steps = 0;
    auto h = rt.Tasks().Start(Forever(destroyed, steps));
    Frames(2);
    h.Stop();
    EXPECT_EQ(destroyed, 1);
    EXPECT_EQ(h.Status(), engine::TaskStatus::Cancelled);
    Frames(2);
    // One step at Start and one in each of the first two frames; none after Stop.
    EXPECT_EQ(steps, 3);
}

Task StopsItself(engine::TaskHandle& self, int& after) {
    // This wait is needed: self refers to the handle that receives Start's result, and Start has
    // not returned while the first part runs.
    co_await engine::NextFrame();
    self.Stop();
    ++after;  // runs: stopping from inside takes effect at the next suspension
    co_await engine::NextFrame();
    ++after;
}

TEST_F(TaskTest, ATaskMayStopItself) {
    engine::TaskHandle h;
    int after = 0;
    h = rt.Tasks().Start(StopsItself(h, after));
    Frames(3);
    EXPECT_EQ(after, 1);
    EXPECT_EQ(h.Status(), engine::TaskStatus::Cancelled);
}

class Owner : public engine::Behaviour {
public:
    int steps = 0;
    void Begin() { StartTask(Loop()); }
    Task Loop() {
        for (;;) {
            ++steps;
            co_await engine::NextFrame();
        }
    }
};

TEST_F(TaskTest, OwnedTasksStopWhenTheOwnerIsDisabledOrDestroyed) {
    auto& node = rt.CreateNode("owner");
    auto& owner = node.AddBehaviour<Owner>();
    owner.Begin();
    Frames(2);
    EXPECT_EQ(owner.steps, 3);
    node.SetActive(false);
    Frames(2);
    EXPECT_EQ(owner.steps, 3);
    // Activating the node does not revive the stopped loop. Begin starts a fresh one, so steps
    // goes from 3 to 4 and the next frame makes 5; two live loops would give 6.
    node.SetActive(true);
    owner.Begin();
    Frames(1);
    EXPECT_EQ(owner.steps, 5);
    node.Destroy();
    Frames(1);  // destroyed at the end of this frame, after its task ran once more
    EXPECT_EQ(rt.Tasks().Count(), 0u);
}

TEST_F(TaskTest, AnInactiveOwnerCannotStartTasks) {
    auto& node = rt.CreateNode("owner");
    auto& owner = node.AddBehaviour<Owner>();
    node.SetActive(false);
    owner.Begin();
    // Zero shows that not even the part before the first wait ran.
    EXPECT_EQ(owner.steps, 0);
    EXPECT_EQ(rt.Tasks().Count(), 0u);
}

}  // namespace

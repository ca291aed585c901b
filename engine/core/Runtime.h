#pragma once
// Owns the frame loop and everything that lives across frames: the node tree,
// frame time, the task runner and the tween manager. One frame, in order:
//   1. events           systems poll input/window events; focus changes reach behaviours
//   2. pointers         systems dispatch pointer events (UI first, then the world)
//   3. fixed step       FixedUpdate as many times as the fixed step fits
//   4. update           Start (first frame only), then Update of each live behaviour
//   5. tasks            coroutines whose wait is over
//   6. tweens
//   7. destroy          nodes marked by Destroy() during the frame
//   8. render           systems draw
// Headless runs step virtual time by 1/targetFrameRate as fast as possible, each frame
// first waiting (real time, bounded) for the background work in Work().
// In a window the loop paces itself after each frame (NextFrameDelay): at the target rate
// while anything ordinary changes, animates or waits for the next frame, or background
// work is out; at the decorative rate while only ornaments move; else it sleeps until the
// next timed wait is due, at most idleFrameSeconds, and wakes early for input (SetIdleWait).

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/ChangeCounter.h"
#include "engine/core/Clock.h"
#include "engine/core/TaskRunner.h"
#include "engine/core/Time.h"
#include "engine/core/TweenManager.h"
#include "engine/core/WorkTracker.h"

namespace engine {

class Behaviour;
class Node;
class Runtime;

// A platform service plugged into the frame (window events, input, rendering).
class IRuntimeSystem {
public:
    virtual ~IRuntimeSystem() = default;
    virtual void PollEvents(Runtime&) {}
    virtual void DispatchPointers(Runtime&) {}
    virtual void Render(Runtime&) {}
};

struct RuntimeDef {
    int targetFrameRate = 60;
    bool headless = true;
    float fixedStep = 0.02f;
    float maxDeltaTime = 0.25f;     // a long stall is not replayed as one huge step
    const IClock* clock = nullptr;  // null: the system clock
    // Headless: the longest a frame waits for background work before stepping anyway.
    double workWaitSeconds = 30.0;
    // Window pacing: frames a second while only decorative changes are made, and the
    // longest pause between frames when nothing happens (conditions waited on are tested
    // at least this often). 0 idle seconds: always the target rate.
    int decorativeFrameRate = 30;
    double idleFrameSeconds = 0.1;
};

struct RunLimits {
    std::int64_t maxFrames = -1;  // -1: until Quit()
    double maxSeconds = -1.0;     // of frame time (virtual when headless)
};

class Runtime {
public:
    explicit Runtime(RuntimeDef def = {});
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    // The parent of every top-level node; never destroyed before the runtime.
    Node& Root() { return *root_; }
    Node& CreateNode(std::string name, Node* parent = nullptr);
    Node& Instantiate(const Node& source, Node* parent = nullptr);
    // Runs `task` on a hidden node of its own under the root, so it goes on when the
    // component that started it is destroyed; the node goes when the task ends.
    TaskHandle StartBackground(Task task);

    Time& GetTime() { return time_; }
    const Time& GetTime() const { return time_; }
    TaskRunner& Tasks() { return tasks_; }
    TweenManager& Tweens() { return tweens_; }
    // Jobs on other threads the game waits on; headless Run() steps no virtual time while
    // any is out (see WorkTracker).
    WorkTracker& Work() { return work_; }
    const IClock& Clock() const { return *clock_; }

    void SetTargetFrameRate(int fps) { def_.targetFrameRate = fps > 0 ? fps : 60; }
    // How a windowed Run() waits up to `seconds` for the next frame, returning early when
    // input arrives (null: it sleeps the whole time).
    void SetIdleWait(std::function<void(double seconds)> wait) { idleWait_ = std::move(wait); }
    // Seconds from the start of the last Step() until the next one is due (see above).
    double NextFrameDelay() const;
    int TargetFrameRate() const { return def_.targetFrameRate; }
    bool Headless() const { return def_.headless; }

    void AddSystem(IRuntimeSystem& system);
    void RemoveSystem(IRuntimeSystem& system);

    // One frame with the given real delta (seconds).
    void Step(float realDelta);
    // Runs frames until Quit() or a limit; returns the number of frames run.
    std::int64_t Run(RunLimits limits = {});
    void Quit() { quit_ = true; }
    bool QuitRequested() const { return quit_; }

    // Queues a focus change; delivered in the next frame's event stage.
    void PostFocus(bool focused);
    bool HasFocus() const { return focused_; }

    // Bumped by anything that changes what a frame would show; renderers skip
    // redrawing when neither count has moved. Changes made by decorative tweens
    // and behaviours go to the decorative count (see ChangeCounter).
    std::uint64_t ChangeCount() const { return changes_.Count(); }
    std::uint64_t DecorativeChangeCount() const { return changes_.DecorativeCount(); }
    void MarkChanged() { changes_.Mark(); }
    ChangeCounter& Changes() { return changes_; }

private:
    friend class Behaviour;
    friend class Node;

    void Register(Behaviour& b);
    void Unregister(Behaviour& b);
    void CompactLive();
    template <typename F>
    void ForEachLive(F&& f);
    void ScheduleDestroy(Node& node);
    void DeliverFocus();
    void RunUpdates();
    void RunFixedUpdates();
    void DestroyMarked();

    RuntimeDef def_;
    std::unique_ptr<IClock> ownClock_;
    const IClock* clock_;
    WorkTracker work_;       // before the nodes: goes last, once jobs they started are over
    ChangeCounter changes_;  // before the tweens, which hold a pointer to it
    Time time_;
    TaskRunner tasks_;
    TweenManager tweens_;
    std::shared_ptr<Node> root_;
    std::vector<IRuntimeSystem*> systems_;
    std::vector<Behaviour*> live_;  // update order; null slots are compacted after a pass
    bool updating_ = false;
    bool liveHoles_ = false;
    std::vector<std::weak_ptr<Node>> toDestroy_;
    std::vector<bool> pendingFocus_;
    bool focused_ = true;
    bool quit_ = false;
    bool workWaitTimedOut_ = false;
    float fixedAccumulator_ = 0.f;
    std::uint64_t changesAtStep_ = 0;
    std::uint64_t decorativeAtStep_ = 0;
    std::function<void(double)> idleWait_;
};

}  // namespace engine

/*
 * Runs the game frame by frame: Run chooses each delta and paces the loop, Step takes that delta
 * through the stages, and NextFrameDelay compares the change counts with those noted at the start
 * of the step to decide how long to rest. Behaviours sit in one flat list that can change while it
 * is being walked, because removed entries are only blanked until the outermost pass ends. Node
 * destruction is queued in the same spirit and carried out late in the step, before rendering.
 */
#include "engine/core/Runtime.h"

#include <algorithm>
#include <chrono>
#include <limits>
#include <thread>

#include "engine/core/BackgroundTask.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"

namespace engine {

Runtime::Runtime(RuntimeDef def)
    : def_(def),
      ownClock_(def.clock ? nullptr : std::make_unique<SystemClock>()),
      clock_(def.clock ? def.clock : ownClock_.get()),
      tasks_(time_) {
    time_.SetFixedDeltaTime(def_.fixedStep);
    tweens_.SetChangeCounter(&changes_);
    // def_ already holds this value; the setter turns zero or a negative rate into 60, so the
    // divisions by the rate further down stay valid.
    SetTargetFrameRate(def_.targetFrameRate);
    root_ = Node::Make(*this, "");
    root_->activeInHierarchy_ = true;
}

Runtime::~Runtime() {
    tweens_.KillAll(false);
    tasks_.StopAll();
    root_->DestroyTree();
    // Teardown callbacks may have started more work.
    tweens_.KillAll(false);
    tasks_.StopAll();
    // Released here and not by member destruction: live_ and toDestroy_ are declared after root_
    // and would be gone before it.
    root_.reset();
}

Node& Runtime::CreateNode(std::string name, Node* parent) {
    return (parent ? *parent : *root_).AddChild(std::move(name));
}

TaskHandle Runtime::StartBackground(Task task) {
    return CreateNode("[BackgroundTask]").AddBehaviour<BackgroundTask>().Begin(std::move(task));
}

Node& Runtime::Instantiate(const Node& source, Node* parent) {
    return Node::Instantiate(source, parent ? *parent : *root_);
}

void Runtime::AddSystem(IRuntimeSystem& system) {
    // A system added twice is still called once per stage. Only its address is kept, so it must be
    // removed before it dies.
    if (std::find(systems_.begin(), systems_.end(), &system) == systems_.end()) {
        systems_.push_back(&system);
    }
}

void Runtime::RemoveSystem(IRuntimeSystem& system) {
    std::erase(systems_, &system);
}

void Runtime::PostFocus(bool focused) {
    pendingFocus_.push_back(focused);
}

void Runtime::Register(Behaviour& b) {
    // The slot is the behaviour's index in live_, which lets Unregister find it without a search.
    b.updateSlot_ = static_cast<int>(live_.size());
    live_.push_back(&b);
}

void Runtime::Unregister(Behaviour& b) {
    if (b.updateSlot_ < 0) {
        return;
    }
    // Blanked, not erased: erasing during a pass would shift later behaviours and make the loop
    // skip one.
    live_[static_cast<std::size_t>(b.updateSlot_)] = nullptr;
    b.updateSlot_ = -1;
    liveHoles_ = true;
    CompactLive();
}

void Runtime::CompactLive() {
    // Slots are only closed between passes, so indices stay valid while iterating.
    if (updating_ || !liveHoles_) {
        return;
    }
    // Keeps the update order and renumbers the slots: [A, null, C] becomes [A, C], and C's slot
    // goes from 2 to 1.
    std::erase(live_, nullptr);
    for (std::size_t i = 0; i < live_.size(); ++i) {
        live_[i]->updateSlot_ = static_cast<int>(i);
    }
    liveHoles_ = false;
}

// Walks by index and rereads the size each turn, so behaviours registered by a callback are
// reached in the same pass. The earlier value of updating_ is restored at the end, so a nested
// pass leaves compaction to the outermost one.
template <typename F>
void Runtime::ForEachLive(F&& f) {
    bool outer = updating_;
    updating_ = true;
    for (std::size_t i = 0; i < live_.size(); ++i) {
        if (Behaviour* b = live_[i]) {
            f(*b);
        }
    }
    updating_ = outer;
    CompactLive();
}

void Runtime::ScheduleDestroy(Node& node) {
    // Held weakly, so a node that is freed before the destroy stage is simply passed over.
    toDestroy_.push_back(node.Weak());
}

void Runtime::DeliverFocus() {
    while (!pendingFocus_.empty()) {
        bool focused = pendingFocus_.front();
        pendingFocus_.erase(pendingFocus_.begin());
        // Repeats are dropped: starting focused, a queue of true, false, false, true delivers only
        // false and then true.
        if (focused == focused_) {
            continue;
        }
        focused_ = focused;
        ForEachLive([focused](Behaviour& b) { b.OnApplicationFocus(focused); });
    }
}

void Runtime::RunFixedUpdates() {
    const float step = time_.FixedDeltaTime();
    // The remainder carries over: with a 0.02 s step, a 0.05 s delta runs two steps and leaves
    // about 0.01 s for the next frame.
    fixedAccumulator_ += time_.DeltaTime();
    int budget = 8;  // a stalled frame does not turn into a burst of hundreds of steps
    while (fixedAccumulator_ >= step && budget-- > 0) {
        fixedAccumulator_ -= step;
        ForEachLive([this](Behaviour& b) {
            if (b.started_) {
                ChangeCounter::DecorativeScope scope(&changes_, b.decorative_);
                b.FixedUpdate();
            }
        });
    }
    // The budget falls below zero only when a ninth step was still due; that backlog is dropped.
    // After exactly eight steps with less than one step left, the remainder is kept.
    if (budget < 0) {
        fixedAccumulator_ = 0.f;
    }
}

void Runtime::RunUpdates() {
    // Start for everything enabled before this pass (and during it), then Update
    // for every started behaviour; ones enabled during Update start next frame.
    ForEachLive([](Behaviour& b) {
        if (!b.started_) {
            // Set before the call, so a pass nested inside Start does not start the behaviour
            // again.
            b.started_ = true;
            b.Start();
        }
    });
    ForEachLive([this](Behaviour& b) {
        if (b.started_) {
            ChangeCounter::DecorativeScope scope(&changes_, b.decorative_);
            b.Update();
        }
    });
}

void Runtime::DestroyMarked() {
    while (!toDestroy_.empty()) {
        // Taken out of the member first, because teardown may mark more nodes; the outer loop
        // handles those in this same frame.
        auto batch = std::move(toDestroy_);
        toDestroy_.clear();
        for (auto& weak : batch) {
            // The locked pointer keeps the node alive through both DestroyTree and Detach.
            auto node = weak.lock();
            if (!node || node->destroyed_) {
                continue;
            }
            node->DestroyTree();
            node->Detach();
            MarkChanged();
        }
    }
}

void Runtime::Step(float realDelta) {
    // Noted before any stage runs, so a change made anywhere in this step shows up in
    // NextFrameDelay.
    changesAtStep_ = changes_.Count();
    decorativeAtStep_ = changes_.DecorativeCount();
    // A negative delta becomes 0, and with the default limit a 1 s stall advances the frame by
    // 0.25 s.
    float dt = std::clamp(realDelta, 0.f, def_.maxDeltaTime);
    time_.BeginFrame(dt);
    for (std::size_t i = 0; i < systems_.size(); ++i) {
        systems_[i]->PollEvents(*this);
    }
    DeliverFocus();
    for (std::size_t i = 0; i < systems_.size(); ++i) {
        systems_[i]->DispatchPointers(*this);
    }
    RunFixedUpdates();
    RunUpdates();
    tasks_.Tick();
    tweens_.Tick(time_);
    DestroyMarked();
    for (std::size_t i = 0; i < systems_.size(); ++i) {
        systems_[i]->Render(*this);
    }
}

double Runtime::NextFrameDelay() const {
    const double frame = 1.0 / def_.targetFrameRate;
    const TweenManager::Playing playing = tweens_.PlayingKinds();
    const TaskRunner::Wake wake = tasks_.NextWake();
    if (def_.idleFrameSeconds <= 0.0 || changes_.Count() != changesAtStep_ || playing.ordinary ||
        wake.nextFrame || work_.InFlight() > 0) {
        return frame;
    }
    double delay = def_.idleFrameSeconds;
    if ((playing.any || changes_.DecorativeCount() != decorativeAtStep_) &&
        def_.decorativeFrameRate > 0) {
        // A little ahead of the renderer's slot, so that waking late never skips one.
        delay = std::min(delay, 0.95 / def_.decorativeFrameRate);
    }
    // A timed wait runs on the frame at or after its time: start that frame a little late
    // rather than a whole frame late. The step that follows measures the real time taken.
    constexpr double kLate = 0.001;
    if (wake.realUntil < std::numeric_limits<double>::infinity()) {
        delay = std::min(delay, wake.realUntil - time_.UnscaledTotalTime() + kLate);
    }
    // With time stopped a scaled wait cannot come due, so it is left out, which also avoids
    // dividing by zero. At scale 0.5, 0.04 s of game time left means 0.081 s of real delay.
    if (wake.scaledUntil < std::numeric_limits<double>::infinity() && time_.TimeScale() > 0.f) {
        delay = std::min(delay, (wake.scaledUntil - time_.TotalTime()) / time_.TimeScale() + kLate);
    }
    // An overdue wait gives a negative delay; one regular frame is the floor.
    return std::max(delay, frame);
}

std::int64_t Runtime::Run(RunLimits limits) {
    using Clock = std::chrono::steady_clock;
    std::int64_t frames = 0;
    double elapsed = 0.0;
    auto last = Clock::now();
    // Quit is looked at only between frames, so a frame that asks for it still finishes.
    while (!quit_) {
        if (limits.maxFrames >= 0 && frames >= limits.maxFrames) {
            break;
        }
        if (limits.maxSeconds >= 0.0 && elapsed >= limits.maxSeconds) {
            break;
        }
        const auto frameTime = std::chrono::duration<double>(1.0 / def_.targetFrameRate);
        float dt = static_cast<float>(frameTime.count());
        auto frameStart = Clock::now();
        // The first windowed frame has no earlier one to measure from, so it uses the nominal
        // frame time.
        if (!def_.headless && frames > 0) {
            dt = std::chrono::duration<float>(frameStart - last).count();
        }
        last = frameStart;
        if (def_.headless) {
            const auto limit =
                std::chrono::milliseconds(static_cast<std::int64_t>(def_.workWaitSeconds * 1000.0));
            // Each later frame waits again up to the limit, but the message is logged once per
            // runtime.
            if (!work_.WaitIdle(limit) && !workWaitTimedOut_) {
                workWaitTimedOut_ = true;
                Log::Error("[Runtime] background work still running after {} s; stepping on",
                           def_.workWaitSeconds);
            }
        }
        Step(dt);
        ++frames;
        // Counts the delta before Step clamps it, so a long stall uses up maxSeconds in full.
        elapsed += dt;
        if (!def_.headless) {
            // Never faster than the target rate; past one frame, input may cut the wait short.
            const auto regular =
                frameStart + std::chrono::duration_cast<Clock::duration>(frameTime);
            std::this_thread::sleep_until(regular);
            const auto due = frameStart + std::chrono::duration_cast<Clock::duration>(
                                              std::chrono::duration<double>(NextFrameDelay()));
            // Measured from the frame's start: with a 100 ms delay at 60 fps, about 83 ms are left
            // after the regular sleep.
            const double rest = std::chrono::duration<double>(due - Clock::now()).count();
            if (rest > 0.0) {
                if (idleWait_) {
                    idleWait_(rest);
                } else {
                    std::this_thread::sleep_until(due);
                }
            }
        }
    }
    return frames;
}

}  // namespace engine

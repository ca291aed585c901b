/*
 * Drives coroutines by hand. Start puts a task's frame on a stack of its own, and Drive resumes
 * the top frame until it parks on a wait, ends or is stopped; Tick later asks Ready which parked
 * stacks may go on. The wait lives in the top frame's promise: await_suspend writes it, Ready and
 * NextWake read it. End destroys the frames and records the outcome in the state shared with the
 * handles. ticking_ counts the walks over tasks_ in progress, and entries are erased only when it
 * is 0.
 */
#include "engine/core/TaskRunner.h"

#include <algorithm>

#include <exception>

#include "engine/core/Log.h"

namespace engine {

void WaitAwaiter::await_suspend(Task::Handle h) {
    auto& promise = h.promise();
    promise.wait = std::move(wait);
    if (promise.runner == nullptr) {
        return;
    }
    const Time& time = promise.runner->GetTime();
    switch (promise.wait.kind) {
        case WaitKind::NextFrame:
            // Ready wants a greater count, so a wait made in frame 7 is over in frame 8, however
            // often it is tested within frame 7.
            promise.wait.frame = time.FrameCount();
            break;
        case WaitKind::ScaledTime:
            // Turns the relative wait into a deadline on the game clock: 2 seconds asked for at
            // total time 12.5 become 14.5.
            promise.wait.until += time.TotalTime();
            break;
        case WaitKind::RealTime:
            promise.wait.until += time.UnscaledTotalTime();
            break;
        default:
            break;
    }
}

WaitAwaiter NextFrame() {
    return WaitAwaiter{TaskWait{.kind = WaitKind::NextFrame}, false};
}

WaitAwaiter WaitSeconds(float seconds) {
    return WaitAwaiter{TaskWait{.kind = WaitKind::ScaledTime, .until = seconds}, seconds <= 0.f};
}

WaitAwaiter WaitRealSeconds(float seconds) {
    return WaitAwaiter{TaskWait{.kind = WaitKind::RealTime, .until = seconds}, seconds <= 0.f};
}

WaitAwaiter WaitUntil(std::function<bool()> condition) {
    // Tested before the move below takes the function away. An empty function throws
    // std::bad_function_call here.
    bool now = condition();
    return WaitAwaiter{TaskWait{.kind = WaitKind::Condition, .condition = std::move(condition)},
                       now};
}

WaitAwaiter WaitWhile(std::function<bool()> condition) {
    return WaitUntil([c = std::move(condition)] { return !c(); });
}

void TaskHandle::Stop() {
    if (state_ && state_->status == TaskStatus::Running) {
        if (state_->runner) {
            state_->runner->Stop(*state_);
        } else {
            state_->status = TaskStatus::Cancelled;
        }
    }
}

TaskRunner::TaskRunner(const Time& time) : time_(time) {}

TaskRunner::~TaskRunner() {
    // Clears the runner pointer in the state of each running task, so a handle that outlives the
    // runner doesn't call into it.
    StopAll();
}

TaskHandle TaskRunner::Start(Task task) {
    auto state = std::make_shared<TaskState>();
    state->runner = this;
    if (!task.Valid()) {
        state->status = TaskStatus::Finished;
        state->runner = nullptr;
        return TaskHandle(state);
    }
    auto running = std::make_unique<Running>();
    running->state = state;
    Task::Handle h = task.Release();
    h.promise().runner = this;
    running->stack.push_back(h);
    // The entry is on the heap, so this reference holds when the task starts others and tasks_
    // reallocates. Drive may erase the entry if the task ends at once, so only `state` is used
    // after it.
    Running& r = *running;
    tasks_.push_back(std::move(running));
    Drive(r);
    return TaskHandle(state);
}

bool TaskRunner::Ready(const TaskWait& wait) const {
    switch (wait.kind) {
        case WaitKind::None:
            return true;
        case WaitKind::NextFrame:
            return time_.FrameCount() > wait.frame;
        case WaitKind::ScaledTime:
            return time_.TotalTime() >= wait.until;
        case WaitKind::RealTime:
            return time_.UnscaledTotalTime() >= wait.until;
        case WaitKind::Condition:
            return !wait.condition || wait.condition();
    }
    return true;
}

void TaskRunner::Drive(Running& r) {
    while (r.state->status == TaskStatus::Running && !r.stack.empty()) {
        Task::Handle top = r.stack.back();
        // Without the reset, a suspension that sets no wait would be judged by the old one.
        top.promise().wait = {};
        r.executing = true;  // a task may start or stop others while it runs
        top.resume();
        r.executing = false;
        // Checked before done(): a task that asks for its own stop and then returns still ends as
        // Cancelled. End may free r, so nothing touches r after it.
        if (r.state->stopRequested) {
            End(r, TaskStatus::Cancelled);
            return;
        }
        auto& promise = top.promise();
        if (top.done()) {
            // An error in a child ends the whole stack: the parent frames are destroyed, not
            // resumed, so they can't catch it.
            if (promise.error) {
                try {
                    std::rethrow_exception(promise.error);
                } catch (const std::exception& e) {
                    Log::Error("[Task] failed: {}", e.what());
                } catch (...) {
                    Log::Error("[Task] failed with an unknown exception");
                }
                End(r, TaskStatus::Failed);
                return;
            }
            r.stack.pop_back();
            top.destroy();
            if (r.stack.empty()) {
                End(r, TaskStatus::Finished);
                return;
            }
            continue;  // the parent goes on in the same frame
        }
        if (promise.pendingChild) {
            Task::Handle child = std::exchange(promise.pendingChild, {});
            // Without the runner, await_suspend couldn't turn the child's waits into deadlines.
            child.promise().runner = this;
            r.stack.push_back(child);
            continue;  // a child starts at once
        }
        return;  // parked on a wait
    }
}

void TaskRunner::End(Running& r, TaskStatus status) {
    while (!r.stack.empty()) {
        r.stack.back().destroy();
        r.stack.pop_back();
    }
    r.state->status = status;
    r.state->runner = nullptr;
    // During a walk over tasks_ the entry stays, since erasing would shift the indices; the walk's
    // owner drops it afterwards.
    if (ticking_ == 0) {
        std::erase_if(tasks_, [&](const auto& t) { return t.get() == &r; });
    }
}

void TaskRunner::Stop(TaskState& state) {
    for (auto& t : tasks_) {
        if (t->state.get() != &state || state.status != TaskStatus::Running) {
            continue;
        }
        if (t->executing) {
            state.stopRequested = true;  // ended once it suspends
        } else {
            End(*t, TaskStatus::Cancelled);
        }
        // End may have erased from tasks_ and made the loop's iterators invalid, so the loop must
        // not go on.
        return;
    }
}

TaskRunner::Wake TaskRunner::NextWake() const {
    Wake w;
    for (const auto& t : tasks_) {
        if (t->state->status != TaskStatus::Running || t->stack.empty()) {
            continue;
        }
        const TaskWait& wait = t->stack.back().promise().wait;
        switch (wait.kind) {
            case WaitKind::None:
            case WaitKind::NextFrame:
                w.nextFrame = true;
                break;
            case WaitKind::ScaledTime:
                w.scaledUntil = std::min(w.scaledUntil, wait.until);
                break;
            case WaitKind::RealTime:
                w.realUntil = std::min(w.realUntil, wait.until);
                break;
            case WaitKind::Condition:
                w.polled = true;
                break;
        }
    }
    return w;
}

void TaskRunner::Tick() {
    ++ticking_;
    // Fixed up front: tasks started during this pass are appended past this count, so they aren't
    // resumed a second time in it.
    const std::size_t count = tasks_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Running& r = *tasks_[i];
        if (r.state->status != TaskStatus::Running || r.stack.empty()) {
            continue;
        }
        if (Ready(r.stack.back().promise().wait)) {
            Drive(r);
        }
    }
    --ticking_;
    if (ticking_ == 0) {
        std::erase_if(tasks_,
                      [](const auto& t) { return t->state->status != TaskStatus::Running; });
    }
}

void TaskRunner::StopAll() {
    // Keeps End from erasing entries under the range loop.
    ++ticking_;
    for (auto& t : tasks_) {
        if (t->state->status == TaskStatus::Running) {
            End(*t, TaskStatus::Cancelled);
        }
    }
    --ticking_;
    if (ticking_ == 0) {
        tasks_.clear();
    }
}

std::size_t TaskRunner::Count() const {
    std::size_t n = 0;
    for (const auto& t : tasks_) {
        n += t->state->status == TaskStatus::Running ? 1 : 0;
    }
    return n;
}

}  // namespace engine

#pragma once
// A started task as seen from outside: its end state, and a way to stop it.

#include <memory>

namespace engine {

class TaskRunner;

enum class TaskStatus { Running, Finished, Cancelled, Failed };

struct TaskState {
    TaskStatus status = TaskStatus::Running;
    TaskRunner* runner = nullptr;  // cleared when the runner goes away
    bool stopRequested = false;
};

class TaskHandle {
public:
    TaskHandle() = default;
    explicit TaskHandle(std::shared_ptr<TaskState> state) : state_(std::move(state)) {}

    bool Valid() const { return static_cast<bool>(state_); }
    TaskStatus Status() const { return state_ ? state_->status : TaskStatus::Cancelled; }
    bool IsRunning() const { return Status() == TaskStatus::Running; }
    bool IsDone() const { return !IsRunning(); }
    // Ends the task; its coroutine frames are destroyed (at once unless it is running now).
    void Stop();

private:
    std::shared_ptr<TaskState> state_;
};

}  // namespace engine

#pragma once
// Advances tasks once per frame. Each started task is a stack of coroutine
// frames (the task and the children it awaits); only the innermost runs.

#include <cstddef>
#include <limits>
#include <memory>
#include <vector>

#include "engine/core/Task.h"
#include "engine/core/TaskHandle.h"
#include "engine/core/Time.h"

namespace engine {

class TaskRunner {
public:
    explicit TaskRunner(const Time& time);
    ~TaskRunner();
    TaskRunner(const TaskRunner&) = delete;
    TaskRunner& operator=(const TaskRunner&) = delete;

    // Runs the task up to its first suspension and keeps it until it ends.
    TaskHandle Start(Task task);
    // Resumes every task whose wait is over. Tasks started during the tick wait for the next.
    void Tick();
    void StopAll();
    std::size_t Count() const;

    // When the running tasks next want to run: on the next frame (a NextFrame wait), when a
    // game or real total time is reached (infinity: none), or when a condition tested each
    // frame comes true (`polled`; no time is known).
    struct Wake {
        bool nextFrame = false;
        bool polled = false;
        double scaledUntil = std::numeric_limits<double>::infinity();
        double realUntil = std::numeric_limits<double>::infinity();
    };
    Wake NextWake() const;

    const Time& GetTime() const { return time_; }

    // For TaskHandle::Stop.
    void Stop(TaskState& state);

private:
    struct Running {
        std::vector<Task::Handle> stack;
        std::shared_ptr<TaskState> state;
        bool executing = false;
    };

    bool Ready(const TaskWait& wait) const;
    void Drive(Running& r);
    void End(Running& r, TaskStatus status);

    const Time& time_;
    std::vector<std::unique_ptr<Running>> tasks_;
    int ticking_ = 0;
};

}  // namespace engine

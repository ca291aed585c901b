#pragma once
// Resumable tasks: C++ coroutines advanced once per frame by a TaskRunner.
//
//   engine::Task Blink(Node& n) {
//       co_await engine::WaitSeconds(0.5f);     // scaled game time
//       co_await engine::WaitUntil([&] { return ready; });
//       co_await Child();                       // runs the child to its end first
//   }
//
// A task runs synchronously up to its first suspension when started, so work
// that never waits costs no frame. A child task is resumed at once when it is
// started, and its parent resumes in the same frame the child ends.
// An exception leaving a task is logged and ends that task as Failed.

#include <coroutine>
#include <exception>
#include <functional>
#include <utility>

namespace engine {

class TaskRunner;

enum class WaitKind { None, NextFrame, ScaledTime, RealTime, Condition };

struct TaskWait {
    WaitKind kind = WaitKind::None;
    double until = 0.0;   // ScaledTime / RealTime: total time to reach
    long long frame = 0;  // NextFrame: frame count at suspension
    std::function<bool()> condition;
};

class Task {
public:
    struct promise_type {
        TaskWait wait;
        TaskRunner* runner = nullptr;
        std::coroutine_handle<promise_type> pendingChild;
        std::exception_ptr error;

        Task get_return_object() {
            return Task(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept { error = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Task() = default;
    Task(Task&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Task& operator=(Task&& other) noexcept {
        if (this != &other) {
            Reset();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    Task(const Task&) = delete;
    Task& operator=(const Task&) = delete;
    ~Task() { Reset(); }

    bool Valid() const { return static_cast<bool>(handle_); }
    // Hands the coroutine frame over (to a runner or a parent task).
    Handle Release() { return std::exchange(handle_, {}); }

    // `co_await child` inside a task: the child runs to its end before the parent goes on.
    bool await_ready() const noexcept { return !handle_; }
    void await_suspend(Handle parent) noexcept { parent.promise().pendingChild = Release(); }
    void await_resume() const noexcept {}

private:
    explicit Task(Handle h) : handle_(h) {}
    void Reset() {
        if (handle_) {
            handle_.destroy();
            handle_ = {};
        }
    }
    Handle handle_;
};

// Awaitable that parks the task until the runner finds its wait over.
struct WaitAwaiter {
    TaskWait wait;
    bool ready = false;

    bool await_ready() const noexcept { return ready; }
    void await_suspend(Task::Handle h);
    void await_resume() const noexcept {}
};

WaitAwaiter NextFrame();
// Game time (follows the time scale); 0 or less does not wait.
WaitAwaiter WaitSeconds(float seconds);
// Unscaled frame time; 0 or less does not wait.
WaitAwaiter WaitRealSeconds(float seconds);
// Tested at once, then once per frame until true.
WaitAwaiter WaitUntil(std::function<bool()> condition);
WaitAwaiter WaitWhile(std::function<bool()> condition);

}  // namespace engine

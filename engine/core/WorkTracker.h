#pragma once
// Background work the game waits on: picture decodes, downloads, file writes on worker
// threads. Each job holds a WorkTicket from Begin() until its result is there for the main
// thread to pick up. A headless run waits, in real time and bounded, for every ticket
// before it steps virtual time (Runtime::Run), so a job always looks as if it took one
// frame and the same seed, flags and data give the same frames.
//
// Threads: Begin on any thread; a ticket may end on any thread; WaitIdle on the main one.
// A ticket outliving its tracker is harmless.

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <thread>
#include <type_traits>
#include <utility>

namespace engine {

class WorkTracker {
    struct State {
        std::mutex mutex;
        std::condition_variable idle;
        std::size_t inFlight = 0;
        std::size_t threads = 0;  // Async jobs still running
    };

public:
    class Ticket {
    public:
        Ticket() = default;
        ~Ticket() { End(); }
        Ticket(Ticket&& other) noexcept : state_(std::move(other.state_)) {}
        Ticket& operator=(Ticket&& other) noexcept {
            if (this != &other) {
                End();
                state_ = std::move(other.state_);
            }
            return *this;
        }
        Ticket(const Ticket&) = delete;
        Ticket& operator=(const Ticket&) = delete;
        // The job's result is where its reader looks: the work is over.
        void End();

    private:
        friend class WorkTracker;
        explicit Ticket(std::shared_ptr<State> state) : state_(std::move(state)) {}
        std::shared_ptr<State> state_;
    };

    WorkTracker() : state_(std::make_shared<State>()) {}
    // Waits (bounded) for Async jobs still running, so none outlives the process's logging.
    ~WorkTracker();
    WorkTracker(const WorkTracker&) = delete;
    WorkTracker& operator=(const WorkTracker&) = delete;

    Ticket Begin();
    std::size_t InFlight() const;
    // Blocks until no ticket is out or `limit` has passed; true when idle.
    bool WaitIdle(std::chrono::milliseconds limit) const;

    // Runs `job` on a thread of its own under a ticket that ends once the future is ready.
    template <typename F>
    std::future<std::invoke_result_t<F>> Async(F job) {
        using R = std::invoke_result_t<F>;
        std::promise<R> promise;
        auto future = promise.get_future();
        {
            std::lock_guard lock(state_->mutex);
            ++state_->threads;
        }
        std::thread([state = state_, ticket = Begin(), promise = std::move(promise),
                     job = std::move(job)]() mutable {
            {
                F run = std::move(job);  // what the job holds goes before the ticket ends
                try {
                    if constexpr (std::is_void_v<R>) {
                        run();
                        promise.set_value();
                    } else {
                        promise.set_value(run());
                    }
                } catch (...) {
                    promise.set_exception(std::current_exception());
                }
            }
            ticket.End();
            {
                std::lock_guard lock(state->mutex);
                --state->threads;
            }
            state->idle.notify_all();
        }).detach();
        return future;
    }

private:
    std::shared_ptr<State> state_;
};

}  // namespace engine

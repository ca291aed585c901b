#pragma once
// The thread on which the ad stand-ins deliver their callbacks, as the real
// SDKs do. Callbacks are queued by Post (any thread) and handed to the thread
// only by Deliver, which the host calls once per frame and which returns when
// every handed-over callback has run: the callbacks run on another thread, yet
// a run with the same inputs sees them in the same frame every time.

#include <condition_variable>
#include <cstddef>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace sdk::ads {

class CallbackThread {
public:
    CallbackThread();
    ~CallbackThread();
    CallbackThread(const CallbackThread&) = delete;
    CallbackThread& operator=(const CallbackThread&) = delete;

    void Post(std::function<void()> callback);
    // Runs everything posted so far on the callback thread and waits for it.
    // Callbacks posted from inside a callback run in the same call.
    void Deliver();
    std::thread::id Id() const { return thread_.get_id(); }
    std::size_t Pending() const;

private:
    void Loop();

    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::vector<std::function<void()>> posted_;
    std::vector<std::function<void()>> handed_;
    bool busy_ = false;
    bool stop_ = false;
    std::thread thread_;
};

}  // namespace sdk::ads

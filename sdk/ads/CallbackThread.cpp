/*
 * Runs queued callbacks on a thread of its own while the caller of Deliver waits. Post fills
 * posted_, Deliver moves it to handed_ and wakes Loop, and Loop signals idle_ once both queues are
 * empty.
 */
#include "sdk/ads/CallbackThread.h"

#include <exception>

#include "engine/core/Log.h"

namespace sdk::ads {

CallbackThread::CallbackThread() : thread_([this] { Loop(); }) {}

CallbackThread::~CallbackThread() {
    {
        // Set under the mutex so that Loop cannot miss it between testing its condition and going
        // to sleep. Callbacks still in posted_ that were never handed over are dropped.
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    wake_.notify_all();
    thread_.join();
}

void CallbackThread::Post(std::function<void()> callback) {
    std::lock_guard lock(mutex_);
    posted_.push_back(std::move(callback));
}

std::size_t CallbackThread::Pending() const {
    std::lock_guard lock(mutex_);
    // Leaves out the batch Loop is running, which it has already taken from handed_.
    return posted_.size() + handed_.size();
}

void CallbackThread::Deliver() {
    std::unique_lock lock(mutex_);
    if (std::this_thread::get_id() == thread_.get_id()) {
        return;  // from inside a callback: the loop picks new posts up itself
    }
    // Rechecked after each wake-up, so a spurious one does no harm; busy_ covers the time when
    // both queues are empty but a callback still runs.
    while (!posted_.empty() || !handed_.empty() || busy_) {
        if (!posted_.empty() && handed_.empty() && !busy_) {
            handed_.swap(posted_);
            wake_.notify_all();
        }
        idle_.wait(lock);
    }
}

void CallbackThread::Loop() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stop_ || !handed_.empty(); });
        if (handed_.empty() && stop_) {
            return;
        }
        busy_ = true;
        while (!handed_.empty()) {
            std::vector<std::function<void()>> batch;
            batch.swap(handed_);
            // Run without the lock, because a callback may call Post, which takes the same mutex.
            lock.unlock();
            for (auto& callback : batch) {
                // One failing callback must not keep the rest of the batch from running or end the
                // thread.
                try {
                    callback();
                } catch (const std::exception& e) {
                    engine::Log::Error("[ads sdk] callback threw: {}", e.what());
                }
            }
            lock.lock();
            // Posted while running: part of the same delivery.
            if (!posted_.empty()) {
                handed_.swap(posted_);
            }
        }
        busy_ = false;
        idle_.notify_all();
    }
}

}  // namespace sdk::ads

/*
 * Counts jobs under one mutex and wakes waiters when a count drops.
 */
#include "engine/core/WorkTracker.h"

namespace engine {

void WorkTracker::Ticket::End() {
    if (!state_) {
        return;
    }
    // Emptying the member makes a second End do nothing, and the local keeps the mutex and
    // condition alive if the tracker has gone.
    auto state = std::move(state_);
    {
        std::lock_guard lock(state->mutex);
        --state->inFlight;
    }
    state->idle.notify_all();
}

WorkTracker::~WorkTracker() {
    std::unique_lock lock(state_->mutex);
    // Waits on threads, not inFlight, because a job's thread still runs after its ticket ends.
    state_->idle.wait_for(lock, std::chrono::seconds(30), [&] { return state_->threads == 0; });
}

WorkTracker::Ticket WorkTracker::Begin() {
    std::lock_guard lock(state_->mutex);
    ++state_->inFlight;
    return Ticket(state_);
}

std::size_t WorkTracker::InFlight() const {
    std::lock_guard lock(state_->mutex);
    return state_->inFlight;
}

bool WorkTracker::WaitIdle(std::chrono::milliseconds limit) const {
    std::unique_lock lock(state_->mutex);
    return state_->idle.wait_for(lock, limit, [&] { return state_->inFlight == 0; });
}

}  // namespace engine

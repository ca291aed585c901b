#pragma once
// First-in first-out queue that any thread may push to; the owner drains it
// (on the main thread in this game). Pop never blocks.

#include <deque>
#include <mutex>
#include <optional>
#include <utility>

namespace quorvane::analytics {

template <typename T>
class ThreadSafeQueue {
public:
    void Push(T value) {
        std::lock_guard lock(mutex_);
        items_.push_back(std::move(value));
    }

    std::optional<T> TryPop() {
        std::lock_guard lock(mutex_);
        if (items_.empty()) {
            return std::nullopt;
        }
        T value = std::move(items_.front());
        items_.pop_front();
        return value;
    }

    bool Empty() const {
        std::lock_guard lock(mutex_);
        return items_.empty();
    }

    void Clear() {
        std::lock_guard lock(mutex_);
        items_.clear();
    }

private:
    mutable std::mutex mutex_;
    std::deque<T> items_;
};

}  // namespace quorvane::analytics

#pragma once
// Multicast callback keyed by subscriber. Adding with a key already present
// replaces that subscriber's callback, so re-initialisation never doubles a
// handler. Adding or removing while the event is raised is safe: removals take
// effect at once (a removed callback is not called later in the same raise),
// additions are first called on the next raise.

#include <cstddef>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

template <typename... Args>
class Event {
public:
    using Callback = std::function<void(Args...)>;
    using Key = const void*;

    void Add(Key subscriber, Callback callback) {
        Remove(subscriber);
        entries_.push_back(
            Entry{subscriber, std::make_shared<const Callback>(std::move(callback)), true});
    }

    void Remove(Key subscriber) {
        for (auto& e : entries_) {
            if (e.live && e.key == subscriber) {
                e.live = false;
                dirty_ = true;
            }
        }
        Compact();
    }

    bool Contains(Key subscriber) const {
        for (const auto& e : entries_) {
            if (e.live && e.key == subscriber) {
                return true;
            }
        }
        return false;
    }

    std::size_t Count() const {
        std::size_t n = 0;
        for (const auto& e : entries_) {
            n += e.live ? 1 : 0;
        }
        return n;
    }

    void Clear() {
        for (auto& e : entries_) {
            e.live = false;
        }
        dirty_ = true;
        Compact();
    }

    // Calls each live subscriber in the order they were added.
    void Raise(Args... args) {
        ++raising_;
        // Entries added during the raise sit past `count` and wait for the next one;
        // indices stay valid because nothing is erased while raising_ > 0.
        const std::size_t count = entries_.size();
        for (std::size_t i = 0; i < count; ++i) {
            if (entries_[i].live) {
                auto callback = entries_[i].callback;  // survives a replace from inside
                (*callback)(args...);
            }
        }
        --raising_;
        Compact();
    }

    void operator()(Args... args) { Raise(args...); }

private:
    struct Entry {
        Key key;
        std::shared_ptr<const Callback> callback;
        bool live;
    };

    void Compact() {
        if (raising_ > 0 || !dirty_) {
            return;
        }
        std::erase_if(entries_, [](const Entry& e) { return !e.live; });
        dirty_ = false;
    }

    std::vector<Entry> entries_;
    int raising_ = 0;
    bool dirty_ = false;
};

}  // namespace engine

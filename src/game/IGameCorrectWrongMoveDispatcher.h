#pragma once
// Every find and every wrong tap of play, for widgets that show progress.

#include <functional>

namespace quorvane {

class IGameCorrectWrongMoveDispatcher {
public:
    virtual ~IGameCorrectWrongMoveDispatcher() = default;
    // Adding with a key already subscribed replaces that subscription.
    virtual void AddOnGameCorrectMoveEvent(const void* subscriber, std::function<void()> cb) = 0;
    virtual void RemoveOnGameCorrectMoveEvent(const void* subscriber) = 0;
    virtual void AddOnGameWrongMoveEvent(const void* subscriber, std::function<void()> cb) = 0;
    virtual void RemoveOnGameWrongMoveEvent(const void* subscriber) = 0;
};

}  // namespace quorvane

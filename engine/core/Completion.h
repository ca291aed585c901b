#pragma once
// The done-flag of a callback-style operation, safe to call after its waiter is
// gone (the callback shares the state):
//
//   engine::Completion<bool> accepted;
//   ShowPopup(accepted.Callback());
//   co_await accepted.Wait();            // no frame lost when called back at once
//   if (accepted.Value()) ...
//
// A callback is honoured once; later calls are ignored.

#include <functional>
#include <memory>
#include <optional>

#include "engine/core/Task.h"

namespace engine {

template <typename T = void>
class Completion {
public:
    std::function<void(T)> Callback() const {
        return [s = state_](T value) {
            if (!s->has_value()) {
                *s = std::move(value);
            }
        };
    }
    bool Done() const { return state_->has_value(); }
    const T& Value() const { return **state_; }
    WaitAwaiter Wait() const {
        return WaitUntil([s = state_] { return s->has_value(); });
    }

private:
    std::shared_ptr<std::optional<T>> state_ = std::make_shared<std::optional<T>>();
};

template <>
class Completion<void> {
public:
    std::function<void()> Callback() const {
        return [s = state_] { *s = true; };
    }
    bool Done() const { return *state_; }
    WaitAwaiter Wait() const {
        return WaitUntil([s = state_] { return *s; });
    }

private:
    std::shared_ptr<bool> state_ = std::make_shared<bool>(false);
};

}  // namespace engine

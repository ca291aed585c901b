#pragma once
// The lock shown after a quick run of wrong taps: a message and a countdown.

#include <functional>

namespace quorvane::ui {

class IMissClickLockScreen {
public:
    virtual ~IMissClickLockScreen() = default;
    // complete once the countdown has run out and the screen has hidden.
    virtual void Show(std::function<void()> complete) = 0;
};

}  // namespace quorvane::ui

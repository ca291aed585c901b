#pragma once
// The options screen as the start screen and paused play open it.

#include <functional>

namespace quorvane::ui {

class IOptionsScreen {
public:
    enum class ViewType { Options = 0, Pause = 1 };

    virtual ~IOptionsScreen() = default;
    // complete once the screen has closed.
    virtual void Show(ViewType viewType, std::function<void()> complete) = 0;
    // The timer was switched on here while it had been off: the level must restart.
    virtual bool NeedRestartLevel() const = 0;
};

}  // namespace quorvane::ui

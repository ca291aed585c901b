#pragma once
// The rate popup as the level loop shows it after a win.

#include <functional>

namespace quorvane::ui {

class IRateGameScreen {
public:
    virtual ~IRateGameScreen() = default;
    // onHideCallback once the popup is gone, or at once when it decides not to show.
    virtual void Show(std::function<void()> onHideCallback) = 0;
};

}  // namespace quorvane::ui

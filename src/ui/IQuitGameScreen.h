#pragma once
// The quit confirmation during play.

#include <functional>

#include "src/game/IPlayScreens.h"

namespace quorvane::ui {

class IQuitGameScreen {
public:
    virtual ~IQuitGameScreen() = default;
    virtual void Show(std::function<void(QuitBtnTypes)> answer) = 0;
};

}  // namespace quorvane::ui

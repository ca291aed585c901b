#pragma once
// The rate popup; until it is built it is never shown and closes at once.

#include <functional>

#include "engine/core/Log.h"

namespace quorvane::ui {

class RateGameScreen {
public:
    void Show(std::function<void()> onHideCallback) {
        engine::Log::Info("[UIManager] RateGameScreen.Show (not built yet)");
        if (onHideCallback) {
            onHideCallback();
        }
    }
};

}  // namespace quorvane::ui

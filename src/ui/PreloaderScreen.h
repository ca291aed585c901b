#pragma once
// The level-loading screen; until it is built every call completes at once.

#include <functional>

namespace quorvane::ui {

class PreloaderScreen {
public:
    void ShowProgress(float /*delay*/, float /*hideAfterSecs*/) {}
    void SetProgressValue(int /*percent*/) {}
    void Hide(std::function<void()> complete) {
        if (complete) {
            complete();
        }
    }
};

}  // namespace quorvane::ui

/*
 * Carries the callback given to Show() to the click handler that Wire() installs, so Wire() must
 * run once GetBtn is set.
 */
#include "src/ui/DailyHintScreen.h"

#include "src/ui/UIManager.h"

namespace quorvane::ui {

void DailyHintScreen::Wire() {
    if (GetBtn) {
        GetBtn->OnClick.Add(this, [this] {
            GetBtn->SetInteractable(false);
            // Taken out before it is called, so another click cannot run it again.
            if (auto cb = std::exchange(mOnGet, nullptr)) {
                cb();
            }
            hideScreen({});
        });
    }
}

void DailyHintScreen::Show(std::function<void()> onGetCallback) {
    setScreenType();
    mOnGet = std::move(onGetCallback);
    if (GetBtn) {
        GetBtn->SetInteractable(true);
    }
    showScreen([] { UIManager::ScreenShown("dailyhint"); }, false);
}

}  // namespace quorvane::ui

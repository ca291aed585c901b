/*
 * Shows a localised message with a retry button and hands a press on to the callback given to
 * Show. That stored callback marks the wait: it stays set until the hide has finished.
 */
#include "src/ui/SceneUnavailableScreen.h"

#include <utility>

#include "src/localization/LocalizationManager.h"

namespace quorvane::ui {

using localization::LocalizationManager;

void SceneUnavailableScreen::Wire() {
    if (retryBtn) {
        retryBtn->OnClick.Add(this, [this] { OnRetryClick(); });
    }
}

void SceneUnavailableScreen::Show(std::function<void()> onRetry) {
    mOnRetry = std::move(onRetry);
    if (titleText) {
        titleText->SetText(LocalizationManager::GetLoca("key_sceneunavailable_title"));
    }
    if (descrText) {
        descrText->SetText(LocalizationManager::GetLoca("key_sceneunavailable_descr"));
    }
    if (retryBtnText) {
        retryBtnText->SetText(LocalizationManager::GetLoca("key_sceneunavailable_retry_btn"));
    }
    if (retryBtn) {
        // A previous retry left the button disabled.
        retryBtn->SetInteractable(true);
    }
    showScreen(nullptr, false);
}

void SceneUnavailableScreen::OnRetryClick() {
    if (!mOnRetry) {
        return;
    }
    if (retryBtn) {
        retryBtn->SetInteractable(false);  // one retry per press
    }
    hideScreen([this] {
        // Emptied before the call, so a callback that calls Show again stores a new one that is
        // not wiped afterwards.
        if (auto cb = std::exchange(mOnRetry, nullptr)) {
            cb();
        }
    });
}

}  // namespace quorvane::ui

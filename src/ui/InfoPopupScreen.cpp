/*
 * Fills in and shows a two-text popup; OK hides it, and the stored callback runs from the hide's
 * completion.
 */
#include "src/ui/InfoPopupScreen.h"

#include "src/ui/UIManager.h"

namespace quorvane::ui {

void InfoPopupScreen::Wire() {
    if (okBtn) {
        okBtn->OnClick.Add(this, [this] { OnOkClick(); });
    }
}

void InfoPopupScreen::Show(const std::string& titletext, const std::string& descriptiontext,
                           std::function<void()> onHideComplete) {
    setScreenType();
    if (titleText) {
        titleText->SetText(titletext);
    }
    if (descrText) {
        descrText->SetText(descriptiontext);
    }
    mOnHideComplete = std::move(onHideComplete);
    // OnOkClick switches the button off against a second tap, so a popup shown again needs it back
    // on.
    if (okBtn) {
        okBtn->SetInteractable(true);
    }
    showScreen([] { UIManager::ScreenShown("info"); }, false);
}

void InfoPopupScreen::OnOkClick() {
    if (okBtn) {
        okBtn->SetInteractable(false);
    }
    hideScreen([this] {
        // Emptied before the call, so a callback that shows this popup again keeps the one it
        // stores.
        if (auto cb = std::exchange(mOnHideComplete, nullptr)) {
            cb();
        }
    });
}

}  // namespace quorvane::ui

/*
 * Asks whether to leave and passes the answer on through one callback. Show stores the callback
 * and opens the popup; either button starts the hide, and the answer is delivered only when that
 * has finished.
 */
#include "src/ui/QuitGameScreen.h"

#include "src/analytics/IGameEventsAnalytics.h"
#include "src/ui/UIManager.h"

namespace quorvane::ui {
namespace {

void SendPopupShow(analytics::PopupShowStatus status) {
    // Without an analytics service the popup works the same and simply reports nothing.
    if (auto* events = UIManager::Events()) {
        events->SendEvent__popup_show(analytics::PopupShowTypes::quit_game, status);
    }
}

}  // namespace

void QuitGameScreen::Wire() {
    if (quitBtn) {
        quitBtn->OnClick.Add(this, [this] { OnClick(QuitBtnTypes::QuitBtn); });
    }
    if (returnBtn) {
        returnBtn->OnClick.Add(this, [this] { OnClick(QuitBtnTypes::ReturnBtn); });
    }
}

void QuitGameScreen::SetTitle(const std::string& text) {
    if (titleText) {
        titleText->SetText(text);
    }
}

void QuitGameScreen::Show(std::function<void(QuitBtnTypes)> onBtnClickCallback) {
    setScreenType();
    mBtnClickCallback = std::move(onBtnClickCallback);
    // Reopens the popup to presses after an earlier close.
    closing_ = false;
    showScreen([] { UIManager::ScreenShown("quit"); }, false);
    SendPopupShow(analytics::PopupShowStatus::show);
}

void QuitGameScreen::OnClick(QuitBtnTypes button) {
    // A second press while closing would report twice.
    if (closing_ || !IsOpen()) {
        return;
    }
    closing_ = true;
    SendPopupShow(analytics::PopupShowStatus::close);
    hideScreen([this, button] {
        // Taken out before the call, so the callback may show this popup again without its new
        // callback being lost.
        if (auto cb = std::exchange(mBtnClickCallback, nullptr)) {
            cb(button);
        }
    });
}

}  // namespace quorvane::ui

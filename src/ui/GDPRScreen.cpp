/*
 * Shows the consent popup and reports its show, accept and close events. Show stores the caller's
 * callback and clears the answer; the Yes press sets the answer and calls Hide, which passes it to
 * the callback once the screen has hidden. Without an analytics object the events are dropped.
 */
#include "src/ui/GDPRScreen.h"

#include "engine/core/Log.h"
#include "src/analytics/IGameEventsAnalytics.h"
#include "src/ui/UIManager.h"

namespace quorvane::ui {

namespace {

void Send(analytics::PopupShowStatus status) {
    if (auto* events = UIManager::Events()) {
        events->SendEvent__popup_show(analytics::PopupShowTypes::gdpr, status);
    }
}

}  // namespace

void GDPRScreen::Wire() {
    if (yesBtn) {
        yesBtn->OnClick.Add(this, [this] {
            // Set before Hide, because the hide callback reads it.
            mAcceptRes = true;
            Send(analytics::PopupShowStatus::accept);
            Hide();
        });
    }
    if (termsBtn) {
        termsBtn->OnClick.Add(this, [this] { Open("#terms"); });
    }
    if (privacyBtn) {
        privacyBtn->OnClick.Add(this, [this] { Open("#privacy"); });
    }
}

void GDPRScreen::Show(std::function<void(bool)> onHideCallback) {
    setScreenType();
    Send(analytics::PopupShowStatus::show);
    mAcceptRes = false;
    mHideCallback = std::move(onHideCallback);
    if (yesBtn) {
        yesBtn->SetInteractable(true);
    }
    showScreen([] { UIManager::ScreenShown("gdpr"); }, false);
}

void GDPRScreen::Hide() {
    if (yesBtn) {
        yesBtn->SetInteractable(false);
    }
    Send(analytics::PopupShowStatus::close);
    hideScreen([this] {
        // Moved out first, so one Show gives at most one callback, and the callback may call Show
        // again.
        if (auto cb = std::exchange(mHideCallback, nullptr)) {
            cb(mAcceptRes);
        }
    });
}

void GDPRScreen::Open(const char* fragment) {
    const std::string url = policyUrl + fragment;
    engine::Log::Info("[GDPRScreen] open {}", url);
    if (openUrl) {
        openUrl(url);
    }
}

}  // namespace quorvane::ui

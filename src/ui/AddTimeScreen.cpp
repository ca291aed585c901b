/*
 * Connects the two offer buttons to one callback kept by Show, and switches the offer's content
 * and spinner on request. Wire attaches the click handlers; Show then stores the callback, opens
 * the screen and registers the ad button with the internet service. Restart and Hide both withdraw
 * that button before the screen starts to hide.
 */
#include "src/ui/AddTimeScreen.h"

#include "engine/core/Node.h"
#include "src/data/GlobalGameData.h"
#include "src/ui/EnglishTexts.h"

namespace quorvane::ui {

void AddTimeScreen::Wire() {
    if (AdsBtn) {
        AdsBtn->OnClick.Add(this, [this] { OnAdsClick(); });
    }
    if (RestartBtn) {
        RestartBtn->OnClick.Add(this, [this] { OnRestartClick(); });
    }
}

std::string AddTimeScreen::AdsButtonLabel(int seconds) {
    // The plural form of the number picks the key's suffix, and the number itself fills the text.
    return EnglishTexts::Format(
        "key_addtimescreen_get_btn_" + std::to_string(EnglishTexts::DeclensionIndex(seconds)),
        seconds);
}

void AddTimeScreen::Show(std::function<void(BtnTypes)> onBtnClickCallback) {
    setScreenType();
    mBtnClickCallback = std::move(onBtnClickCallback);
    if (adsBtnText) {
        adsBtnText->SetText(AdsButtonLabel(GlobalGameData::RewardTimeStandartMode()));
    }
    showScreen(nullptr, false);
    if (RestartBtn) {
        RestartBtn->SetInteractable(true);
    }
    if (AdsBtn) {
        // Enabled before registering, so that this line cannot undo a state the service sets on
        // the button.
        AdsBtn->SetInteractable(true);
        if (auto* internet = Internet()) {
            internet->RegisterButton(*AdsBtn);  // withdrawn while offline
        }
    }
}

void AddTimeScreen::SetInternet(IInternetButtons* internet) {
    internet_ = internet;
    // The reference lets Internet() return null once the behaviour is gone. An object that is not
    // a behaviour casts to null and is therefore ignored.
    internetAlive_ = engine::Ref<engine::Behaviour>(dynamic_cast<engine::Behaviour*>(internet));
}

void AddTimeScreen::WithdrawAdsBtn() {
    if (auto* internet = Internet(); internet && AdsBtn) {
        internet->UnregisterButton(*AdsBtn);
    }
}

void AddTimeScreen::HideUI() {
    if (m_HideOnPreloaderObj) {
        m_HideOnPreloaderObj->SetActive(false);
    }
}

void AddTimeScreen::ShowUI() {
    if (m_HideOnPreloaderObj) {
        m_HideOnPreloaderObj->SetActive(true);
    }
}

void AddTimeScreen::ShowPreloader() {
    if (m_AdPreloader) {
        m_AdPreloader->Show();
    }
}

void AddTimeScreen::HidePreloader() {
    if (m_AdPreloader) {
        m_AdPreloader->Hide();
    }
}

void AddTimeScreen::SetButtonsInteractable(bool interactable) {
    for (engine::Button* button : {AdsBtn, RestartBtn}) {
        if (button) {
            button->SetInteractable(interactable);
        }
    }
}

void AddTimeScreen::OnAdsClick() {
    // The offer stays up while the ad runs; the kept callback is used again if it fails.
    if (mBtnClickCallback) {
        // Called through a copy, because the callback may call Hide, which clears the member while
        // the function is still running.
        auto cb = mBtnClickCallback;
        cb(BtnTypes::AdsBtn);
    }
}

void AddTimeScreen::OnRestartClick() {
    WithdrawAdsBtn();
    hideScreen([this] {
        // Taken only when the hide is done, and emptied first so that the callback can call Show
        // with a new one.
        if (auto cb = std::exchange(mBtnClickCallback, nullptr)) {
            cb(BtnTypes::RestartBtn);
        }
    });
}

void AddTimeScreen::Hide(std::function<void()> complete) {
    WithdrawAdsBtn();
    // A restart whose hide is still running then finds no callback and reports nothing.
    mBtnClickCallback = nullptr;
    hideScreen(std::move(complete));
}

}  // namespace quorvane::ui

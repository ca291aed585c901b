#pragma once
// The time-up offer: more time for a rewarded ad, or restart the level. The ad
// button reports at once and leaves the offer up while the ad runs; restart
// hides the offer first and then reports.

#include <functional>
#include "src/ads/IAdPreloader.h"
#include "src/ui/AdSpinner.h"

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "src/game/IPlayScreens.h"
#include "src/services/IInternetButtons.h"
#include "src/ui/BaseScreen.h"

namespace quorvane::ui {

class AddTimeScreen : public BaseScreen, public ads::IAdPreloader {
public:
    using BtnTypes = AddTimeBtnTypes;

    engine::Button* AdsBtn = nullptr;
    engine::Button* RestartBtn = nullptr;
    engine::Text* adsBtnText = nullptr;
    // Hidden while the ad loads, the spinner shown in its place.
    engine::Node* m_HideOnPreloaderObj = nullptr;
    AdSpinner* m_AdPreloader = nullptr;
    void Wire();
    // The ad button is withdrawn while offline as long as the offer is up; `internet` is a
    // behaviour, left alone once it is gone. Null: never withdrawn.
    void SetInternet(IInternetButtons* internet);

    void Show(std::function<void(BtnTypes)> onBtnClickCallback);
    void Hide(std::function<void()> complete);
    // While its rewarded ad runs the offer's buttons do not answer.
    void Lock() override { SetButtonsInteractable(false); }
    void HideUI() override;
    void ShowPreloader() override;
    void HidePreloader() override;
    void ShowUI() override;
    void Unlock() override { SetButtonsInteractable(true); }
    // The ad button's label for a reward of `seconds`.
    static std::string AdsButtonLabel(int seconds);

protected:
    void setScreenType() override { CurrentScreenType = ScreenTypes::Other; }

private:
    void SetButtonsInteractable(bool interactable);
    void OnAdsClick();
    void OnRestartClick();
    void WithdrawAdsBtn();
    IInternetButtons* Internet() const { return internetAlive_ ? internet_ : nullptr; }

    IInternetButtons* internet_ = nullptr;
    engine::Ref<engine::Behaviour> internetAlive_;

    std::function<void(BtnTypes)> mBtnClickCallback;
};

}  // namespace quorvane::ui

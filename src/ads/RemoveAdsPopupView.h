#pragma once
// The watch-to-remove-ads popup's screen: close button, progress bar, and the
// watch section (button with icon and text, spinner, opacity group).

#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "src/ads/RemoveAdsPopupCirclePreloader.h"
#include "src/ads/RemoveAdsPopupSliderFillImageControll.h"
#include "src/ui/BaseScreen.h"
#include "src/ui/UiKit.h"

namespace quorvane::modules::rempveadspopup {

class RemoveAdsPopupView final : public ui::BaseScreen {
public:
    engine::Button* m_CloseBtn = nullptr;
    engine::Button* m_AdsBtn = nullptr;
    RemoveAdsPopupSliderFillImageControll* m_ProgressSlider = nullptr;
    RemoveAdsPopupCirclePreloader* m_CirclePreloaderAds = nullptr;
    engine::Text* m_AdsBtnText = nullptr;
    engine::Node* m_AdsBtnIcon = nullptr;
    engine::CanvasGroup* m_AdsCG = nullptr;

    engine::Button* CloseBtn() const { return m_CloseBtn; }
    engine::Button* AdsBtn() const { return m_AdsBtn; }
    RemoveAdsPopupSliderFillImageControll* ProgressSlider() const { return m_ProgressSlider; }
    RemoveAdsPopupCirclePreloader* CirclePreloaderAds() const { return m_CirclePreloaderAds; }
    engine::Text* AdsBtnText() const { return m_AdsBtnText; }
    engine::Node* AdsBtnIcon() const { return m_AdsBtnIcon; }
    engine::CanvasGroup* AdsCG() const { return m_AdsCG; }

    // The popup laid out under `parent`, stretched over it, inactive.
    static RemoveAdsPopupView& Build(const ui::UiKit& kit, engine::Node& parent, int adsToWatch,
                                     int periodSecs);

protected:
    void setScreenType() override { CurrentScreenType = ui::ScreenTypes::Other; }
};

}  // namespace quorvane::modules::rempveadspopup

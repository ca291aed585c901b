#include "src/standins/PopupsStandIn.h"

#include "engine/core/Log.h"
#include "src/ui/UIManager.h"

namespace quorvane::ui {

void OptionsScreenStandIn::Show(ViewType viewType, std::function<void()> complete) {
    engine::Log::Info("[stand-in] OptionsScreen.Show {}",
                      viewType == ViewType::Pause ? "Pause" : "Options");
    if (viewType != ViewType::Pause) {
        if (complete) {
            complete();
        }
        return;
    }
    UIManager::StartPauseScreenShow(StartPauseScreen::ScreenType::Pause,
                                    [complete = std::move(complete)](StartPauseScreen::BtnTypes) {
                                        if (complete) {
                                            complete();
                                        }
                                    });
}

void QuitGameScreenStandIn::Show(std::function<void(QuitBtnTypes)> answer) {
    engine::Log::Info("[stand-in] QuitGameScreen.Show: return");
    if (answer) {
        answer(QuitBtnTypes::ReturnBtn);
    }
}

void MissClickLockScreenStandIn::Show(std::function<void()> complete) {
    engine::Log::Info("[stand-in] MissClickLockScreen.Show");
    if (complete) {
        complete();
    }
}

void RateGameScreenStandIn::Show(std::function<void()> onHideCallback) {
    engine::Log::Info("[stand-in] RateGameScreen.Show");
    if (onHideCallback) {
        onHideCallback();
    }
}

}  // namespace quorvane::ui

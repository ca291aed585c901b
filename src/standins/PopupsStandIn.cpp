#include "src/standins/PopupsStandIn.h"

#include "engine/core/Log.h"

namespace quorvane::ui {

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

/*
 * Logs the request and runs the hide callback, if there is one, before Show returns.
 */
#include "src/standins/PopupsStandIn.h"

#include "engine/core/Log.h"

namespace quorvane::ui {

void RateGameScreenStandIn::Show(std::function<void()> onHideCallback) {
    engine::Log::Info("[stand-in] RateGameScreen.Show");
    if (onHideCallback) {
        onHideCallback();
    }
}

}  // namespace quorvane::ui

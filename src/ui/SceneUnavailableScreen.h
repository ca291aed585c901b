#pragma once
// Tells the player that the level's picture cannot be opened right now, over
// the fader, with a Retry button. Retry hides the message and then reports.

#include <functional>

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "src/ui/BaseScreen.h"

namespace quorvane::ui {

class SceneUnavailableScreen : public BaseScreen {
public:
    engine::Text* titleText = nullptr;
    engine::Text* descrText = nullptr;
    engine::Button* retryBtn = nullptr;
    engine::Text* retryBtnText = nullptr;
    void Wire();

    void Show(std::function<void()> onRetry);
    bool WaitsForRetry() const { return IsOpen() && static_cast<bool>(mOnRetry); }

protected:
    void setScreenType() override { CurrentScreenType = ScreenTypes::Other; }

private:
    void OnRetryClick();

    std::function<void()> mOnRetry;
};

}  // namespace quorvane::ui

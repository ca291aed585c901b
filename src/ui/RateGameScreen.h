#pragma once
// The rate popup: five stars and Rate. Shown between levels at most three
// times, at least 24 hours apart, never again once the player rated; Rate with
// five stars opens the game's store page. Each showing starts with empty stars;
// once the popup is closing, further presses do nothing (one store page, one
// rate event).

#include <functional>
#include <memory>
#include <string>

#include "engine/core/Sequence.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "src/ui/BaseScreen.h"
#include "src/ui/ButtonHandleClick.h"
#include "src/ui/IRateGameScreen.h"
#include "src/ui/RateGameScreen_StarsController.h"

namespace quorvane::ui {

class RateGameScreen : public BaseScreen, public IRateGameScreen {
public:
    static constexpr const char* SAVE_DATA_DONT_SHOW_AGAIN = "quorvane_rate_game_dontshow_again";
    static constexpr const char* SAVE_DATA_24HOURS_CHECK = "quorvane_rate_game_24hours_check";
    static constexpr const char* SAVE_DATA_SHOW_COUNT = "quorvane_rate_game_show_count";
    static constexpr int kMaxShowCount = 3;
    static constexpr double kMinHoursBetween = 24.0;

    // Set by whoever builds the popup, then Wire().
    engine::Button* CancelBtn = nullptr;
    engine::Button* rateButton = nullptr;  // the button under rateBtn
    ButtonHandleClick* rateBtn = nullptr;
    RateGameScreen_StarsController* starsController = nullptr;
    engine::Node* descrTextRT = nullptr;
    // The application's identifier in the store.
    std::string applicationId = "com.brindlemark.corvellan";
    void Wire();

    // Shows the popup when the rules allow it; otherwise calls `onHideCallback` at once.
    void Show(std::function<void()> onHideCallback) override;

    int StarsChosen() const { return mStarsIndx; }

protected:
    void setScreenType() override { CurrentScreenType = ScreenTypes::Other; }
    void OnDestroy() override;

private:
    bool MayShow();
    void OnStarsChosen(int stars);
    void OnRateClick();
    void OnCancelClick();
    void Close();
    void KillDescrSeq();

    std::shared_ptr<engine::Tween> mDescrSeq;
    int mStarsIndx = 0;
    bool mIsNative = false;
    bool closing_ = false;
    std::function<void()> mHideCallback;
};

}  // namespace quorvane::ui

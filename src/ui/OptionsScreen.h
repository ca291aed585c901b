#pragma once
// The options screen, also the pause screen during a level: switches for
// sounds, music, vibration and (when the configuration allows) the timer,
// remove-ads and privacy buttons, and OK (Continue while paused). Every switch
// change is stored at once; the sound, music and vibration players follow the
// stored settings.

#include <functional>
#include <string>

#include "engine/core/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "src/ui/BaseScreen.h"
#include "src/ui/IOptionsScreen.h"
#include "src/ui/ToggleBtn.h"

namespace quorvane::ui {

class OptionsScreen : public BaseScreen, public IOptionsScreen {
public:
    // Set by whoever builds the screen, then Wire().
    ToggleBtn* soundsToggle = nullptr;
    ToggleBtn* musicToggle = nullptr;
    ToggleBtn* vibroToggle = nullptr;
    ToggleBtn* timerToggle = nullptr;
    // Comfort settings (AccessibilitySettings), stored at once like the others.
    ToggleBtn* reducedMotionToggle = nullptr;
    ToggleBtn* largeTextToggle = nullptr;
    ToggleBtn* avoidColourToggle = nullptr;
    engine::Button* removeAdBtn = nullptr;
    engine::Button* okBtn = nullptr;
    engine::Button* policyPrivacyBtn = nullptr;
    engine::Node* timerTogglePanel = nullptr;
    engine::Node* debugPanel = nullptr;
    // Shown only in the pause view / only in the settings view; null: none.
    engine::Node* pauseOnlyPanel = nullptr;
    engine::Node* settingsOnlyPanel = nullptr;
    engine::Text* titleText = nullptr;
    engine::Text* btnText = nullptr;
    // The privacy page (a setting of the build).
    std::string privacyPolicyUrl = "https://brindlemark.example/policy#privacy";
    // Opens the watch-to-remove-ads popup; empty: the button does nothing.
    std::function<void()> onRemoveAds;
    void Wire();

    // `complete` once the screen has closed.
    void Show(ViewType viewType, std::function<void()> complete) override;
    // The timer was off when this showing began and is on now.
    bool NeedRestartLevel() const override;
    ViewType CurrentViewType() const { return mCurType; }

protected:
    void setScreenType() override { CurrentScreenType = ScreenTypes::Other; }

private:
    void DetachToggles();
    void AttachToggles();
    void OnOkClick();

    ViewType mCurType = ViewType::Options;
    std::function<void()> mCompleteCallback;
    bool mTimerEnabledOnShow = false;
};

}  // namespace quorvane::ui

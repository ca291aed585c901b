#pragma once
// The home screen (Play names the level) and its pause variant (Continue).
// The Start variant fades in under the fader and reveals itself by hiding it;
// leaving it covers the screen again and leaves the fader up for whoever
// receives the choice. The choice is reported once per showing.

#include <functional>
#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "src/ads/IAdsManager.h"

namespace quorvane::modules::achieves {
class AchieveMenuIcon;
}

namespace quorvane::ui {

class GlobalBackground;
class OptionsScreen;

class StartPauseScreen : public engine::Behaviour {
public:
    enum class ScreenType { Start = 0, Pause = 1 };
    enum class BtnTypes { Play = 0, Restart = 1, Endless = 2 };

    // Set by whoever builds the screen.
    engine::CanvasGroup* cg = nullptr;
    modules::achieves::AchieveMenuIcon* achievesIcon = nullptr;  // null: none
    engine::Button* startContinueBtn = nullptr;
    engine::Button* optionsBtn = nullptr;
    engine::Button* endlessBtn = nullptr;    // the start variant's way into the endless mode
    OptionsScreen* optionsScreen = nullptr;  // opened by Options; optional
    // The cross-promotion banner among the screen's children; started when the show ends.
    std::function<void()> bannerStartInit;
    engine::Text* startContinueBtnText = nullptr;
    engine::Text* titleText = nullptr;
    engine::Node* raysTr = nullptr;
    GlobalBackground* fader = nullptr;
    // The ads; null: Play is reported without one.
    ads::IAdsManager* ads = nullptr;
    // Subscribes to the button once the fields are set.
    void Wire();
    // Raised once the screen is fully visible (the fader gone), unless it was left before.
    engine::Event<> OnShownEvent;

    void Show(ScreenType type, std::function<void()> onShowDone,
              std::function<void(BtnTypes)> onBtnClick, std::function<void()> onHideStartCallback);
    void SetAlpha(float val);
    void SetAlphaAnim(float val);
    void HideAnim(std::function<void()> complete);
    void HideWithRestartBtn();
    // Presses Play/Continue as the player would (the back key on the pause screen).
    void PressPlay();

    bool IsShowing() const;
    ScreenType CurrentType() const { return mCurType; }

protected:
    void OnDestroy() override;

private:
    void ShowDone(unsigned gen);
    void Hide(std::function<void()> complete);
    void OnPlayClick();
    void OnOptionsClick();
    void Report(BtnTypes button);
    void SetButtonsInteractable(bool on);
    void KillSeq();
    void StartRays();
    void StopRays();

    ScreenType mCurType = ScreenType::Start;
    std::function<void(BtnTypes)> mOnBtnClickAction;
    std::function<void()> mOnHideStartCallback;
    std::function<void()> mOnShowComplete;
    std::shared_ptr<engine::Tween> mSeq;
    std::shared_ptr<engine::Tween> raysSeq_;
    std::shared_ptr<engine::Tween> mRaysScale_;
    unsigned generation_ = 0;
    bool mOptionsShowed = false;
};

}  // namespace quorvane::ui

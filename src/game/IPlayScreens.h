#pragma once
// The screens the level play controller drives. Every callback is called once,
// possibly inside the call; a screen that is not there completes at once.

#include <functional>

#include "src/game/MissedReview.h"

namespace quorvane {

namespace ads {
class IAdPreloader;
}

// The time-up offer's buttons.
enum class AddTimeBtnTypes { AdsBtn = 0, CloseBtn = 1, RestartBtn = 2 };
// The quit confirmation's answers.
enum class QuitBtnTypes { QuitBtn = 0, ReturnBtn = 1 };

class IPlayScreens {
public:
    virtual ~IPlayScreens() = default;

    // Stage interface: status bar, item panel, hint button, timer.
    virtual void ShowStageUIAnim() = 0;
    virtual void HideStageUIAnim(std::function<void()> hidden) = 0;
    virtual void UpdateStageUI() = 0;

    // The options screen in its pause view; `closed` once the player continues.
    virtual void ShowOptionsPause(std::function<void()> closed) = 0;
    virtual void QuitGameScreenShow(std::function<void(QuitBtnTypes)> answer) = 0;
    // The miss-click lock; `complete` when its countdown has run out.
    virtual void ShowMissClickLockScreen(std::function<void()> complete) = 0;

    // Time-up offer; the ad button reports at once and leaves the offer up.
    virtual void AddTimeScreenShow(std::function<void(AddTimeBtnTypes)> onBtnClick) = 0;
    virtual void AddTimeScreenHide(std::function<void()> hidden) = 0;
    // The offer as the spinner of its rewarded ad (may be null).
    virtual ads::IAdPreloader* AddTimeScreenPreloader() = 0;
    // The hint button as the spinner of its rewarded ad (may be null).
    virtual ads::IAdPreloader* HintButtonPreloader() = 0;

    // The start screen is up (focus changes there are not play's).
    virtual bool IsStartScreenShowing() const = 0;

    // The differences left unfound, circled in both views, after a lost or abandoned level;
    // `done` once the player goes on. Without a review screen `done` runs at once.
    virtual void ShowMissedReview(const MissedReview& review, std::function<void()> done) {
        (void)review;
        done();
    }
};

}  // namespace quorvane

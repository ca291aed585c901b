#pragma once
// Opens the challenge win screen under a container (the screen manager's dynamic popups)
// and reports the button the player chose once the screen has faded out and is gone.
// The controller lives on the screen's node and goes with it.

#include <functional>

#include "engine/core/Behaviour.h"
#include "src/challenges/DailyChallenges_WinScreen_View.h"

namespace quorvane::modules::dc {

class DailyChallenges_WinScreen_Controller : public engine::Behaviour {
public:
    using BtnTypes = ui::DCWinBtnTypes;

    struct Deps {
        const ui::UiKit* kit = nullptr;   // required
        ads::IAdsManager* ads = nullptr;  // null: no interstitials
    };

    // `onShow` once the screen covers the game (under the fader); `onComplete` with Main or
    // Back after the screen is gone.
    static DailyChallenges_WinScreen_Controller& ShowScreen(
        engine::Node& parent, const Deps& deps, const ui::DCWinScreenRequest& request,
        std::function<void()> onShow, std::function<void(BtnTypes)> onComplete);
    // The open win screen under `root`, or null.
    static DailyChallenges_WinScreen_Controller* Find(const engine::Node& root);

    DailyChallenges_WinScreen_View* View() const { return mView; }
    // Takes the screen away at once, reporting nothing (the tour).
    void CloseImmediate();

private:
    DailyChallenges_WinScreen_View* mView = nullptr;
    int mCompletedStages = 0;
    int mTotalStages = 0;
    bool mIsFake = false;
    std::function<void(BtnTypes)> mOnCompleteCallback;
};

}  // namespace quorvane::modules::dc

#pragma once
// The two-page help of the challenges, shown the first time the challenges screen is
// seen on this installation ("savedata_daily_challenges_help_screen_showed" = 1 once
// shown). Built under the dynamic popups container and destroyed once hidden; at most
// one is open.

#include <functional>

#include "engine/core/Behaviour.h"
#include "engine/core/Node.h"
#include "src/challenges/DailyChallengesScreenDeps.h"
#include "src/challenges/DailyChallenges_HelpScreenView.h"

namespace quorvane::modules::dc {

class DailyChallenges_HelpScreenController final : public engine::Behaviour {
public:
    enum class ViewStates { Page0 = 0, Page1 = 1 };
    static constexpr const char* PREFAB_PATH = "prefabs/DailyChallengesHelpScreen";
    static constexpr const char* SAVEDATA_DAILY_CHALLENGES_HELP_SCREEN_SHOWED =
        "savedata_daily_challenges_help_screen_showed";

    // Opens the help unless one is open or it was shown before; `complete` once it has
    // closed, or at once when it does not open.
    static void Show(std::function<void()> complete, const DailyChallengesScreenDeps& deps);
    // Opens the help at `page` whatever was stored (the tour's pictures); null without a
    // popup container or while one is open.
    static DailyChallenges_HelpScreenController* Open(std::function<void()> complete,
                                                      const DailyChallengesScreenDeps& deps,
                                                      ViewStates page = ViewStates::Page0);
    static DailyChallenges_HelpScreenController* Current() { return sCurController.Get(); }
    static void ResetForTests() { sCurController = {}; }

    // The page's button: page 0 turns to page 1, page 1 closes.
    void PressNext();
    ViewStates State() const { return mCurViewState; }
    DailyChallenges_HelpScreenView* View() const { return mView; }

private:
    void SetState(ViewStates state);
    void Finish();

    static inline engine::Ref<DailyChallenges_HelpScreenController> sCurController;

    DailyChallenges_HelpScreenView* mView = nullptr;
    std::function<void()> mOnCompleteCallback;
    ViewStates mCurViewState = ViewStates::Page0;
    DailyChallengesScreenDeps mDeps;
    bool mFinished = false;
};

}  // namespace quorvane::modules::dc

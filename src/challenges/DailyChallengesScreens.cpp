/*
 * Connects the challenges screen to the screen manager in both directions. Install stores show and
 * hide callbacks in the manager, and the two instance methods forward to UIManager's static
 * operations.
 */
#include "src/challenges/DailyChallengesScreens.h"

#include "src/challenges/DailyChallengesScreen.h"
#include "src/ui/UIManager.h"

namespace quorvane::modules::dc {

void DailyChallengesScreens::Install(ui::UIManager& manager,
                                     const DailyChallengesScreenDeps& deps) {
    // The lambda holds its own copy of `deps`, because the reference passed to Install may be gone
    // when the screen is shown.
    manager.dcScreen.show = [deps](engine::Node& parent, ShowRequestTypes requestType,
                                   bool needShowMedalAnim, std::function<void()> onCloseClick) {
        DailyChallengesScreen::ShowScreen(parent, requestType, needShowMedalAnim,
                                          std::move(onCloseClick), deps);
    };
    manager.dcScreen.hide = [] { DailyChallengesScreen::HideScreen(); };
}

void DailyChallengesScreens::ShowDCScreen(ShowRequestTypes requestType, bool needShowMedalAnim) {
    ui::UIManager::ShowDCScreen(requestType, needShowMedalAnim);
}

void DailyChallengesScreens::HideDailyChallengesScreen() {
    ui::UIManager::HideDailyChallengesScreen();
}

}  // namespace quorvane::modules::dc

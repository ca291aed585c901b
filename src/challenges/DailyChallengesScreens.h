#pragma once
// The challenge screens as the play flow drives them, through the screen manager: wires
// the challenges screen into UIManager and answers IDailyChallengesScreens with its
// class-wide operations.

#include "src/challenges/DailyChallengesScreenDeps.h"
#include "src/challenges/IDailyChallengesScreens.h"

namespace quorvane::ui {
class UIManager;
}

namespace quorvane::modules::dc {

class DailyChallengesScreens final : public IDailyChallengesScreens {
public:
    // Lets `manager` build the challenges screen with `deps`.
    static void Install(ui::UIManager& manager, const DailyChallengesScreenDeps& deps);

    void ShowDCScreen(ShowRequestTypes requestType, bool needShowMedalAnim) override;
    void HideDailyChallengesScreen() override;
};

}  // namespace quorvane::modules::dc

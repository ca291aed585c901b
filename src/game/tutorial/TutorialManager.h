#pragma once
// Decides which lessons a regular level starts with, from its row of the level
// table: the first-level lesson when the row names a first tutorial item, and
// either the timer highlight or the hint lesson. Nothing runs with tutorials
// switched off in the configuration or past the table's first loop.

#include "engine/core/Behaviour.h"
#include "src/game/tutorial/ITimerTutor.h"
#include "src/game/tutorial/ITutorialGameUI.h"
#include "src/game/tutorial/ITutorialManager.h"

namespace quorvane {

class TutorialManager final : public engine::Behaviour, public ITutorialManager {
public:
    void SetupDI(ITutorialGameUI* gameUITutor, ITimerTutor* timerTutor) {
        mGameUITutor = gameUITutor;
        mTimerTutor = timerTutor;
    }

    void StartTutor() override;
    void EndTutor() override;

private:
    ITutorialGameUI* mGameUITutor = nullptr;
    ITimerTutor* mTimerTutor = nullptr;
};

}  // namespace quorvane

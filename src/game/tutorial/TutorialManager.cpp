/*
 * Turns the current level's table row into calls on the two lesson interfaces, either of which may
 * be null.
 */
#include "src/game/tutorial/TutorialManager.h"

#include "src/data/GlobalGameData.h"

namespace quorvane {

void TutorialManager::StartTutor() {
    if (!GlobalGameData::TutorEnabled() || GlobalGameData::CurrentLevelLoop() >= 2) {
        return;
    }
    const auto& row = GlobalGameData::LevelDifficulty();
    if (!row) {
        return;
    }
    if (!row->GetTutorItem0().empty() && mGameUITutor) {
        mGameUITutor->StartLevel1Tutor();
    }
    // The timer flag wins: with both flags set no hint lesson starts, even when mTimerTutor is
    // null.
    if (row->GetTutorTimer()) {
        if (mTimerTutor) {
            mTimerTutor->StartTutorAnim();
        }
    } else if (row->GetTutorHint() && mGameUITutor) {
        mGameUITutor->StartTutorHint(row->GetTutorHintItem());
    }
}

void TutorialManager::EndTutor() {
    if (mGameUITutor) {
        mGameUITutor->EndTutor();
    }
}

}  // namespace quorvane

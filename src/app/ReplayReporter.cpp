/*
 * Listens to the main controller's level-finished event to print and count each level, and polls
 * unscaled time to quit the run.
 */
#include "src/app/ReplayReporter.h"

#include "engine/core/Node.h"
#include "engine/core/Runtime.h"
#include "src/app/LevelReport.h"
#include "src/app/MainController.h"
#include "src/game/HOGamePlayController.h"

namespace quorvane {

void ReplayReporter::Start() {
    if (auto* main = GetRuntime().Root().GetBehaviourInChildren<MainController>(true)) {
        main->OnLevelFinishedEvent.Add(this, [this](int level, FinishResults result) {
            // Without a play controller the report shows zero missed clicks.
            PrintLevelReport(level, result, play_ ? play_->MissClickCount() : 0);
            ++reported_;
        });
    }
}

void ReplayReporter::Update() {
    if (endTime_ >= 0.0 && GetRuntime().GetTime().UnscaledTotalTime() >= endTime_) {
        GetRuntime().Quit();
    }
}

void ReplayReporter::OnDestroy() {
    // Looked up again, so a controller already gone from the tree is skipped.
    if (auto* main = GetRuntime().Root().GetBehaviourInChildren<MainController>(true)) {
        main->OnLevelFinishedEvent.Remove(this);
    }
}

}  // namespace quorvane

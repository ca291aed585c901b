#pragma once
// One achievement's progress: the count n (capped at the sum of its stage counts),
// the stage in progress (1..5) and the value inside it. Stages are reached one
// after another; a stage is complete when it lies below the current stage, or is
// the current stage and its value equals its count.

#include <array>
#include <optional>
#include <string>

#include "src/achievements/AchieveTypes.h"
#include "src/achievements/AchievesConfig.h"

namespace quorvane::modules::achieves {

class AchievementsData {
public:
    AchievementsData(const AchievesConfig::Achieve& config, AchieveTypes type);

    AchieveTypes AchieveType;
    std::string AchieveDescription;  // localization key, one {0} for the stage's count
    int StagesTotal = 0;
    std::array<int, 5> StageCounts{};  // Stage1Count … Stage5Count

    // Sets the progress from a stored counter without reporting anything.
    void InitCompletedCount(int value);
    // Moves the progress to `value`. Returns the stage that was current before when the
    // update reached a new stage or completed the current one; nothing for a complete
    // achievement or an update that crossed no stage boundary.
    std::optional<int> UpdateCompletedCount(int value);

    int CompletedCount() const { return mCompletedCount; }
    int CurrentStage() const { return mCurrentStage; }
    int CurrentStageVal() const { return mCurrentStageVal; }
    // The current stage's count; 0 for a stage outside 1..5.
    int CurrentStageValMax() const { return StageCount(mCurrentStage); }
    // The progress at which the current stage began.
    int CurrentStageStartValue() const;
    bool IsCurrentStageComplete() const;
    // Every stage up to StagesTotal complete.
    bool IsComplete() const;
    int CompletedStages() const;
    int StageCount(int stage) const;

private:
    void Apply(int value);
    int Total(int stage) const;  // T1 … T5

    int mCompletedCount = 0;
    int mCurrentStage = 1;
    int mCurrentStageVal = 0;
};

}  // namespace quorvane::modules::achieves

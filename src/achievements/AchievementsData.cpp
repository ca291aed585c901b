/*
 * Maps one running count onto an achievement's stages. Apply does the arithmetic, and both
 * InitCompletedCount and UpdateCompletedCount go through it; the latter also compares the stage
 * before and after to tell its caller about a boundary. Stage counts must not be negative, so that
 * the running totals never fall from one stage to the next.
 */
#include "src/achievements/AchievementsData.h"

#include <algorithm>

namespace quorvane::modules::achieves {

AchievementsData::AchievementsData(const AchievesConfig::Achieve& config, AchieveTypes type)
    : AchieveType(type),
      AchieveDescription(config.LocaDescrKey),
      StagesTotal(config.StagesCount),
      StageCounts{config.StageCount1, config.StageCount2, config.StageCount3, config.StageCount4,
                  config.StageCount5} {}

int AchievementsData::StageCount(int stage) const {
    return stage >= 1 && stage <= 5 ? StageCounts[static_cast<std::size_t>(stage - 1)] : 0;
}

int AchievementsData::Total(int stage) const {
    int sum = 0;
    for (int k = 1; k <= stage; ++k) {
        sum += StageCount(k);
    }
    return sum;
}

int AchievementsData::CurrentStageStartValue() const {
    return mCurrentStage <= 1 ? 0 : Total(mCurrentStage - 1);
}

bool AchievementsData::IsCurrentStageComplete() const {
    return mCurrentStageVal == CurrentStageValMax();
}

bool AchievementsData::IsComplete() const {
    return mCurrentStage == StagesTotal && IsCurrentStageComplete();
}

int AchievementsData::CompletedStages() const {
    return IsCurrentStageComplete() ? mCurrentStage : mCurrentStage - 1;
}

// With counts 3, 5, 0, 0, 0 the totals are 3, 8, 8, 8, 8. A value of 5 gives stage 2 with 5 - 3 =
// 2 inside it; 3 gives stage 2 with 0 inside it; 20 is capped to 8 and gives stage 2 with its full
// 5, which is complete.
void AchievementsData::Apply(int value) {
    const int n = std::clamp(value, 0, Total(5));
    mCompletedCount = n;
    int stage = 0;
    for (int k = 1; k <= 5; ++k) {
        // A stage with count 0 is passed over in this search.
        if (StageCount(k) > 0 && n < Total(k)) {
            stage = k;
            break;
        }
    }
    if (stage == 0) {
        // Past every stage with a count: the last stage reached, complete.
        if (n == Total(1)) {
            stage = StageCount(2) > 0 ? 2 : 1;
        } else if (n == Total(2)) {
            stage = StageCount(3) > 0 ? 3 : 2;
        } else if (n == Total(3)) {
            stage = StageCount(4) > 0 ? 4 : 3;
        } else if (n == Total(4)) {
            stage = StageCount(5) > 0 ? 5 : 4;
        } else if (n == Total(5)) {
            stage = 5;
        } else if (StageCount(2) == 0) {
            stage = 1;
        } else if (StageCount(3) == 0) {
            stage = 2;
        } else if (StageCount(4) == 0) {
            stage = 3;
        } else if (StageCount(5) == 0) {
            stage = 4;
        } else {
            stage = 1;
        }
    }
    mCurrentStage = stage;
    mCurrentStageVal =
        stage == 1 ? n : (n < Total(stage) ? n - Total(stage - 1) : StageCount(stage));
}

void AchievementsData::InitCompletedCount(int value) {
    Apply(value);
}

std::optional<int> AchievementsData::UpdateCompletedCount(int value) {
    // Once complete, the progress is frozen: even a lower value changes nothing.
    if (IsComplete()) {
        return std::nullopt;
    }
    const int before = mCurrentStage;
    Apply(value);
    // With counts 3 and 5, moving from 2 to 3 enters stage 2 and returns 1.
    if (mCurrentStage > before || IsCurrentStageComplete()) {
        return before;
    }
    return std::nullopt;
}

}  // namespace quorvane::modules::achieves

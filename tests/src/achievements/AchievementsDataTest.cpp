/*
 * Checks how one running counter maps to a stage, the progress inside it and the number of stages
 * done. InitCompletedCount sets the starting counter, and UpdateCompletedCount also returns the
 * stage that a change completes. Stage sizes add up, so a stage starts at the sum of the ones
 * before it.
 */
#include "src/achievements/AchievementsData.h"

#include <gtest/gtest.h>

namespace quorvane::modules::achieves {
namespace {

AchievementsData Make(int s1, int s2, int s3, int s4 = 0, int s5 = 0, int stages = 3) {
    AchievesConfig::Achieve c;
    c.StagesCount = stages;
    c.StageCount1 = s1;
    c.StageCount2 = s2;
    c.StageCount3 = s3;
    c.StageCount4 = s4;
    c.StageCount5 = s5;
    return AchievementsData(c, AchieveTypes::levels_total);
}

TEST(AchievementsData, StageAndValueFollowTheCounter) {
    struct Case {
        int counter, stage, value, completed;
    };
    // Stages of 5, 10 and 20 (totals 5, 15, 35).
    for (Case c : {Case{0, 1, 0, 0}, Case{4, 1, 4, 0}, Case{5, 2, 0, 1}, Case{14, 2, 9, 1},
                   Case{15, 3, 0, 2}, Case{34, 3, 19, 2}, Case{35, 3, 20, 3}, Case{1000, 3, 20, 3},
                   Case{-3, 1, 0, 0}}) {
        // A counter of 14 less stage 1's 5 leaves 9 in stage 2. At 35 no stage follows, so stage 3
        // stays current with its full 20; 1000 and -3 are clamped to 35 and 0.
        AchievementsData a = Make(5, 10, 20);
        a.InitCompletedCount(c.counter);
        EXPECT_EQ(a.CurrentStage(), c.stage) << c.counter;
        EXPECT_EQ(a.CurrentStageVal(), c.value) << c.counter;
        EXPECT_EQ(a.CompletedStages(), c.completed) << c.counter;
        EXPECT_EQ(a.CompletedCount(), std::clamp(c.counter, 0, 35)) << c.counter;
    }
}

TEST(AchievementsData, AnUpdateReportsTheStageThatWasCurrentOnceItIsPassed) {
    AchievementsData a = Make(5, 10, 20);
    a.InitCompletedCount(4);
    EXPECT_EQ(a.UpdateCompletedCount(4), std::nullopt);
    EXPECT_EQ(a.UpdateCompletedCount(5), 1);
    // Crossing two stages at once reports only the first.
    EXPECT_EQ(a.UpdateCompletedCount(20), 2);
    EXPECT_EQ(a.CurrentStage(), 3);
    // Completing the last stage reports it; after that nothing changes.
    EXPECT_EQ(a.UpdateCompletedCount(35), 3);
    EXPECT_TRUE(a.IsComplete());
    // A lower counter after completion is ignored, so the value stays at 20.
    EXPECT_EQ(a.UpdateCompletedCount(2), std::nullopt);
    EXPECT_EQ(a.CurrentStageVal(), 20);
}

TEST(AchievementsData, ASingleStageAchievementCompletesInStageOne) {
    AchievementsData a = Make(3, 0, 0, 0, 0, 1);
    a.InitCompletedCount(2);
    EXPECT_EQ(a.UpdateCompletedCount(3), 1);
    // Stage 1 stays current once done, as there is no stage 2 to move to.
    EXPECT_EQ(a.CurrentStage(), 1);
    EXPECT_TRUE(a.IsComplete());
    EXPECT_EQ(a.CurrentStageStartValue(), 0);
}

}  // namespace
}  // namespace quorvane::modules::achieves

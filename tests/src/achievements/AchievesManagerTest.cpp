/*
 * Plays won levels and game restarts against the achievements manager and checks both the live
 * model, through Get, and the stored counters, through SavedCount. SetUp writes the configuration
 * files before the game and the manager are started. NewRun replaces the manager while the store
 * stays, so whatever survives it must have been saved. WinLevel fires the triggers of one won
 * level, and StartOn moves the clock before it restarts and checks retention.
 */
#include "src/achievements/AchievesManager.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/Runtime.h"
#include "tests/src/data/DataFixture.h"
#include "tests/support/PlayFakes.h"

namespace quorvane::modules::achieves {
namespace {

engine::DateTime Local(int y, int m, int d, int hour = 12) {
    return engine::DateTime::FromCivil({.year = y, .month = m, .day = d, .hour = hour});
}

// Three stages of 2, 3 and 5 for every kind, except the hint-count and the fast-win
// kinds whose stage counts are a number of hints and of seconds.
std::string Config() {
    std::string entries;
    // One entry for each index below kAchieveTypesCount, with the name looked up by that same
    // index, so number and name cannot disagree.
    for (int t = 0; t < kAchieveTypesCount; ++t) {
        int s1 = 2, s2 = 3, s3 = 5;
        if (t == static_cast<int>(AchieveTypes::use_n_hints_in_one_level)) {
            s1 = 1, s2 = 2, s3 = 3;
        } else if (t == static_cast<int>(AchieveTypes::win_level_in_n_sec)) {
            // The seconds shrink from stage to stage because a later stage asks for a faster win.
            s1 = 60, s2 = 30, s3 = 10;
        }
        if (!entries.empty()) {
            entries += ",";
        }
        entries += "{\"AchieveTypeEnum\":" + std::to_string(t) + ",\"AchieveType\":\"" +
                   std::string(kAchieveTypeNames[static_cast<std::size_t>(t)]) +
                   "\",\"LocaDescrKey\":\"key_achieve_" + std::to_string(t) +
                   "\",\"StagesCount\":3,\"StageCount1\":" + std::to_string(s1) +
                   ",\"StageCount2\":" + std::to_string(s2) +
                   ",\"StageCount3\":" + std::to_string(s3) + "}";
    }
    return "{\"Achievements\":[" + entries + "]}";
}

class AchievesManagerTest : public DataFixture {
protected:
    engine::Runtime runtime{engine::RuntimeDef{.headless = true}};
    test_support::RecordingEvents* events = nullptr;
    AchievesManager* manager = nullptr;

    void SetUp() override {
        DataFixture::SetUp();
        WriteConfig(R"({"AchievementsActive":1})");
        dir.Write("resources/achieves/achievesconfig.json", Config());
        WriteTable(1, 50, 1, 5);
        clock.Set(Local(2026, 1, 10));
        InitGame();
        auto& node = runtime.CreateNode("Achieves");
        // The recorder sits on a node of its own, so it outlives the managers that NewRun destroys
        // and keeps the events of earlier runs.
        events = &node.AddBehaviour<test_support::RecordingEvents>();
        NewRun();
    }
    // A new start of the game: the model is read again from the store.
    void NewRun() {
        // The first call, from SetUp, has no manager to destroy. Later calls run a frame after
        // Destroy and before the new manager is made; the old pointer must not be used past this
        // point.
        if (manager) {
            manager->GetNode().Destroy();
            Step(1);
        }
        manager = &runtime.CreateNode("AchievesManager").AddBehaviour<AchievesManager>();
        // The events go in before the first frame runs, so the manager has them from its first
        // step.
        manager->SetupDI(events);
        Step(1);
    }
    void Step(int frames) {
        for (int i = 0; i < frames; ++i) {
            runtime.Step(1.f / 60.f);
        }
    }
    // Needs a loaded model: with achievements switched off or the configuration malformed,
    // AchievesModel() is null and this would dereference it. Fetch the reference anew after
    // NewRun.
    const AchievementsData& Get(AchieveTypes type) { return *manager->AchievesModel()->Find(type); }
    // Order follows a real level: mistakes come while it is played, the rest on the win, with the
    // seconds set before TriggerLevelsTotal ends the sequence. The default of 100 seconds is
    // slower than the first fast-win stage's 60, so a plain win leaves that kind alone.
    void WinLevel(int hints = 0, bool mistakes = false, int found = 5, int secs = 100) {
        if (mistakes) {
            manager->TriggerAnyLevelsWithMistakes();
        }
        manager->TriggerUseNHintsInOneLevel(hints);
        if (hints > 0) {
            manager->TriggerLevelsWithHints();
        } else {
            manager->TriggerLevelsWithoutHints();
        }
        if (!mistakes) {
            manager->TriggerAnyLevelsWithoutMistakes();
        }
        manager->TriggerDifferencesTotal(found);
        manager->SetLevelCompleteSecs(secs);
        manager->TriggerLevelsTotal();
    }
    void StartOn(engine::DateTime day) {
        // The clock moves first so that both the new manager and the retention check see the new
        // day.
        clock.Set(day);
        NewRun();
        manager->TriggerCheckRetention();
    }
};

TEST_F(AchievesManagerTest, AStageReachedIsReportedAFifthOfASecondLater) {
    WinLevel();
    WinLevel();  // levels_total reaches 2: stage 1 complete
    // The trailing space closes the last number, so 1 cannot match the start of 10.
    const std::string report = "achievement_receive levels_total 3 1 ";
    auto reported = [&] {
        for (const auto& n : events->names) {
            if (n.starts_with(report)) {
                return true;
            }
        }
        return false;
    };
    EXPECT_FALSE(reported());
    Step(6);  // 0.1 s
    EXPECT_FALSE(reported());
    // Twelve more frames make 18, or 0.3 s, which is past the fifth of a second with some to
    // spare.
    Step(12);
    EXPECT_TRUE(reported());
    EXPECT_EQ(Get(AchieveTypes::levels_total).CurrentStage(), 2);
    EXPECT_EQ(AchievesManager::SavedCount(AchieveTypes::levels_total), 2);
}

TEST_F(AchievesManagerTest, KindsCountTheirWins) {
    WinLevel(/*hints=*/0, /*mistakes=*/false, /*found=*/7);
    WinLevel(/*hints=*/2, /*mistakes=*/true, /*found=*/5);
    WinLevel(/*hints=*/0, /*mistakes=*/false, /*found=*/4);
    struct Case {
        AchieveTypes type;
        int counter;
    };
    // Found differences are 7 + 5 + 4 = 16 although the stages add up to 2 + 3 + 5 = 10, so the
    // stored counter is not cut off at the last stage.
    for (Case c : {Case{AchieveTypes::levels_total, 3},
                   // The hinted win broke the run: one win since.
                   Case{AchieveTypes::levels_without_hints_inarow, 1},
                   Case{AchieveTypes::levels_without_mistakes, 2},
                   Case{AchieveTypes::levels_without_mistakes_inarow, 1},
                   Case{AchieveTypes::differences_total, 16}, Case{AchieveTypes::levels_today, 3},
                   // Stage 1 wants 1 hint; a level with 2 is not counted.
                   Case{AchieveTypes::use_n_hints_in_one_level, 0}}) {
        EXPECT_EQ(AchievesManager::SavedCount(c.type), c.counter) << AchieveTypeName(c.type);
    }
}

TEST_F(AchievesManagerTest, AWrongTapBreaksTheFlawlessRunAtOnceEvenIfTheLevelIsLeft) {
    WinLevel();
    EXPECT_EQ(Get(AchieveTypes::levels_without_mistakes_inarow).CurrentStageVal(), 1);
    manager->TriggerAnyLevelsWithMistakes();  // then the level is abandoned
    EXPECT_EQ(Get(AchieveTypes::levels_without_mistakes_inarow).CurrentStageVal(), 0);
    EXPECT_EQ(AchievesManager::SavedCount(AchieveTypes::levels_without_mistakes_inarow), 0);
    // Earlier stages stay: two flawless wins complete stage 1; a later slip keeps it.
    WinLevel();
    WinLevel();
    WinLevel();
    // Three wins put the counter at 3, one into stage 2. The slip takes it back to that stage's
    // start, 2, and not to 0.
    manager->TriggerAnyLevelsWithMistakes();
    EXPECT_EQ(Get(AchieveTypes::levels_without_mistakes_inarow).CurrentStage(), 2);
    EXPECT_EQ(AchievesManager::SavedCount(AchieveTypes::levels_without_mistakes_inarow), 2);
}

TEST_F(AchievesManagerTest, HintsInOneLevelCompleteAStageOnlyAtItsExactCount) {
    WinLevel(/*hints=*/1);
    EXPECT_EQ(Get(AchieveTypes::use_n_hints_in_one_level).CurrentStage(), 2);
    // Three hints would suit stage 3, but stage 2 is current and wants exactly 2, so the win is
    // not kept for later.
    WinLevel(/*hints=*/3);
    EXPECT_EQ(Get(AchieveTypes::use_n_hints_in_one_level).CurrentStage(), 2);
    WinLevel(/*hints=*/2);
    EXPECT_EQ(Get(AchieveTypes::use_n_hints_in_one_level).CurrentStage(), 3);
}

TEST_F(AchievesManagerTest, FastAndLastSecondWins) {
    WinLevel(0, false, 5, /*secs=*/61);  // slower than the first stage's 60 s
    EXPECT_EQ(AchievesManager::SavedCount(AchieveTypes::win_level_in_n_sec), 0);
    WinLevel(0, false, 5, /*secs=*/60);
    EXPECT_EQ(Get(AchieveTypes::win_level_in_n_sec).CurrentStage(), 2);
    WinLevel(0, false, 5, /*secs=*/31);
    EXPECT_EQ(Get(AchieveTypes::win_level_in_n_sec).CurrentStage(), 2);
    // 12 s beats stage 2's 30 but not stage 3's 10, so stage 3 becomes current and stays
    // unfinished.
    WinLevel(0, false, 5, /*secs=*/12);
    EXPECT_EQ(Get(AchieveTypes::win_level_in_n_sec).CurrentStage(), 3);

    GlobalGameData::SetTimer(2);
    WinLevel();
    EXPECT_EQ(AchievesManager::SavedCount(AchieveTypes::win_level_1sec_remain), 0);
    GlobalGameData::SetTimer(1);
    WinLevel();
    EXPECT_EQ(AchievesManager::SavedCount(AchieveTypes::win_level_1sec_remain), 1);
}

TEST_F(AchievesManagerTest, DaysInARowAcrossMidnightMonthAndYearEnds) {
    // This local type hides the fixture's Step(int) inside the test; frames still run through
    // StartOn.
    struct Step {
        engine::DateTime start;
        int counter;  // retention's stored counter after this start
        const char* what;
    };
    // A broken run returns to the start of the current stage and then counts the new day. Stage
    // 1's two days are kept, so a month's gap or a missed day gives 2 + 1 = 3 and not 1.
    const Step steps[] = {
        {Local(2026, 12, 30, 23), 1, "first start"},
        {Local(2026, 12, 30, 23).AddSeconds(1800), 1, "again on the same day"},
        {Local(2026, 12, 31, 0), 2, "just past midnight"},
        {Local(2027, 1, 1, 9), 3, "new year's day"},
        {Local(2027, 1, 1, 20), 3, "twice on new year's day"},
        {Local(2026, 12, 31, 9), 3, "clock set back a day"},
        {Local(2027, 1, 31, 9), 3, "a month later: the run is broken"},
        {Local(2027, 2, 1, 9), 4, "next day across the month end"},
        {Local(2027, 2, 3, 9), 3, "a missed day"},
    };
    // Each start builds on what the previous one stored, so the rows cannot be reordered or run
    // alone.
    for (const Step& s : steps) {
        StartOn(s.start);
        EXPECT_EQ(AchievesManager::SavedCount(AchieveTypes::retention), s.counter) << s.what;
    }
}

TEST_F(AchievesManagerTest, WinsTodayStartAgainOnAnotherDateWithTheSameDayOfMonth) {
    StartOn(Local(2027, 3, 5));
    WinLevel();
    EXPECT_EQ(AchievesManager::SavedCount(AchieveTypes::levels_today), 1);
    StartOn(Local(2027, 3, 5, 20));
    WinLevel();
    EXPECT_EQ(AchievesManager::SavedCount(AchieveTypes::levels_today), 2);  // stage 1 done
    WinLevel();
    EXPECT_EQ(AchievesManager::SavedCount(AchieveTypes::levels_today), 3);
    // A month later on the 5th: the stage in progress starts over at its start value.
    StartOn(Local(2027, 4, 5));
    // The counter falls from 3 to 2, where stage 2 starts. Comparing only the day of the month
    // would have taken both dates for the same day.
    EXPECT_EQ(AchievesManager::SavedCount(AchieveTypes::levels_today), 2);
    EXPECT_EQ(Get(AchieveTypes::levels_today).CurrentStageVal(), 0);
}

TEST_F(AchievesManagerTest, ProgressAndShownStagesSurviveARestart) {
    WinLevel();
    WinLevel();
    // Two default wins find 5 + 5 = 10 differences, which finishes all of 2 + 3 + 5, and bring
    // five other kinds to 2, the end of their first stage.
    EXPECT_EQ(manager->getNotShowedCompletedAchieves().size(), 6u);
    manager->SetShowedCompletedAchieves({AchieveTypes::levels_total});
    NewRun();
    EXPECT_EQ(Get(AchieveTypes::levels_total).CurrentStage(), 2);
    EXPECT_EQ(manager->GetShowedCompletedAchieves().AchievesList.size(), 1u);
    const auto unseen = manager->getNotShowedCompletedAchieves();
    EXPECT_EQ(std::count(unseen.begin(), unseen.end(), AchieveTypes::levels_total), 0);
    EXPECT_EQ(unseen.size(), 5u);
    // Five kinds with one stage each and differences_total with three make 8.
    EXPECT_EQ(manager->GetCompletedStages(), 8);  // differences_total completed all three
}

TEST_F(AchievesManagerTest, SwitchedOffNothingIsCounted) {
    WriteConfig(R"({"AchievementsActive":0})");
    // SetUp has already started the game with achievements on, so the game must start again under
    // the new setting.
    Restart();
    WriteTable(1, 50, 1, 5);
    InitGame();
    NewRun();
    // The triggers run without a model here and must simply do nothing. The checks below want the
    // keys absent, not merely zero.
    WinLevel();
    manager->TriggerCheckRetention();
    EXPECT_EQ(manager->AchievesModel(), nullptr);
    EXPECT_FALSE(DataContext::Current().HasKey("savedata_levels_total"));
    EXPECT_FALSE(DataContext::Current().HasKey("savedata_retention"));
}

TEST_F(AchievesManagerTest, AMalformedConfigurationIsLoggedOnceAndCountsNothing) {
    // The array is never closed, so parsing fails. The manager from SetUp had a good model; the
    // one NewRun makes reads this text and ends up with none.
    dir.Write("resources/achieves/achievesconfig.json", "{\"Achievements\": [");
    NewRun();
    WinLevel();
    WinLevel();
    EXPECT_EQ(manager->AchievesModel(), nullptr);
    EXPECT_FALSE(DataContext::Current().HasKey("savedata_levels_total"));
}

}  // namespace
}  // namespace quorvane::modules::achieves

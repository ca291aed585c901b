/*
 * Drives the static GlobalGameData through whole game runs. A test writes a configuration and
 * level table, may script the random draws, calls InitGame and reads the getters, the store and
 * the log. Restart begins a new run on the same store, so what a later InitGame reports has come
 * through saved keys. Some tests seed or inspect those keys directly, which ties them to exact key
 * names. Draws and store writes have to be in place before the InitGame that uses them.
 */
#include "src/data/GlobalGameData.h"

#include <gtest/gtest.h>

#include "DataFixture.h"
#include "tests/support/LogCapture.h"

namespace {

using Group = GameConfig::ParamGroupTypes;
using quorvane::CohortTypes;

// Gives the tests a small common world: a 12-level loop backed by one table file for rows 1 to 12.
// Tests that need other settings call WriteConfig again before InitGame, replacing this
// configuration.
class GlobalGameDataTest : public DataFixture {
protected:
    void SetUp() override {
        DataFixture::SetUp();
        // Timer has a base value and a _B variant, so a test can tell from 100 or 80 which one was
        // resolved.
        WriteConfig(R"({"MaxLoopLevel":12,"ConfigVersion":3,"CohortAllTypes_UsersPercentage":100,
            "CohortMainParamsCount":2,"Timer":100,"Timer_B":80,"RatePopupShowLevel_B":4,
            "ParamsOnStart":{"hintCount":3,"missClickPenalty":5,"rewardTime_standartMode":30}})");
        WriteTable(1, 50, 1, 12);
    }
};

TEST_F(GlobalGameDataTest, FirstRunDrawsTheCohortAndStartsANewPlayer) {
    random.values = {40, 0, 1};  // d = 40 ≤ 100; type B; second available group (Timer_group)
    test_support::LogCapture log;
    EXPECT_TRUE(GlobalGameData::IsInstallSession());
    InitGame();
    // The run has stored its install data by now, so the answer cannot simply come from looking
    // for those keys again.
    EXPECT_TRUE(GlobalGameData::IsInstallSession());  // stays true for the whole first run
    EXPECT_EQ(GlobalGameData::Level(), 1);
    EXPECT_EQ(GlobalGameData::BoosterHintCount(), 3);
    EXPECT_EQ(GlobalGameData::MissClickTimePenalty(), 5);
    EXPECT_EQ(GlobalGameData::CurrentCohortType(), CohortTypes::B);
    EXPECT_EQ(GameConfig::selectedGroupForCohort, Group::Timer_group);
    // The drawn letter goes to the selected group alone; the other available group is listed with
    // A.
    EXPECT_EQ(GlobalGameData::AvailableCohortGroupString(),
              "RatePopupShowLevel_group:A/Timer_group:B");
    // Rows written by WriteTable have a time of 60 plus their number, so level 1 gives 61, not the
    // 80 of Timer_B.
    EXPECT_EQ(GlobalGameData::LevelTime(), 61);  // the row's own time wins over the timer
    // Group numbers are stored in the same order as the names above: 3 for
    // RatePopupShowLevel_group, 11 for Timer_group.
    EXPECT_EQ(store->GetString("quorvane_vintrel2_cohortmain_availablegroups"), "3;11");
    // Holds only while the fixture's clock reads the same here as it did during InitGame.
    EXPECT_EQ(store->GetString("savedata_install_date"), clock.UtcNow().ToTicksString());
    EXPECT_EQ(store->GetString("quorvane_tessary_app_ver"), "1.0.0");
    EXPECT_EQ(store->GetInt("quorvane_tessary_ver"), 3);
    EXPECT_TRUE(log.Contains("[GlobalGameData::Init] cfg loaded ver:3"));
    EXPECT_TRUE(log.Contains("[COHORT] Main Added; new name:Timer_group:B"));
    EXPECT_EQ(GlobalGameData::GetLevelBySceneName("scene_7"), 7);
    // 0 can mean "no such scene" because level numbers start at 1.
    EXPECT_EQ(GlobalGameData::GetLevelBySceneName("nowhere"), 0);
}

TEST_F(GlobalGameDataTest, AnAppUpdateDrawsAgainAndReportsOldAndNewGroups) {
    // 10 is within the 100 % share, type index 1 gives C and group index 0 gives
    // RatePopupShowLevel_group. The configuration has no _C values, and the type is drawn all the
    // same.
    random.values = {10, 1, 0};
    InitGame();
    Restart("1.0.1");
    // Scripted after the restart and before InitGame, so the second draw gives B and Timer_group,
    // different from the first in both parts.
    random.values = {10, 0, 1};
    test_support::LogCapture log;
    InitGame();
    EXPECT_FALSE(GlobalGameData::IsInstallSession());
    EXPECT_TRUE(log.Contains("[COHORT] Main removed; last name:RatePopupShowLevel_group:C"));
    EXPECT_TRUE(log.Contains("[COHORT] Main Added; new name:Timer_group:B"));
    // The same version again draws nothing.
    Restart("1.0.1");
    // A new capture is needed because the first one already holds [COHORT] lines from the update.
    test_support::LogCapture quiet;
    InitGame();
    EXPECT_FALSE(quiet.Contains("[COHORT]"));
    EXPECT_EQ(GlobalGameData::CurrentCohortType(), CohortTypes::B);
}

TEST_F(GlobalGameDataTest, WithNoCohortTypesToDrawThePlayerStaysInA) {
    // CohortMainParamsCount is left out, while the share of 100 admits the draw of 1. That
    // separates "no type to draw" from "outside the share".
    WriteConfig(R"({"MaxLoopLevel":12,"CohortAllTypes_UsersPercentage":100,"Timer":100,
        "Timer_B":80})");
    random.values = {1, 0, 0};
    InitGame();
    // Tests for the key itself, not its value: a stored 0 means B, so writing a default of 0 would
    // put the player in a test cohort.
    EXPECT_FALSE(store->HasKey("quorvane_tessary_cohortmain_type"));
    EXPECT_EQ(GlobalGameData::CurrentCohortType(), CohortTypes::A);
    EXPECT_EQ(GlobalGameData::cfg().GetTimer(), 100);
    // A stored type no resolver knows reads as A.
    Restart();
    // Written after the restart and before InitGame. The app version is unchanged, so no new draw
    // replaces the 2.
    store->SetInt("quorvane_tessary_cohortmain_type", 2).value();
    InitGame();
    EXPECT_EQ(GlobalGameData::CurrentCohortType(), CohortTypes::A);
}

TEST_F(GlobalGameDataTest, BoostersEarnedOutsideALevelAreKept) {
    InitGame();
    EXPECT_EQ(GlobalGameData::BoosterHintCount(), 3);
    // No SaveData call follows, and the next InitGame must not put back the configured 3: 3 + 2 =
    // 5 has to survive.
    GlobalGameData::IncreaseBoosterHint(2);  // a reward before level 1 was ever won
    Restart();
    InitGame();
    EXPECT_EQ(GlobalGameData::BoosterHintCount(), 5);
}

// The share is inclusive: with 50 %, a draw of 50 is in the test cohort and 51 is the
// control cohort, which still stores the group list and reports every group as A.
TEST_F(GlobalGameDataTest, TheCohortShareIncludesItsBoundaryAndControlReportsA) {
    struct Case {
        int draw;
        CohortTypes type;
        const char* groups;
    };
    for (const Case& c : {Case{50, CohortTypes::B, "RatePopupShowLevel_group:A/Timer_group:B"},
                          Case{51, CohortTypes::A, "RatePopupShowLevel_group:A/Timer_group:A"}}) {
        SCOPED_TRACE(c.draw);
        // The second pass starts from a store in which the first left cohort B, so it also shows
        // that a control draw replaces an earlier type.
        Restart(std::to_string(c.draw));  // a new version: a new draw
        WriteConfig(R"({"MaxLoopLevel":12,"CohortAllTypes_UsersPercentage":50,
            "CohortMainParamsCount":2,"Timer":100,"Timer_B":80,"RatePopupShowLevel_B":4})");
        // Type and group draws are the same in both cases, which leaves the share draw as the one
        // cause of the different results.
        random.values = {c.draw, 0, 1};
        test_support::LogCapture log;
        InitGame();
        EXPECT_EQ(GlobalGameData::CurrentCohortType(), c.type);
        EXPECT_EQ(GlobalGameData::AvailableCohortGroupString(), c.groups);
        EXPECT_EQ(store->GetString("quorvane_vintrel2_cohortmain_availablegroups"), "3;11");
    }
}

TEST_F(GlobalGameDataTest, NoCohortsMeansNoGroupsAndBaseValues) {
    WriteConfig(
        R"({"MaxLoopLevel":12,"CohortAllTypes_UsersPercentage":0,"Timer":100,"Timer_B":80})");
    InitGame();
    EXPECT_EQ(GlobalGameData::AvailableCohortGroupString(), "");
    EXPECT_EQ(GlobalGameData::CurrentCohortType(), CohortTypes::A);
    EXPECT_EQ(GlobalGameData::cfg().GetTimer(), 100);
    // Here a share of 0 leaves the group list unstored, unlike the control cohort of a 50 % share,
    // which stores it.
    EXPECT_FALSE(store->HasKey("quorvane_vintrel2_cohortmain_availablegroups"));
}

TEST_F(GlobalGameDataTest, ClosingDuringALevelRestoresTimerAndBoosters) {
    InitGame();
    GlobalGameData::SetLevel(5);
    GlobalGameData::SetBoosterHintCount(7);
    GlobalGameData::SetTimer(42);
    // The state has to be set before SaveData, since the saved state is what makes the next run
    // restore the level.
    GlobalGameData::CurrentGameState = GlobalGameData::GameStates::InGame;
    GlobalGameData::SaveData();  // focus lost during play
    Restart();
    InitGame();
    EXPECT_EQ(GlobalGameData::Level(), 5);
    EXPECT_TRUE(GlobalGameData::RestoreGameMode);
    // The saved InGame comes back as the RestoreGameMode flag; the live state itself starts at
    // Other.
    EXPECT_EQ(GlobalGameData::CurrentGameState, GlobalGameData::GameStates::Other);
    EXPECT_EQ(GlobalGameData::Timer(), 42);
    EXPECT_EQ(GlobalGameData::BoosterHintCount(), 7);
    EXPECT_EQ(GlobalGameData::LevelDifficulty()->GetSceneName(), "scene_5");
}

TEST_F(GlobalGameDataTest, QuittingOnTheFinishScreenResumesAtTheNextLevel) {
    InitGame();
    // 12 is the last row of the table. Saving from the finish screen stores the following level,
    // 13, which lies in the second loop and uses row 13 - 12 = 1.
    GlobalGameData::SetLevel(12);
    GlobalGameData::SaveDataFinishScreen();
    Restart();
    InitGame();
    EXPECT_EQ(GlobalGameData::Level(), 13);
    EXPECT_FALSE(GlobalGameData::RestoreGameMode);
    EXPECT_EQ(GlobalGameData::CurrentLevelLoop(), 2);
    EXPECT_EQ(GlobalGameData::LevelDifficulty()->lvl, 1);  // wrapped
}

TEST_F(GlobalGameDataTest, AStoredLevelOfZeroOrLessStartsAtOne) {
    for (int saved : {0, -4}) {
        Restart();
        store->SetInt("qourvane_tessary_level", saved).value();
        // A game state is stored beside the unusable level, and it must not lead to a restore.
        store->SetInt("qourvane_tessary_game_state", 0).value();
        test_support::LogCapture log;
        InitGame();
        EXPECT_EQ(GlobalGameData::Level(), 1);
        EXPECT_EQ(GlobalGameData::CurrentGameState, GlobalGameData::GameStates::Other);
        EXPECT_FALSE(GlobalGameData::RestoreGameMode);
        EXPECT_EQ(GlobalGameData::BoosterHintCount(), 3);
        EXPECT_TRUE(log.Contains(
            "[GlobalGameData::getSavedData] saved level:" + std::to_string(saved) + "!!!"));
    }
}

TEST_F(GlobalGameDataTest, SettingsPersistAndAlwaysRaiseTheirEvent) {
    int raised = 0;
    GlobalGameData::OnSettingsChangedEvent().Add(this, [&] { ++raised; });
    EXPECT_TRUE(GlobalGameData::MusicEnabled());
    GlobalGameData::SetMusicEnabled(false);
    GlobalGameData::SetMusicEnabled(false);
    GlobalGameData::SetTimerEnabled(false);
    // The repeated SetMusicEnabled(false) counts too: the event follows each call, not each
    // change.
    EXPECT_EQ(raised, 3);
    EXPECT_TRUE(GlobalGameData::TimerEnabled());  // no timer switch offered: always on
    Restart();
    EXPECT_FALSE(GlobalGameData::MusicEnabled());
    // The fallback is 1, so reading 0 proves that the switch was stored even though TimerEnabled
    // reports true.
    EXPECT_EQ(store->GetInt("quorvane_timer_on", 1), 0);
}

TEST_F(GlobalGameDataTest, LevelTimerAndBoosterSettersGuardTheirValues) {
    InitGame();
    std::vector<int> levels, timers, hints;
    // Handlers are added after InitGame, so changes made during start-up stay out of the lists.
    GlobalGameData::OnLevelChangedEvent().Add(this, [&](int v) { levels.push_back(v); });
    GlobalGameData::OnTimerUpdateEvent().Add(this, [&](int v) { timers.push_back(v); });
    GlobalGameData::OnBoosterHintCountChangedEvent().Add(this, [&](int v) { hints.push_back(v); });
    GlobalGameData::SetLevel(1);  // same level: nothing
    GlobalGameData::SetLevel(3);
    GlobalGameData::SetLevel(0);  // below 1: level 1, row reloaded
    GlobalGameData::SetTimer(-5);
    GlobalGameData::SetTimer(0);
    GlobalGameData::SetBoosterHintCount(0);
    // At 0 there is nothing to take and no event is raised, so the reported counts are 0 and then
    // 2.
    GlobalGameData::DecreaseBoosterHint();
    GlobalGameData::IncreaseBoosterHint(2);
    EXPECT_EQ(levels, (std::vector<int>{3, 1}));
    EXPECT_EQ(GlobalGameData::LevelDifficulty()->lvl, 1);
    // -5 differs from 0, so it is taken (as 0) and reported; 0 again is not.
    EXPECT_EQ(timers, (std::vector<int>{0}));
    EXPECT_EQ(hints, (std::vector<int>{0, 2}));
}

}  // namespace

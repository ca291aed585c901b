// Challenge progress over a real store and a manual clock: the active day as the local
// date moves (across months, backwards, while the game stays open), progress kept across
// restarts, unreadable stored months, and stage counts changed between sessions.

#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>

#include "DataFixture.h"
#include "src/challenges/DailyChallengesDataManager.h"
#include "tests/support/LogCapture.h"

namespace {

using quorvane::modules::dc::DailyChallengesDataManager;
using DM = DailyChallengesDataManager;

// Runs the manager's static calls against the fixture's store and clock. The manager keeps state
// between calls, so a test that changes the store behind its back calls ResetForTests first.
class DataManagerTest : public DataFixture {
protected:
    // The stages text is pasted into the config as it stands, so it must be a JSON array; its
    // length is the number of stages in a day. The config is written before InitGame so that the
    // game starts with it.
    void Boot(const std::string& stages = "[5,6,7]") {
        WriteConfig(R"({"DailyChallenges_Active":1,"DailyChallenges_ItemsPerStage":)" + stages +
                    "}");
        InitGame();
    }
    // Drops what the manager holds in memory before booting again, so that later expectations can
    // only be met from the store. A different stages text plays the part of a config changed
    // between sessions.
    void RestartWith(const std::string& stages) {
        DM::ResetForTests();
        Restart();
        Boot(stages);
    }
    // Noon by default, well away from either midnight; tests about the date boundary pass their
    // own hour.
    void Today(int year, int month, int day, int hour = 12) {
        clock.Set(
            engine::DateTime::FromCivil({.year = year, .month = month, .day = day, .hour = hour}));
    }
};

TEST_F(DataManagerTest, ActiveDayIsTheLatestOpenDayUpToTodayOnlyInTheCurrentMonth) {
    struct Case {
        const char* what;
        // With today on the 10th and only the 10th done, the search steps back to the 9th; with
        // days 1 to 10 all done there is nothing to step back to, and today itself stays active.
        std::set<int> complete;  // days of December 2026 with all stages done
        int todayMonth, todayDay;
        std::optional<int> active;
    };
    const Case cases[] = {
        {"today open", {1, 2, 3, 9}, 12, 10, 10},
        {"today done, yesterday open", {10}, 12, 10, 9},
        {"every day so far done", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, 12, 10, 10},
        {"first of the month", {}, 12, 1, 1},
        {"a later month has none", {}, 1, 5, std::nullopt},
        {"an earlier month has none", {}, 11, 30, std::nullopt},
    };
    Boot();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DM::ResetForTests();
        ASSERT_TRUE(store->DeleteAll());
        // The cases carry no year: January stands for 2027, just after the December being asked
        // about, and the other months for 2026.
        Today(c.todayMonth == 1 ? 2027 : 2026, c.todayMonth, c.todayDay);
        for (int d : c.complete) {
            DM::SaveDay(2026, 12, d, 3);
        }
        EXPECT_EQ(DM::ActiveDay(2026, 12), c.active);
        if (c.active) {
            // The flag on the day's own record has to agree with the day ActiveDay names.
            EXPECT_TRUE(DM::GetDayInfo(2026, 12, *c.active).Active);
        }
    }
}

TEST_F(DataManagerTest, ActiveDayFollowsTheLocalDateWhileTheGameStaysOpen) {
    Boot();
    Today(2026, 12, 30);
    DM::SaveDay(2026, 12, 30, 3);
    EXPECT_EQ(DM::ActiveDay(2026, 12), 29);

    // Past midnight, no save in between.
    Today(2026, 12, 31, 0);
    // Only the clock has moved, so the answer must come from the current date and not from the one
    // worked out at the last save. Day 29 must lose its flag as well.
    EXPECT_EQ(DM::ActiveDay(2026, 12), 31);
    EXPECT_FALSE(DM::GetDayInfo(2026, 12, 29).Active);

    // Into the next month: the old month loses its active day, the new one has one.
    Today(2027, 1, 1, 9);
    EXPECT_EQ(DM::ActiveDay(2026, 12), std::nullopt);
    EXPECT_EQ(DM::ActiveDay(2027, 1), 1);

    // The clock set back: no day after "today" may be active.
    Today(2026, 12, 5);
    EXPECT_EQ(DM::ActiveDay(2026, 12), 5);
    EXPECT_EQ(DM::ActiveDay(2027, 1), std::nullopt);
}

TEST_F(DataManagerTest, ActiveDayUsesTheLocalNotTheUtcDate) {
    Boot();
    Today(2026, 12, 31, 22);
    // 22:00 on 31 December plus three hours is 01:00 on 1 January.
    clock.SetLocalOffset(3 * 3600);  // already 1 January locally
    EXPECT_EQ(DM::ActiveDay(2026, 12), std::nullopt);
    EXPECT_EQ(DM::ActiveDay(2027, 1), 1);
}

TEST_F(DataManagerTest, ProgressAndTheReplayCursorSurviveARestart) {
    Boot();
    Today(2026, 12, 20);
    DM::SaveDay(2026, 12, 4, 2);
    DM::SaveDay(2026, 11, 30, 3);
    // The cursor is advanced through day 4 and read back below through day 1: it is shared by all
    // days, not kept per day.
    DM::GetDayInfo(2026, 12, 4).CompletedCurStageIncrement();

    RestartWith("[5,6,7]");
    EXPECT_EQ(DM::GetDayInfo(2026, 12, 4).CompletedStages, 2);
    EXPECT_TRUE(DM::GetDayInfo(2026, 11, 30).IsComplete());
    EXPECT_EQ(DM::GetDayInfo(2026, 12, 1).CompletedCurStage(), 1);
    int completed = 0, all = 0;
    DM::GetCompletedDaysInMonth(2026, 11, completed, all);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(all, 30);

    // Pins the key names in the stored text, on which reading back earlier progress depends.
    const std::string stored = store->GetString(DM::MonthKey(2026, 12));
    EXPECT_NE(stored.find("\"DaysInfoList\""), std::string::npos);
    EXPECT_NE(stored.find("\"CompletedStages\":2"), std::string::npos);
}

TEST_F(DataManagerTest, AStoredMonthThatIsNotThirtyOneDaysStartsAfresh) {
    Boot();
    Today(2026, 12, 20);
    // Builds 30 well-formed entries, each with three stages done. If the short list were accepted,
    // day 3 would read 3 instead of 0.
    std::string days;
    for (int d = 1; d <= 30; ++d) {
        days += std::string(d > 1 ? "," : "") + R"({"DayNum":)" + std::to_string(d) +
                R"(,"CompletedStages":3,"Active":false})";
    }
    ASSERT_TRUE(store->SetString(DM::MonthKey(2026, 12),
                                 R"({"Year":2026,"Month":12,"DaysInfoList":[)" + days + "]}"));
    EXPECT_EQ(DM::GetDayInfo(2026, 12, 3).CompletedStages, 0);
    EXPECT_EQ(DM::ActiveDay(2026, 12), 20);

    // The month has already been read above, so the manager is reset to make it read the broken
    // text.
    DM::ResetForTests();
    ASSERT_TRUE(store->SetString(DM::MonthKey(2026, 12), "{not json"));
    EXPECT_EQ(DM::GetDayInfo(2026, 12, 3).CompletedStages, 0);
}

TEST_F(DataManagerTest, AFullMonthCountsItsOwnLengthNotThirtyOne) {
    Boot();
    Today(2027, 3, 1);
    for (int d = 1; d <= 28; ++d) {
        DM::SaveDay(2027, 2, d, 3);
    }
    int completed = 0, all = 0;
    DM::GetCompletedDaysInMonth(2027, 2, completed, all);
    EXPECT_EQ(completed, 28);
    EXPECT_EQ(all, 28);
    // February 2028 has nothing saved; its 29 days come from the calendar alone.
    DM::GetCompletedDaysInMonth(2028, 2, completed, all);
    EXPECT_EQ(all, 29);
}

TEST_F(DataManagerTest, StageCountLoweredBetweenSessions) {
    Boot("[5,6,7]");
    Today(2026, 12, 10);
    // Under three stages day 10 is complete and day 9 is not. Under two, day 10 stands at 3/2,
    // above full, and day 9 at 2/2.
    DM::SaveDay(2026, 12, 10, 3);
    DM::SaveDay(2026, 12, 9, 2);
    DM::GetDayInfo(2026, 12, 1).CompletedCurStageIncrement();
    DM::GetDayInfo(2026, 12, 1).CompletedCurStageIncrement();  // cursor 2

    RestartWith("[5,6]");
    DM::DayInfo over = DM::GetDayInfo(2026, 12, 10);
    EXPECT_GT(over.Progress(), 1.f);
    EXPECT_FALSE(over.IsComplete());
    // Day 9 is now complete, day 10 is beyond it: neither is a candidate.
    EXPECT_EQ(DM::ActiveDay(2026, 12), 8);
    // A day with more stages than there are is replayed from the cursor, which is put back
    // in range instead of naming a stage that does not exist.
    EXPECT_EQ(DM::ChooseStage(over, -1), 0);
    // The leftover cursor 2 goes to 0 here, not to 3 or 1. The next two increments go to 1 and
    // back to 0, the full cycle for two stages.
    over.CompletedCurStageIncrement();
    EXPECT_EQ(over.CompletedCurStage(), 0);
    over.CompletedCurStageIncrement();
    EXPECT_EQ(DM::ChooseStage(over, -1), 1);
    over.CompletedCurStageIncrement();
    EXPECT_EQ(over.CompletedCurStage(), 0);
}

TEST_F(DataManagerTest, ChoosingTheStage) {
    Boot("[5,6,7]");
    Today(2026, 12, 10);
    // Stages count from 0, so one completed stage means index 1 is next. A complete day takes the
    // cursor instead, and -1 asks for no particular stage.
    DM::DayInfo open{.Year = 2026, .Month = 12, .Day = 3, .CompletedStages = 1};
    DM::DayInfo done{.Year = 2026, .Month = 12, .Day = 4, .CompletedStages = 3};
    EXPECT_EQ(DM::ChooseStage(open, -1), 1);
    EXPECT_EQ(DM::ChooseStage(done, -1), 0);
    EXPECT_EQ(DM::ChooseStage(done, 2), 2);
    EXPECT_EQ(DM::ChooseStage(open, 7), 1);  // a stage that does not exist is not played
    done.CompletedCurStageIncrement();
    EXPECT_EQ(DM::ChooseStage(done, -1), 1);
}

TEST_F(DataManagerTest, NoStagesMeansNoChallenges) {
    Boot("[]");
    Today(2026, 12, 10);
    EXPECT_FALSE(DM::Available());
    DM::SaveDay(2026, 12, 3, 0);
    DM::DayInfo day = DM::GetDayInfo(2026, 12, 3);
    // Zero of zero stages must give neither a division by zero nor a complete day.
    EXPECT_EQ(day.Progress(), 0.f);
    EXPECT_FALSE(day.IsComplete());
    EXPECT_EQ(DM::ChooseStage(day, -1), std::nullopt);
    EXPECT_EQ(DM::ChooseStage(day, 0), std::nullopt);
    // Starts at -1 so that a call that never writes the result cannot pass for a count of zero.
    int completed = -1, all = 0;
    DM::GetCompletedDaysInMonth(2026, 12, completed, all);
    EXPECT_EQ(completed, 0);
    day.CompletedCurStageIncrement();
    EXPECT_EQ(day.CompletedCurStage(), 0);
}

}  // namespace

namespace {

TEST_F(DataManagerTest, AStartDateThatIsNotAMonthFallsBackToJanuary2022) {
    struct Case {
        const char* text;
        int year, month;
        bool logged;
    };
    // The month must be a number from 1 to 12 after an underscore, with nothing behind it:
    // "2026_1x" is refused whole, not read as January 2026.
    const Case cases[] = {
        {"2026_10", 2026, 10, false}, {"", 2022, 1, false},       {"2026_13", 2022, 1, true},
        {"2026_0", 2022, 1, true},    {"2026-10", 2022, 1, true}, {"x_3", 2022, 1, true},
        {"2026_1x", 2022, 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        GlobalGameData::ResetForTests();
        WriteConfig(std::string(R"({"DailyChallenges_StartDate":")") + c.text + "\"}");
        InitGame();
        // Capture begins after InitGame, so the expected message has to come from reading the date
        // below.
        test_support::LogCapture log;
        engine::CivilTime first = GlobalGameData::DailyChallenges_StartDate().Civil();
        EXPECT_EQ(first.year, c.year);
        EXPECT_EQ(first.month, c.month);
        EXPECT_EQ(first.day, 1);
        EXPECT_EQ(log.Contains("DailyChallenges_StartDate"), c.logged);
    }
}

}  // namespace

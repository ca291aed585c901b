#pragma once
// Stored progress of the challenge calendar, one store key per month:
// "savedata_dc_month_data_<y>_<m>" → {"Year","Month","DaysInfoList":[31 × {"DayNum",
// "CompletedStages","Active"}]}, and the replay cursor "savedata_dayinfo_completed_save".
// S, the stage count of every day, is the length of DailyChallenges_ItemsPerStage; with
// S = 0 the challenges are unavailable and no day has progress.
//
// The active day exists only in the current local month: the latest day not after today
// that is not complete, else today. It is recomputed on every load and save, and whenever
// the local date has changed since it was last computed (the game may stay open overnight,
// or the clock may be set back).
//
// Process-wide (main thread), over DataContext's store and clock; reset for tests.

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace quorvane::modules::dc {

class DailyChallengesDataManager {
public:
    struct DayInfo {
        int Year = 0, Month = 0, Day = 0;
        bool Active = false;
        int CompletedStages = 0;
        // CompletedStages / S; 0 when S is 0. Complete exactly at 1.
        float Progress() const;
        bool IsComplete() const { return Progress() == 1.f; }
        int CompletedCurStage() const;
        void CompletedCurStageIncrement() const;
    };

    struct MonthInfo {
        struct Day {
            int DayNum = 0;
            int CompletedStages = 0;
            bool Active = false;
        };
        int Year = 0, Month = 0;
        std::vector<Day> DaysInfoList;     // always 31
        int activeIndex = -1;              // not stored
        long long activeComputedFor = -1;  // local date (days) the active day was computed on
    };

    static constexpr const char* kCursorKey = "savedata_dayinfo_completed_save";
    static std::string MonthKey(int year, int month);

    static int StageCount();
    static bool Available() { return StageCount() > 0; }
    static int DaysInMonth(int year, int month);

    static DayInfo GetDayInfo(int year, int month, int day);
    static void SaveDay(int year, int month, int day, int completedStages);
    static void GetCompletedDaysInMonth(int year, int month, int& completed, int& all);
    // The month's active day, or none (not the current month).
    static std::optional<int> ActiveDay(int year, int month);

    static void SelectDay(int year, int month, int day);
    static int SelectedDay() { return sSelectedDay; }
    static int SelectedMonth() { return sSelectedMonth; }
    static int SelectedYear() { return sSelectedYear; }

    // The stage a play of `day` starts at: `needStage` when in 0..S-1; the day's next stage
    // while it is incomplete; the replay cursor once it has S (or, after S was lowered,
    // more) stages. None when S is 0.
    static std::optional<int> ChooseStage(const DayInfo& day, int needStage);

    static void ResetForTests();

private:
    static MonthInfo& GetMonthInfo(int year, int month);
    static void CalculateActive(MonthInfo& info);
    static void Store(const MonthInfo& info);
    static void RefreshActive(MonthInfo& info);

    static inline int sSelectedDay = 0, sSelectedMonth = 0, sSelectedYear = 0;
    static std::map<std::string, MonthInfo>& Months();
};

}  // namespace quorvane::modules::dc

/*
 * Keeps calendar months in a process-wide cache backed by JSON text in the DataContext store.
 * Reads and writes of day progress go through GetMonthInfo, which loads a month on first use and
 * brings its active day up to date before handing it out. SaveDay changes the cached month,
 * recomputes the active day and writes the whole month back. Replays of finished days use a
 * separate stored cursor, which ChooseStage reads.
 */
#include "src/challenges/DailyChallengesDataManager.h"

#include <nlohmann/json.hpp>

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "src/data/DataContext.h"
#include "src/data/GlobalGameData.h"

namespace quorvane::modules::dc {

namespace {

engine::CivilTime LocalToday() {
    const DataContext& ctx = DataContext::Current();
    engine::DateTime now = ctx.clock ? ctx.clock->LocalNow() : engine::DateTime();
    return now.Civil();
}

long long LocalDayNumber() {
    const DataContext& ctx = DataContext::Current();
    engine::DateTime now = ctx.clock ? ctx.clock->LocalNow() : engine::DateTime();
    // Whole days drop the time of day, so the number changes when the local date does and can be
    // compared cheaply.
    return now.Ticks() / engine::DateTime::kTicksPerDay;
}

DailyChallengesDataManager::MonthInfo FreshMonth(int year, int month) {
    DailyChallengesDataManager::MonthInfo info;
    info.Year = year;
    info.Month = month;
    // There are 31 entries whatever the month's length, so day - 1 is a valid index for any day
    // from 1 to 31.
    for (int d = 1; d <= 31; ++d) {
        info.DaysInfoList.push_back({.DayNum = d});
    }
    return info;
}

// None unless the text is a month of exactly 31 day entries.
std::optional<DailyChallengesDataManager::MonthInfo> ParseMonth(const std::string& text, int year,
                                                                int month) {
    // With exceptions off, malformed text yields a discarded value, which is not an object and so
    // fails the check below.
    nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    if (!doc.is_object() || !doc.contains("DaysInfoList") || !doc["DaysInfoList"].is_array() ||
        doc["DaysInfoList"].size() != 31) {
        return std::nullopt;
    }
    // Only CompletedStages is taken from the text. Year and month come from the caller, day
    // numbers from the position, and the active day is computed after loading.
    DailyChallengesDataManager::MonthInfo info = FreshMonth(year, month);
    for (int i = 0; i < 31; ++i) {
        const auto& entry = doc["DaysInfoList"][static_cast<std::size_t>(i)];
        if (!entry.is_object()) {
            return std::nullopt;
        }
        auto stages = entry.find("CompletedStages");
        // A missing or non-integer count leaves the day at 0, and a negative one is raised to 0;
        // neither rejects the month.
        if (stages != entry.end() && stages->is_number_integer()) {
            info.DaysInfoList[static_cast<std::size_t>(i)].CompletedStages =
                std::max(0, stages->get<int>());
        }
    }
    return info;
}

float ProgressOf(int completed) {
    int s = DailyChallengesDataManager::StageCount();
    // With S = 4, 3 stages give 0.75 and 4 give exactly 1. S = 0 gives 0, which avoids the
    // division.
    return s > 0 ? static_cast<float>(completed) / static_cast<float>(s) : 0.f;
}

}  // namespace

std::map<std::string, DailyChallengesDataManager::MonthInfo>& DailyChallengesDataManager::Months() {
    static std::map<std::string, MonthInfo> months;
    return months;
}

void DailyChallengesDataManager::ResetForTests() {
    // Empties the cache and the selection only; months already in the store are read again on next
    // use.
    Months().clear();
    sSelectedDay = sSelectedMonth = sSelectedYear = 0;
}

std::string DailyChallengesDataManager::MonthKey(int year, int month) {
    return "savedata_dc_month_data_" + std::to_string(year) + "_" + std::to_string(month);
}

int DailyChallengesDataManager::StageCount() {
    return static_cast<int>(GlobalGameData::DailyChallenges_ItemsPerStage().size());
}

int DailyChallengesDataManager::DaysInMonth(int year, int month) {
    if (month < 1 || month > 12) {
        return 0;
    }
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // 2024 and 2000 are leap years; 1900 is not, as it divides by 100 but not by 400.
    bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : kDays[month - 1];
}

float DailyChallengesDataManager::DayInfo::Progress() const {
    return ProgressOf(CompletedStages);
}

int DailyChallengesDataManager::DayInfo::CompletedCurStage() const {
    // One cursor key serves all days, so a replay of one day continues where a replay of another
    // left off.
    return DataContext::Current().GetInt(kCursorKey, 0);
}

void DailyChallengesDataManager::DayInfo::CompletedCurStageIncrement() const {
    // With S = 3 the cursor runs 0, 1, 2 and back to 0.
    int next = CompletedCurStage() + 1;
    // >= rather than ==: a cursor left beyond a lowered S must wrap too.
    if (next >= StageCount()) {
        next = 0;
    }
    DataContext::Current().SetInt(kCursorKey, next);
    DataContext::Current().Save();
}

void DailyChallengesDataManager::Store(const MonthInfo& info) {
    nlohmann::json days = nlohmann::json::array();
    for (const auto& d : info.DaysInfoList) {
        days.push_back(
            {{"DayNum", d.DayNum}, {"CompletedStages", d.CompletedStages}, {"Active", d.Active}});
    }
    nlohmann::json doc = {{"Year", info.Year}, {"Month", info.Month}, {"DaysInfoList", days}};
    const std::string key = MonthKey(info.Year, info.Month);
    DataContext::Current().SetString(key.c_str(), doc.dump());
    DataContext::Current().Save();
}

void DailyChallengesDataManager::CalculateActive(MonthInfo& info) {
    for (auto& d : info.DaysInfoList) {
        // Old flags are cleared before the early return below, so a month that is no longer
        // current ends up with no active day.
        d.Active = false;
    }
    info.activeIndex = -1;
    info.activeComputedFor = LocalDayNumber();
    engine::CivilTime today = LocalToday();
    engine::Log::Info("[DailyChallengesDataManager::CalculateActive] Year{}; Month:{}", info.Year,
                      info.Month);
    if (info.Month > 12 || today.year != info.Year || today.month != info.Month) {
        return;
    }
    int chosen = -1;
    for (int i = 0; i < 31; ++i) {
        const auto& d = info.DaysInfoList[static_cast<std::size_t>(i)];
        // Later matches overwrite earlier ones, so the latest open day wins. On the 10th, with
        // days 9 and 10 complete and day 8 open, chosen ends as index 7, day 8.
        if (d.DayNum <= today.day && ProgressOf(d.CompletedStages) < 1.f) {
            chosen = i;
        }
    }
    if (chosen < 0) {
        chosen = today.day - 1;
    }
    info.DaysInfoList[static_cast<std::size_t>(chosen)].Active = true;
    info.activeIndex = chosen;
}

void DailyChallengesDataManager::RefreshActive(MonthInfo& info) {
    if (info.activeComputedFor != LocalDayNumber()) {
        CalculateActive(info);
        Store(info);
    }
}

DailyChallengesDataManager::MonthInfo& DailyChallengesDataManager::GetMonthInfo(int year,
                                                                                int month) {
    const std::string key = MonthKey(year, month);
    // Callers hold a reference into the map; adding other months does not invalidate it, but
    // clearing the map does.
    if (auto it = Months().find(key); it != Months().end()) {
        RefreshActive(it->second);
        return it->second;
    }
    std::string text = DataContext::Current().GetString(key.c_str(), "");
    std::optional<MonthInfo> parsed;
    if (!text.empty()) {
        parsed = ParseMonth(text, year, month);
        // Unreadable text is replaced for good: the fresh month made below is also written to the
        // store under the same key.
        if (!parsed) {
            engine::Log::Error("[DailyChallengesDataManager] stored month {} unreadable, reset",
                               key);
        }
    }
    MonthInfo& info = Months()[key] = parsed ? *parsed : FreshMonth(year, month);
    CalculateActive(info);
    Store(info);
    return info;
}

DailyChallengesDataManager::DayInfo DailyChallengesDataManager::GetDayInfo(int year, int month,
                                                                           int day) {
    DayInfo out{.Year = year, .Month = month, .Day = day};
    if (day < 1 || day > 31) {
        return out;
    }
    // The values are copied out, so a DayInfo is a snapshot that a later SaveDay does not change.
    const auto& d = GetMonthInfo(year, month).DaysInfoList[static_cast<std::size_t>(day - 1)];
    out.Active = d.Active;
    out.CompletedStages = d.CompletedStages;
    return out;
}

void DailyChallengesDataManager::SaveDay(int year, int month, int day, int completedStages) {
    if (day < 1 || day > 31) {
        return;
    }
    MonthInfo& info = GetMonthInfo(year, month);
    // Overwrites the count even with a lower one; a caller that must not lose progress takes the
    // maximum itself.
    info.DaysInfoList[static_cast<std::size_t>(day - 1)].CompletedStages =
        std::max(0, completedStages);
    // Completing a day can move the active day to another one, so it is recomputed before the
    // month is stored.
    CalculateActive(info);
    Store(info);
}

void DailyChallengesDataManager::GetCompletedDaysInMonth(int year, int month, int& completed,
                                                         int& all) {
    // Set before the availability check, so the caller gets the month's length even when there are
    // no stages.
    all = DaysInMonth(year, month);
    completed = 0;
    if (!Available()) {
        return;
    }
    for (const auto& d : GetMonthInfo(year, month).DaysInfoList) {
        if (ProgressOf(d.CompletedStages) == 1.f) {
            ++completed;
        }
    }
}

std::optional<int> DailyChallengesDataManager::ActiveDay(int year, int month) {
    const MonthInfo& info = GetMonthInfo(year, month);
    if (info.activeIndex < 0) {
        return std::nullopt;
    }
    // From index to day number: index 7 is day 8.
    return info.activeIndex + 1;
}

void DailyChallengesDataManager::SelectDay(int year, int month, int day) {
    sSelectedYear = year;
    sSelectedMonth = month;
    sSelectedDay = day;
}

// With S = 4: needStage 2 gives 2; needStage -1 with 1 stage completed gives index 1, the second
// stage; with 4 completed the cursor decides, and a cursor of 5 falls back to 0.
std::optional<int> DailyChallengesDataManager::ChooseStage(const DayInfo& day, int needStage) {
    const int s = StageCount();
    if (s <= 0) {
        return std::nullopt;
    }
    if (needStage >= 0 && needStage < s) {
        return needStage;
    }
    if (day.CompletedStages < s) {
        return day.CompletedStages;
    }
    int cursor = day.CompletedCurStage();
    return cursor >= 0 && cursor < s ? cursor : 0;
}

}  // namespace quorvane::modules::dc

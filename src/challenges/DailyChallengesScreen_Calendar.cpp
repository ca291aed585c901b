/*
 * Fills a month's title and day cells and keeps at most one day selected among them. Init shows as
 * many cells as the month has days, hooks up their taps and picks a first day; taps and that
 * automatic choice both go through SelectDay, which redraws the cells and reports the day to
 * listeners.
 */
#include "src/challenges/DailyChallengesScreen_Calendar.h"

#include <string>

#include "src/challenges/DailyChallengesDataManager.h"
#include "src/localization/LocalizationManager.h"

namespace quorvane::modules::dc {

DailyChallenges_CalendarDay* DailyChallengesScreen_Calendar::Cell(int day) const {
    if (day < 1 || day > static_cast<int>(m_DaysList.size())) {
        return nullptr;
    }
    return m_DaysList[static_cast<std::size_t>(day - 1)];
}

void DailyChallengesScreen_Calendar::Init(int year, int month, int selectedDay) {
    mYear = year;
    mMonth = month;
    // Pages are refilled with other months, so all cells are hidden first: after a 31-day month, a
    // 30-day one must not keep cell 31.
    for (DailyChallenges_CalendarDay* cell : m_DaysList) {
        cell->GetNode().SetActive(false);
    }
    if (m_MontAndYearText) {
        m_MontAndYearText->SetText(localization::LocalizationManager::Format(
            "{0} {1}",
            {localization::LocalizationManager::GetLoca("key_month_" + std::to_string(month)),
             std::to_string(year)}));
    }
    const int days = DailyChallengesDataManager::DaysInMonth(year, month);
    for (int d = 1; d <= days; ++d) {
        if (DailyChallenges_CalendarDay* cell = Cell(d)) {
            cell->GetNode().SetActive(true);
            cell->Init(year, month, d);
            cell->OnSelectEvent.Add(this, [this](int day) { SelectDay(day); });
        }
    }
    // A value of -1 fails the range test and falls through to the active day. With neither,
    // nothing is selected and no event is raised.
    if (selectedDay >= 1 && selectedDay <= days &&
        !DailyChallengesDataManager::GetDayInfo(year, month, selectedDay).IsComplete()) {
        SelectDay(selectedDay);
    } else if (auto active = DailyChallengesDataManager::ActiveDay(year, month)) {
        SelectDay(*active);
    }
}

void DailyChallengesScreen_Calendar::SelectDay(int day) {
    const int days = DailyChallengesDataManager::DaysInMonth(mYear, mMonth);
    for (int d = 1; d <= days; ++d) {
        DailyChallenges_CalendarDay* cell = Cell(d);
        // Future days cannot be selected below, so they need no clearing.
        if (cell && !cell->IsFuture()) {
            cell->SetSelected(false);
            cell->Reinit();
        }
    }
    DailyChallenges_CalendarDay* tapped = Cell(day);
    if (!tapped || tapped->IsFuture()) {
        return;
    }
    tapped->SetSelected(true);
    tapped->Reinit();
    OnDaySelectedEvent.Raise(mYear, mMonth, day);
}

}  // namespace quorvane::modules::dc

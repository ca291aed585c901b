#pragma once
// A month's calendar: the "<month> <year>" title and 31 day cells (cell d − 1 for day
// d; those past the month's length hidden). Selecting a day (a tap, or Init's automatic
// choice) unselects the others and raises OnDaySelectedEvent(year, month, day).

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/ui/Text.h"
#include "src/challenges/DailyChallenges_CalendarDay.h"

namespace quorvane::modules::dc {

class DailyChallengesScreen_Calendar final : public engine::Behaviour {
public:
    engine::Text* m_MontAndYearText = nullptr;
    std::vector<DailyChallenges_CalendarDay*> m_DaysList;  // 31

    engine::Event<int, int, int> OnDaySelectedEvent;

    // `selectedDay` the day remembered for this month, or −1. It is selected unless it is
    // complete; otherwise the month's active day is, if there is one.
    void Init(int year, int month, int selectedDay);
    void SelectDay(int day);
    DailyChallenges_CalendarDay* Cell(int day) const;
    int Year() const { return mYear; }
    int Month() const { return mMonth; }

private:
    int mYear = 0, mMonth = 0;
};

}  // namespace quorvane::modules::dc

#pragma once
// One month page of the challenges carousel: the calendar, the completed-days counter
// with its cup (bronze until every day of the month is complete, then gold with
// sparkles) and the play button for the selected day. Pages are recycled: Init fills
// the page for another month.
//
// sSelectedDays keeps, for the life of the process, the day last selected in each
// month (one entry per month), so reopening the screen keeps the player's choice.

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSprite.h"
#include "src/challenges/DailyChallengesScreen_Calendar.h"
#include "src/challenges/DailyChallengesScreen_ParticlesAnim.h"

namespace quorvane::modules::dc {

class DailyChallengesScreen_ChallengeElem final : public engine::Behaviour {
public:
    struct SelectedDay {
        int Year = -1, Month = -1, Day = -1;
    };
    struct CupSprites {
        engine::UiSprite BronzeCup, SilverCup, GoldCup;
    };

    engine::RectTransform* ElemRT = nullptr;
    engine::RectTransform* CalendarPanelRT = nullptr;
    DailyChallengesScreen_Calendar* m_Calendar = nullptr;
    engine::Button* m_PlayBtn = nullptr;
    engine::Text* m_CompletedCounterText = nullptr;
    engine::Image* m_Icon = nullptr;
    DailyChallengesScreen_ParticlesAnim* m_IconParticlesAnim = nullptr;
    CupSprites m_CupSprites;

    // The play button with the page's selection (year, month, day).
    engine::Event<int, int, int> OnPlayClickedEvent;

    static std::vector<SelectedDay>& sSelectedDays();
    static void ResetForTests() { sSelectedDays().clear(); }

    // Wires the play button once; call after the parts are set.
    void Wire();
    void Init(int year, int month);
    int Year() const { return mYear; }
    int Month() const { return mMonth; }
    int SelectedDayNum() const { return mSelectedDay; }
    bool HasGoldCup() const { return mGold; }

private:
    void OnDaySelected(int year, int month, int day);

    int mYear = 0, mMonth = 0;
    int mSelectedYear = -1, mSelectedMonth = -1, mSelectedDay = -1;
    bool mGold = false;
};

}  // namespace quorvane::modules::dc

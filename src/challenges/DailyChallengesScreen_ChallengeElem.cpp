/*
 * Runs one month page: the calendar, the completed count, the cup and the play button. Init resets
 * the page for its month, lets the calendar choose a day, then draws the totals. Each chosen day
 * comes back through OnDaySelected, which enables play and stores the day in a list shared by all
 * pages, so the choice outlives the page.
 */
#include "src/challenges/DailyChallengesScreen_ChallengeElem.h"

#include <algorithm>
#include <string>

#include "src/challenges/DailyChallengesDataManager.h"
#include "src/localization/LocalizationManager.h"

namespace quorvane::modules::dc {

std::vector<DailyChallengesScreen_ChallengeElem::SelectedDay>&
DailyChallengesScreen_ChallengeElem::sSelectedDays() {
    static std::vector<SelectedDay> days;
    return days;
}

void DailyChallengesScreen_ChallengeElem::Wire() {
    if (m_PlayBtn) {
        m_PlayBtn->OnClick.Add(this, [this] {
            // Init sets the day to -1, so a month with no chosen day raises nothing.
            if (mSelectedDay > 0) {
                OnPlayClickedEvent.Raise(mSelectedYear, mSelectedMonth, mSelectedDay);
            }
        });
    }
}

void DailyChallengesScreen_ChallengeElem::Init(int year, int month) {
    mYear = year;
    mMonth = month;
    mSelectedYear = mSelectedMonth = mSelectedDay = -1;
    auto& remembered = sSelectedDays();
    auto it = std::find_if(remembered.begin(), remembered.end(), [&](const SelectedDay& s) {
        return s.Year == year && s.Month == month;
    });
    int rememberedDay = -1;
    if (it != remembered.end()) {
        // A day completed since it was chosen is not chosen again.
        if (DailyChallengesDataManager::GetDayInfo(year, month, it->Day).IsComplete()) {
            remembered.erase(it);
        } else {
            rememberedDay = it->Day;
        }
    }

    if (m_IconParticlesAnim) {
        m_IconParticlesAnim->StopAnimate();
        m_IconParticlesAnim->GetNode().SetActive(false);
    }
    // Disabled before the calendar runs, because a day chosen there turns it on again through
    // OnDaySelected; done later, this would undo that.
    if (m_PlayBtn) {
        m_PlayBtn->GetNode().SetActive(false);
        m_PlayBtn->SetInteractable(false);
    }
    // Subscribed before Init, which may raise the event before it returns.
    if (m_Calendar) {
        m_Calendar->OnDaySelectedEvent.Add(this,
                                           [this](int y, int m, int d) { OnDaySelected(y, m, d); });
        m_Calendar->Init(year, month, rememberedDay);
    }

    int completed = 0, all = 0;
    DailyChallengesDataManager::GetCompletedDaysInMonth(year, month, completed, all);
    if (m_CompletedCounterText) {
        m_CompletedCounterText->SetText(localization::LocalizationManager::Format(
            "{0}/{1}", {std::to_string(completed), std::to_string(all)}));
    }
    // 30 of 30 gives gold, 29 of 30 bronze; the all > 0 test keeps 0 of 0 from counting as gold.
    mGold = completed >= all && all > 0;
    if (m_Icon) {
        m_Icon->SetSprite(mGold ? m_CupSprites.GoldCup : m_CupSprites.BronzeCup);
    }
    if (mGold && m_IconParticlesAnim) {
        m_IconParticlesAnim->GetNode().SetActive(true);
        m_IconParticlesAnim->StartAnimate();
    }
    if (m_PlayBtn) {
        m_PlayBtn->GetNode().SetActive(true);
    }
}

void DailyChallengesScreen_ChallengeElem::OnDaySelected(int year, int month, int day) {
    auto& remembered = sSelectedDays();
    // The old entry goes first, so the list holds at most one day per month.
    std::erase_if(remembered,
                  [&](const SelectedDay& s) { return s.Year == year && s.Month == month; });
    remembered.push_back({year, month, day});
    mSelectedYear = year;
    mSelectedMonth = month;
    mSelectedDay = day;
    if (m_PlayBtn) {
        m_PlayBtn->SetInteractable(true);
    }
}

}  // namespace quorvane::modules::dc

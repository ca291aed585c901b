/*
 * Draws one calendar cell from its date, the clock and the stored progress of that day. Init sets
 * the date and clears the selection, then Reinit rebuilds the whole look. SetSelected changes only
 * the flag, so a Reinit must follow for it to be seen.
 */
#include "src/challenges/DailyChallenges_CalendarDay.h"

#include <string>

#include "engine/core/Clock.h"
#include "src/challenges/DailyChallengesDataManager.h"
#include "src/data/DataContext.h"

namespace quorvane::modules::dc {
namespace {

void Show(engine::Node* node, bool on) {
    if (node) {
        node->SetActive(on);
    }
}

}  // namespace

void DailyChallenges_CalendarDay::Wire() {
    if (mBtn) {
        mBtn->OnClick.Add(this, [this] {
            // The date is checked again at the tap, independently of the look last drawn.
            if (!IsFuture()) {
                OnSelectEvent.Raise(mDay);
            }
        });
    }
}

void DailyChallenges_CalendarDay::Init(int year, int month, int day) {
    mYear = year;
    mMonth = month;
    mDay = day;
    mIsSelected = false;
    Reinit();
}

bool DailyChallenges_CalendarDay::IsFuture() const {
    const engine::IClock* clock = DataContext::Current().clock;
    const engine::DateTime now = clock ? clock->LocalNow() : engine::DateTime();
    // The day counts from its midnight and the comparison is strict: at 00:00 on the 15th, the
    // 15th is open and the 16th is still future.
    return engine::DateTime::FromCivil({.year = mYear, .month = mMonth, .day = mDay}) > now;
}

void DailyChallenges_CalendarDay::Reinit() {
    for (engine::Text* t : m_TextsList) {
        t->SetText(std::to_string(mDay));
    }
    // Everything is switched off first, so a reused cell keeps nothing from its former day or
    // state.
    for (engine::Node* n :
         {m_UnselectedState, m_SelectedState, m_CompletedState, m_FutureState,
          m_CompletedSelectedState, m_UnSelectedProgressObj, m_SelectedProgressObj}) {
        Show(n, false);
    }
    if (IsFuture()) {
        Show(m_FutureState, true);
        if (mBtn) {
            mBtn->SetInteractable(false);
        }
        return;
    }
    if (mBtn) {
        mBtn->SetInteractable(true);
    }
    const float p = DailyChallengesDataManager::GetDayInfo(mYear, mMonth, mDay).Progress();
    // White undoes the progress colour that an earlier selected, partly played day may have left
    // on the back.
    if (m_SelectedBackImg) {
        m_SelectedBackImg->SetColor(engine::Color::White());
    }
    if (p < 1.f) {
        Show(mIsSelected ? m_SelectedState : m_UnselectedState, true);
    }
    if (p > 0.f && p < 1.f) {
        // Each bar lives in its state, so only the one of the state shown is seen.
        Show(m_UnSelectedProgressObj, true);
        Show(m_SelectedProgressObj, true);
        for (engine::Image* img : {m_SelectedProgressImg, m_UnselectedProgressImg}) {
            if (img) {
                img->SetFillAmount(p);
            }
        }
        if (mIsSelected && m_SelectedBackImg) {
            m_SelectedBackImg->SetColor(m_SeelctedBackProgressColor);
        }
    }
    // The completed look stands alone, since the p < 1 branch above has shown neither the selected
    // nor the unselected state.
    if (p == 1.f) {
        Show(m_CompletedState, true);
        Show(m_CompletedSelectedState, mIsSelected);
    }
}

// Changes only which nodes are visible. The selection flag and stored progress stay as they are,
// so the next Reinit brings back the real look.
void DailyChallenges_CalendarDay::ShowPreMedalLook() {
    Show(m_UnselectedState, true);
    for (engine::Node* n : {m_SelectedState, m_CompletedState, m_CompletedSelectedState,
                            m_UnSelectedProgressObj, m_SelectedProgressObj}) {
        Show(n, false);
    }
}

}  // namespace quorvane::modules::dc

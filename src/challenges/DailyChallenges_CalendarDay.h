#pragma once
// One day cell of a month calendar. Its look follows the day's stored progress p:
//   future (its date at midnight later than now)  the future state, not tappable
//   p < 1                                         selected or unselected state
//   0 < p < 1                                     plus both progress bars filled to p, and
//                                                 the selected back in the progress colour
//   p = 1                                         completed, plus completed-selected when
//                                                 selected
// A tap raises OnSelectEvent with the day.

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace quorvane::modules::dc {

class DailyChallenges_CalendarDay final : public engine::Behaviour {
public:
    engine::Node* m_UnselectedState = nullptr;
    engine::Node* m_SelectedState = nullptr;
    engine::Node* m_CompletedState = nullptr;
    engine::Node* m_FutureState = nullptr;
    engine::Node* m_CompletedSelectedState = nullptr;
    engine::Node* m_UnSelectedProgressObj = nullptr;
    engine::Node* m_SelectedProgressObj = nullptr;
    engine::Image* m_SelectedProgressImg = nullptr;
    engine::Image* m_UnselectedProgressImg = nullptr;
    engine::Image* m_SelectedBackImg = nullptr;
    engine::Color m_SeelctedBackProgressColor = engine::Color::Hex(0xf2b632);
    std::vector<engine::Text*> m_TextsList;
    engine::Button* mBtn = nullptr;

    engine::Event<int> OnSelectEvent;

    // Wires the tap once; call after the parts are set.
    void Wire();
    void Init(int year, int month, int day);
    void Reinit();
    void SetSelected(bool selected) { mIsSelected = selected; }
    bool IsSelected() const { return mIsSelected; }
    bool IsFuture() const;
    int Day() const { return mDay; }
    // Before the medal lands: drawn as if not yet complete and not selected.
    void ShowPreMedalLook();

private:
    int mYear = 0, mMonth = 0, mDay = 0;
    bool mIsSelected = false;
};

}  // namespace quorvane::modules::dc

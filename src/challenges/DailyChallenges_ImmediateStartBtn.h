#pragma once
// The start screen's quick start of today's challenge: shows today's date and, when
// tapped, plays today's day (the start screen stays the challenges screen's origin). It
// hides while today is complete and removes itself when the challenges are not
// available. The behaviour sits on a holder that stays active; m_Content is what hides.

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "src/ui/UiKit.h"

namespace quorvane::modules::dc {

class IDailyChallengesPlay;

class DailyChallenges_ImmediateStartBtn final : public engine::Behaviour {
public:
    engine::Text* m_DateText = nullptr;
    engine::Node* m_Content = nullptr;
    engine::Button* m_Btn = nullptr;
    IDailyChallengesPlay* play = nullptr;  // null: the tap only logs

    static DailyChallenges_ImmediateStartBtn& Create(const ui::UiKit& kit, engine::Node& parent,
                                                     engine::Vec2 anchor, engine::Vec2 position);
    // Today's date and completion, read again.
    void Refresh();
    void Press();
    bool CurDayIsCompleted() const { return mCurDayIsCompleted; }

protected:
    void Start() override;
    void OnEnable() override;

private:
    bool mCurDayIsCompleted = false;
    bool mPressed = false;
    int mYear = 0, mMonth = 0, mDay = 0;
};

}  // namespace quorvane::modules::dc

/*
 * Offers today's challenge directly from the start screen. Create builds the button, and Refresh
 * reads the local date, writes the label and hides the content once today is complete. Press reads
 * everything again and then either starts the play or opens the challenges screen. mPressed blocks
 * further presses until the node is enabled again.
 */
#include "src/challenges/DailyChallenges_ImmediateStartBtn.h"

#include <string>

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/ui/RectTransform.h"
#include "src/challenges/DailyChallengesDataManager.h"
#include "src/challenges/DailyChallengesOpenScreenBtn.h"
#include "src/challenges/IDailyChallengesPlay.h"
#include "src/data/DataContext.h"
#include "src/localization/LocalizationManager.h"
#include "src/ui/UIManager.h"

namespace quorvane::modules::dc {

// The behaviour sits on the holder while the visible parts sit below Content, so Refresh can hide
// the button without disabling the behaviour itself.
DailyChallenges_ImmediateStartBtn& DailyChallenges_ImmediateStartBtn::Create(
    const ui::UiKit& kit, engine::Node& parent, engine::Vec2 anchor, engine::Vec2 position) {
    auto& holder = kit.Fixed(parent, "DailyChallengeQuickStart", anchor, {580.f, 136.f}, position);
    engine::Node& content = kit.Stretch(holder.GetNode(), "Content").GetNode();
    engine::Button& button =
        kit.PillButton(content, "QuickStartButton", "blue", "", {0.5f, 0.5f}, {580.f, 136.f});
    auto& icon = kit.Fixed(button.GetNode(), "Icon", {0.f, 0.5f}, {88.f, 88.f}, {36.f, 6.f});
    kit.Picture(icon.GetNode(), "icon_calendar", ui::UiKit::kTextLight).SetRaycastTarget(false);
    engine::Text* label = ui::UiKit::ButtonLabel(button);
    if (auto* labelRt = label ? engine::RectTransform::Of(label->GetNode()) : nullptr) {
        // Keeps the text clear of the icon, which occupies the left end of the button.
        labelRt->SetStretch(140.f, 16.f, 36.f, 0.f);
    }
    if (label) {
        label->SetAutoShrink(true, 36.f);
    }
    auto& btn = holder.GetNode().AddBehaviour<DailyChallenges_ImmediateStartBtn>();
    btn.m_Content = &content;
    btn.m_Btn = &button;
    btn.m_DateText = label;
    button.OnClick.Add(&btn, [&btn] { btn.Press(); });
    // Fills in the date at once, since the button was created with an empty label.
    btn.Refresh();
    return btn;
}

void DailyChallenges_ImmediateStartBtn::Start() {
    // When challenges are not available the whole holder is removed, not merely hidden.
    if (!DailyChallengesOpenScreenBtn::ChallengesAvailable()) {
        GetNode().Destroy();
        return;
    }
    Refresh();
}

void DailyChallenges_ImmediateStartBtn::Refresh() {
    const engine::IClock* clock = DataContext::Current().clock;
    // Without a clock the default DateTime stands in for today.
    const engine::CivilTime today = (clock ? clock->LocalNow() : engine::DateTime()).Civil();
    mYear = today.year;
    mMonth = today.month;
    mDay = today.day;
    if (m_DateText) {
        // The month name comes from its own key, such as key_month_3 for March, and is inserted
        // into the date text along with the day number.
        m_DateText->SetText(localization::LocalizationManager::GetLocaFormat(
            "key_dailychallenge_date",
            {localization::LocalizationManager::GetLoca("key_month_" + std::to_string(mMonth)),
             std::to_string(mDay)}));
    }
    // Availability is tested first, so GetDayInfo is not called without it and the day then counts
    // as not completed.
    mCurDayIsCompleted = DailyChallengesDataManager::Available() &&
                         DailyChallengesDataManager::GetDayInfo(mYear, mMonth, mDay).IsComplete();
    if (m_Content) {
        // Sets both directions, so the button returns when a new day begins and a later Refresh
        // finds it not completed.
        m_Content->SetActive(!mCurDayIsCompleted);
    }
}

void DailyChallenges_ImmediateStartBtn::OnEnable() {
    // Each enabling allows one new press, which makes the button usable again after returning to
    // the start screen.
    mPressed = false;
    if (m_Btn) {
        m_Btn->SetInteractable(true);
    }
    Refresh();
}

void DailyChallenges_ImmediateStartBtn::Press() {
    // One play per showing of the start screen: a double tap must not start two.
    if (mPressed) {
        return;
    }
    mPressed = true;
    if (m_Btn) {
        m_Btn->SetInteractable(false);
    }
    // The date may have changed since the label was drawn: a button drawn at 23:59 on the 4th and
    // pressed at 00:01 starts the 5th.
    Refresh();
    // If today turns out to be complete, the calendar opens instead, where another day can be
    // chosen.
    if (mCurDayIsCompleted) {
        ui::UIManager::ShowDCScreen(ShowRequestTypes::StartScreen, false);
        return;
    }
    // Closing the challenges screen after this play comes back here.
    ui::UIManager::SetDCOrigin(ShowRequestTypes::StartScreen);
    engine::Log::Info("[DailyChallenges_ImmediateStartBtn] play {}-{}-{}", mYear, mMonth, mDay);
    if (play) {
        play->StartPlay(EnterType::start_screen, mYear, mMonth, mDay, -1);
    }
}

}  // namespace quorvane::modules::dc

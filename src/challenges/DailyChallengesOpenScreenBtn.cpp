/*
 * Puts a calendar button on a menu screen and turns one press of it into a request to UIManager
 * for the challenges screen. Create builds and wires it without checking availability; Start then
 * removes the node if there is nothing to open. Press locks the button, and OnEnable alone unlocks
 * it.
 */
#include "src/challenges/DailyChallengesOpenScreenBtn.h"

#include "src/challenges/DailyChallengesDataManager.h"
#include "src/data/GlobalGameData.h"
#include "src/ui/UIManager.h"

namespace quorvane::modules::dc {

bool DailyChallengesOpenScreenBtn::ChallengesAvailable() {
    return GlobalGameData::DailyChallenges_Active() && DailyChallengesDataManager::Available();
}

DailyChallengesOpenScreenBtn& DailyChallengesOpenScreenBtn::Create(const ui::UiKit& kit,
                                                                   engine::Node& parent, Types type,
                                                                   engine::Vec2 anchor,
                                                                   engine::Vec2 position) {
    engine::Button& button = kit.RoundButton(parent, "DailyChallengesButton", "yellow",
                                             "icon_calendar", anchor, 150.f, position);
    auto& btn = button.GetNode().AddBehaviour<DailyChallengesOpenScreenBtn>();
    btn.m_Type = type;
    btn.m_Btn = &button;
    // The listener holds btn by reference, which works because button and behaviour live on the
    // same node.
    button.OnClick.Add(&btn, [&btn] { btn.Press(); });
    return btn;
}

void DailyChallengesOpenScreenBtn::Start() {
    if (!ChallengesAvailable()) {
        GetNode().Destroy();
    }
}

// m_Btn stays null until Create has assigned it, so an enable before that only clears the flag.
void DailyChallengesOpenScreenBtn::OnEnable() {
    mPressed = false;
    if (m_Btn) {
        m_Btn->SetInteractable(true);
    }
}

void DailyChallengesOpenScreenBtn::Press() {
    // One opening per showing of the screen it sits on (a double tap opens one).
    if (mPressed) {
        return;
    }
    mPressed = true;
    if (m_Btn) {
        m_Btn->SetInteractable(false);
    }
    ui::UIManager::ShowDCScreen(
        m_Type == Types::WinScreen ? ShowRequestTypes::WinScreen : ShowRequestTypes::StartScreen,
        false);
}

}  // namespace quorvane::modules::dc

#pragma once
// The popup telling the player the rewarded ad brought two hints: a text, the
// booster's icon, a close and a next button (both close it).

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "src/ui/BaseScreen.h"

namespace quorvane::ui {

class AfterHint2ForAdPopupView final : public BaseScreen {
public:
    engine::Text* m_BoosterNameText = nullptr;
    engine::Button* m_CloseBtn = nullptr;
    engine::Button* m_NextBtn = nullptr;
    engine::Node* m_BoosterIconImg = nullptr;

protected:
    void setScreenType() override { CurrentScreenType = ScreenTypes::Other; }
};

}  // namespace quorvane::ui

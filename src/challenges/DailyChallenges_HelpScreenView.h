#pragma once
// The two help pages of the challenges: a picture, a description, the page dots and
// one button (Next, then Got it). Shown and hidden through the screen base.

#include "engine/core/Event.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSprite.h"
#include "src/challenges/DailyChallengesScreen_ParticlesAnim.h"
#include "src/ui/BaseScreen.h"

namespace quorvane::modules::dc {

class DailyChallenges_HelpScreenView final : public ui::BaseScreen {
public:
    struct Icons {
        engine::UiSprite FirstScreen, SecondScreen;
    };

    engine::Image* m_IconImg = nullptr;
    engine::Text* m_DescrText = nullptr;
    engine::Text* m_BtnText = nullptr;
    engine::Image* m_SectionIndicator0 = nullptr;
    engine::Image* m_SectionIndicator1 = nullptr;
    engine::Button* m_NextBtn = nullptr;
    Icons m_Icons;
    DailyChallengesScreen_ParticlesAnim* m_Particles0 = nullptr;
    DailyChallengesScreen_ParticlesAnim* m_Particles1 = nullptr;

    // Raised once the screen has hidden, however the hide began.
    engine::Event<> OnScreenHidedEvent;

    // Connects the hide to OnScreenHidedEvent; call once after building.
    void Wire();
    // Fills the page (0 or 1).
    void ShowPage(int page);

protected:
    void setScreenType() override;
};

}  // namespace quorvane::modules::dc

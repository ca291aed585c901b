/*
 * Fills the help popup for one of its two pages and passes on the end of a hide. ShowPage sets
 * dots, texts, picture and sparkles together, skipping parts that are not set. Wire turns the base
 * screen's hide event into OnScreenHidedEvent, which carries no argument.
 */
#include "src/challenges/DailyChallenges_HelpScreenView.h"

#include "src/localization/LocalizationManager.h"

namespace quorvane::modules::dc {

namespace {
// The dot of the page shown and the other one.
constexpr engine::Color kDotOn = engine::Color::Hex(0x3f8fe0);
constexpr engine::Color kDotOff = engine::Color::Hex(0xd8cdb8);
}  // namespace

void DailyChallenges_HelpScreenView::setScreenType() {
    ui::BaseScreen::CurrentScreenType = ui::ScreenTypes::Other;
}

void DailyChallenges_HelpScreenView::Wire() {
    OnHideEvent().Add(this, [this](ui::IBaseScreen&) { OnScreenHidedEvent.Raise(); });
}

// Page 0 selects the first set, and every other number selects the second.
void DailyChallenges_HelpScreenView::ShowPage(int page) {
    using localization::LocalizationManager;
    const bool first = page == 0;
    if (m_SectionIndicator0) {
        m_SectionIndicator0->SetColor(first ? kDotOn : kDotOff);
    }
    if (m_SectionIndicator1) {
        m_SectionIndicator1->SetColor(first ? kDotOff : kDotOn);
    }
    if (m_DescrText) {
        m_DescrText->SetText(
            LocalizationManager::GetLoca(first ? "key_dailychallenge_helpscreen_descr0"
                                               : "key_dailychallenge_helpscreen_descr1"));
    }
    if (m_BtnText) {
        m_BtnText->SetText(LocalizationManager::GetLoca(
            first ? "key_dailychallenge_helpscreen_btn0" : "key_dailychallenge_helpscreen_btn1"));
    }
    if (m_IconImg) {
        m_IconImg->SetSprite(first ? m_Icons.FirstScreen : m_Icons.SecondScreen);
    }
    DailyChallengesScreen_ParticlesAnim* on = first ? m_Particles0 : m_Particles1;
    DailyChallengesScreen_ParticlesAnim* off = first ? m_Particles1 : m_Particles0;
    // Deactivating the other group also ends its loop, through the OnDisable of the sparkle
    // animation.
    if (off) {
        off->GetNode().SetActive(false);
    }
    if (on) {
        // The node has to be active first, as StartAnimate only resets the particles otherwise.
        on->GetNode().SetActive(true);
        on->StartAnimate();
    }
}

}  // namespace quorvane::modules::dc

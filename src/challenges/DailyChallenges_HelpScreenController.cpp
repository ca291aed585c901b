/*
 * Builds the help popup in code and steers it from opening to destruction. Show decides whether
 * the help is due, and Open builds the view, attaches a controller to the same node and registers
 * it in sCurController. PressNext moves through the pages and starts the hide, and the view's
 * hidden event then leads to Finish, which destroys the node and runs the caller's callback. At
 * most one controller is registered at a time.
 */
#include "src/challenges/DailyChallenges_HelpScreenController.h"

#include <cmath>
#include <numbers>
#include <string>

#include "engine/core/Log.h"
#include "src/analytics/IGameEventsAnalytics.h"
#include "src/data/DataContext.h"
#include "src/localization/LocalizationManager.h"
#include "src/ui/UIManager.h"
#include "src/ui/UiKit.h"

namespace quorvane::modules::dc {
namespace {

using engine::Color;
using engine::Node;
using ui::UiKit;

// Places six stars on an ellipse 300 wide and 230 high from its centre, 60 degrees apart and
// turned by 0.3 radians. Star 0 lands near (287, 68). Even stars measure 72 and odd ones 48.
DailyChallengesScreen_ParticlesAnim& BuildSparkles(const UiKit& kit, Node& parent,
                                                   const std::string& name,
                                                   engine::IRandom* random) {
    auto& rt = kit.Fixed(parent, name, {0.5f, 0.5f}, {10.f, 10.f});
    auto& anim = rt.GetNode().AddBehaviour<DailyChallengesScreen_ParticlesAnim>();
    anim.random = random;
    constexpr int kCount = 6;
    for (int i = 0; i < kCount; ++i) {
        const float a = static_cast<float>(i) * 2.f * std::numbers::pi_v<float> / kCount + 0.3f;
        const float size = i % 2 == 0 ? 72.f : 48.f;
        auto& p = kit.Fixed(rt.GetNode(), "Sparkle" + std::to_string(i), {0.5f, 0.5f}, {size, size},
                            {std::cos(a) * 300.f, std::sin(a) * 230.f});
        auto& img = kit.Picture(p.GetNode(), "star_full", Color::Hex(0xffd460));
        img.SetRaycastTarget(false);
        anim.m_Particles.push_back(&img);
    }
    // Both groups start inactive, and ShowPage activates the one belonging to its page.
    rt.GetNode().SetActive(false);
    return anim;
}

// Builds the whole node tree and fills the view's pointers, but leaves the page texts empty and
// the root inactive. Open must connect its handlers, activate the root and choose a page before
// the screen is shown.
DailyChallenges_HelpScreenView& BuildView(const UiKit& kit, Node& parent,
                                          const DailyChallengesScreenDeps& deps) {
    auto& rt = kit.Stretch(parent, "DailyChallengesHelpScreen");
    Node& node = rt.GetNode();
    // Stays inactive until Open has built and connected all parts.
    node.SetActive(false);
    auto& view = node.AddBehaviour<DailyChallenges_HelpScreenView>();
    view.isPopup = true;
    auto& dim = kit.Stretch(node, "Dim");
    view.backgroundFaderImg = &dim.GetNode().AddBehaviour<engine::Image>();
    view.backgroundFaderImg->SetColor({0.f, 0.f, 0.f, 0.f});
    auto& window = kit.Fixed(node, "Window", {0.5f, 0.5f}, {920.f, 1280.f});
    view.windowRt = &window;
    kit.Picture(window.GetNode(), "panel", Color::Hex(0xfbf6ec));
    Node& win = window.GetNode();

    auto& title = kit.Fixed(win, "Title", {0.5f, 1.f}, {800.f, 120.f}, {0.f, -50.f});
    title.SetPivot({0.5f, 1.f});
    kit.Label(title.GetNode(),
              localization::LocalizationManager::GetLoca("key_dailychallenges_title2"), 72.f, true)
        .SetAutoShrink(true, 44.f);

    auto& picture = kit.Fixed(win, "Picture", {0.5f, 1.f}, {620.f, 480.f}, {0.f, -200.f});
    picture.SetPivot({0.5f, 1.f});
    auto& sparkles0 = BuildSparkles(kit, picture.GetNode(), "Particles0", deps.random);
    auto& sparkles1 = BuildSparkles(kit, picture.GetNode(), "Particles1", deps.random);
    auto& iconRt = kit.Stretch(picture.GetNode(), "Icon");
    view.m_IconImg = &kit.Picture(iconRt.GetNode(), "dc_help_calendar", Color::Hex(0xe7dcc6));
    view.m_IconImg->SetRaycastTarget(false);
    view.m_Icons = {kit.Sprite("dc_help_calendar"), kit.Sprite("dc_help_awards")};
    view.m_Particles0 = &sparkles0;
    view.m_Particles1 = &sparkles1;

    auto& descr = kit.Fixed(win, "Descr", {0.5f, 0.f}, {800.f, 250.f}, {0.f, 330.f});
    descr.SetPivot({0.5f, 0.f});
    view.m_DescrText = &kit.Label(descr.GetNode(), "", 48.f);
    view.m_DescrText->SetWrap(true);
    view.m_DescrText->SetAutoShrink(true, 36.f);

    for (int i = 0; i < 2; ++i) {
        // The offset centres the pair: dot 0 sits at x = -30 and dot 1 at x = 30.
        auto& dot = kit.Fixed(win, "Section" + std::to_string(i), {0.5f, 0.f}, {36.f, 36.f},
                              {(static_cast<float>(i) - 0.5f) * 60.f, 280.f});
        auto& img = dot.GetNode().AddBehaviour<engine::Image>();
        img.SetSprite(kit.Sprite("dot"));
        img.SetRaycastTarget(false);
        (i == 0 ? view.m_SectionIndicator0 : view.m_SectionIndicator1) = &img;
    }
    view.m_NextBtn =
        &kit.PillButton(win, "NextButton", "green", "", {0.5f, 0.f}, {560.f, 170.f}, {0.f, 70.f});
    // The pill button is created with an empty label, which ShowPage fills with the text of the
    // current page.
    view.m_BtnText = UiKit::ButtonLabel(*view.m_NextBtn);
    view.Wire();
    return view;
}

}  // namespace

void DailyChallenges_HelpScreenController::Show(std::function<void()> complete,
                                                const DailyChallengesScreenDeps& deps) {
    // The checks run left to right, so Open is tried only when no help is registered and the
    // stored flag is not 1. Open receives a copy of `complete`, which leaves the original usable
    // below if it returns null.
    if (!sCurController &&
        DataContext::Current().GetInt(SAVEDATA_DAILY_CHALLENGES_HELP_SCREEN_SHOWED, 0) != 1 &&
        Open(complete, deps)) {
        return;
    }
    if (complete) {
        complete();
    }
}

DailyChallenges_HelpScreenController* DailyChallenges_HelpScreenController::Open(
    std::function<void()> complete, const DailyChallengesScreenDeps& deps, ViewStates page) {
    Node* parent = ui::UIManager::DynamicPopupsContainer();
    // Returning here drops `complete` without calling it, so a caller that needs the continuation
    // has to handle null, as Show does.
    if (sCurController || !parent) {
        return nullptr;
    }
    const UiKit kit(deps.atlas);
    DailyChallenges_HelpScreenView& view = BuildView(kit, *parent, deps);
    auto& controller = view.GetNode().AddBehaviour<DailyChallenges_HelpScreenController>();
    controller.mView = &view;
    // The dependencies are copied, because the controller outlives this call and uses them on
    // later button presses.
    controller.mDeps = deps;
    controller.mOnCompleteCallback = std::move(complete);
    sCurController = engine::Ref<DailyChallenges_HelpScreenController>(controller);
    const DataContext& store = DataContext::Current();
    // The flag is stored on opening, not on closing, so a player who quits on the first page has
    // still seen the help as far as Show is concerned.
    store.SetInt(SAVEDATA_DAILY_CHALLENGES_HELP_SCREEN_SHOWED, 1);
    store.Save();
    view.m_NextBtn->OnClick.Add(&controller, [&controller] { controller.PressNext(); });
    // Finish hangs on the hidden event rather than on the button, so a hide begun elsewhere also
    // cleans up and calls back.
    view.OnScreenHidedEvent.Add(&controller, [&controller] { controller.Finish(); });
    // Activation must come before SetState, because that reaches StartAnimate, which starts no
    // loop on an inactive node.
    view.GetNode().SetActive(true);
    controller.SetState(page);
    view.showScreen([] { ui::UIManager::ScreenShown("dailychallenges_help"); }, false);
    return &controller;
}

void DailyChallenges_HelpScreenController::SetState(ViewStates state) {
    mCurViewState = state;
    mView->ShowPage(static_cast<int>(state));
    // Only page 0 reports being shown. Page 1 is reported by PressNext, as a close.
    if (state == ViewStates::Page0 && mDeps.events) {
        mDeps.events->SendEvent__daily_challenges_tutorial_show(0,
                                                                analytics::PopupShowStatus::show);
    }
}

void DailyChallenges_HelpScreenController::PressNext() {
    // Presses arriving during the hide or after Finish are ignored, so the close event is not sent
    // twice.
    if (mFinished || mView->CurrentPhase() == ui::BaseScreen::Phase::Hiding) {
        return;
    }
    if (mCurViewState == ViewStates::Page0) {
        SetState(ViewStates::Page1);
        return;
    }
    mView->m_NextBtn->SetInteractable(false);
    if (mDeps.events) {
        mDeps.events->SendEvent__daily_challenges_tutorial_show(1,
                                                                analytics::PopupShowStatus::close);
    }
    // This only begins the hide. The node is destroyed later, when the view raises
    // OnScreenHidedEvent.
    mView->hideScreen(nullptr);
}

// Runs its work once, however often the hidden event arrives.
void DailyChallenges_HelpScreenController::Finish() {
    if (mFinished) {
        return;
    }
    mFinished = true;
    // The registration is released before the callback runs, so the callback can open the help
    // again. The comparison keeps another controller's registration intact.
    if (sCurController.Get() == this) {
        sCurController = {};
    }
    // The callback is moved into a local because destroying the node also ends this controller,
    // whose members must not be needed afterwards.
    auto complete = std::move(mOnCompleteCallback);
    GetNode().Destroy();
    if (complete) {
        complete();
    }
}

}  // namespace quorvane::modules::dc

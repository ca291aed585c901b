/*
 * Builds the claim window in code, shows it and reports how it was left. Show creates the nodes
 * under the popup container, stores the game and the callback, and then attaches the button
 * handlers. Download leaves the window open, while Get reward and Close end in HideWith, which
 * hides the window, destroys it and only then hands the result over. No reward is granted here:
 * the receiver of ShowRes decides what follows. sCurScreen marks the one open window and is
 * cleared on both ways out, HideWith and OnDestroy.
 */
#include "src/crosspromo/CrossPromoConfirmScreen.h"

#include "engine/core/Node.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "src/crosspromo/CrossPromoManager.h"
#include "src/crosspromo/CrossPromoPopupController.h"
#include "src/localization/LocalizationManager.h"
#include "src/ui/UIManager.h"

namespace quorvane::modules::crosspromo {

using engine::Color;
using localization::LocalizationManager;

CrossPromoConfirmScreen* CrossPromoConfirmScreen::sCurScreen = nullptr;

void CrossPromoConfirmScreen::Show(const CrossPromoGameData& data,
                                   std::function<void(ShowRes)> hideComplete) {
    const ui::UiKit* kit = CrossPromoPopupController::Deps().kit;
    engine::Node* parent = ui::UIManager::DynamicPopupsContainer();
    // A refused call still answers, with Close, so a caller waiting for the result is not left
    // hanging. This happens before any node is created.
    if (sCurScreen || !kit || !parent) {
        if (hideComplete) {
            hideComplete(ShowRes::Close);
        }
        return;
    }
    auto& rt = kit->Stretch(*parent, "CrossPromoConfirmationScreen");
    engine::Node& node = rt.GetNode();
    // Kept inactive while the parts are added, so a half-built window is not seen.
    node.SetActive(false);
    auto& screen = node.AddBehaviour<CrossPromoConfirmScreen>();
    screen.isPopup = true;
    auto& dim = kit->Stretch(node, "Dim");
    screen.backgroundFaderImg = &dim.GetNode().AddBehaviour<engine::Image>();
    screen.backgroundFaderImg->SetColor({0.f, 0.f, 0.f, 0.f});
    auto& window = kit->Fixed(node, "Window", {0.5f, 0.5f}, {900.f, 900.f});
    screen.windowRt = &window;
    kit->Picture(window.GetNode(), "panel", Color::Hex(0xfbf6ec));
    auto& titleRt =
        kit->Fixed(window.GetNode(), "Title", {0.5f, 1.f}, {760.f, 120.f}, {0.f, -60.f});
    kit->Label(titleRt.GetNode(), LocalizationManager::GetLoca("key_crosspromo_confirm_title"),
               72.f, true);
    auto& descrRt =
        kit->Fixed(window.GetNode(), "Descr", {0.5f, 1.f}, {780.f, 200.f}, {0.f, -200.f});
    kit->Label(descrRt.GetNode(), LocalizationManager::GetLoca("key_crosspromo_confirm_descr"),
               44.f)
        .SetWrap(true);
    auto& counter =
        kit->Fixed(window.GetNode(), "Counter", {0.5f, 0.5f}, {320.f, 130.f}, {0.f, -10.f});
    auto& icon = kit->Fixed(counter.GetNode(), "Icon", {0.f, 0.5f}, {110.f, 110.f});
    auto& bulb = kit->Picture(icon.GetNode(), "icon_hint", Color::Hex(0xf2b632));
    bulb.SetColor(Color::Hex(0xf2b632));  // the white icon on the light window
    bulb.SetRaycastTarget(false);
    auto& textRt = kit->Fixed(counter.GetNode(), "Text", {1.f, 0.5f}, {190.f, 120.f});
    // The count is shown with a plus sign: a RewardCount of 3 reads "+3".
    kit->Label(textRt.GetNode(), "+" + std::to_string(data.RewardCount), 72.f, true);
    screen.m_NeedDownloadBtn =
        &kit->PillButton(window.GetNode(), "DownloadButton", "blue",
                         LocalizationManager::GetLoca("key_crosspromo_download_btn"), {0.f, 0.f},
                         {380.f, 150.f}, {40.f, 60.f});
    screen.m_GetRewardBtn =
        &kit->PillButton(window.GetNode(), "GetRewardButton", "green",
                         LocalizationManager::GetLoca("key_crosspromo_getreward_btn"), {1.f, 0.f},
                         {380.f, 150.f}, {-40.f, 60.f});
    screen.CloseBtn = &kit->RoundButton(window.GetNode(), "CloseButton", "red", "icon_close",
                                        {1.f, 1.f}, 110.f, {20.f, 20.f});
    sCurScreen = &screen;
    // A copy, because the button handlers read it long after the caller's `data` may be gone.
    screen.mData = data;
    screen.mOnHideComplete = std::move(hideComplete);
    screen.setScreenType();
    screen.showScreen([] { ui::UIManager::ScreenShown("crosspromo_confirm"); }, false);
    screen.m_NeedDownloadBtn->OnClick.Add(
        &screen, [&screen] { CrossPromoManager::GoToStore(screen.mData); });
    // Installation is tested at the moment of the press, so a player can open the store, install
    // the game, come back to the same window and get Success.
    screen.m_GetRewardBtn->OnClick.Add(&screen, [&screen] {
        screen.HideWith(CrossPromoManager::AppIsInstalled(screen.mData.PackageName)
                            ? ShowRes::Success
                            : ShowRes::Fail);
    });
    screen.CloseBtn->OnClick.Add(&screen, [&screen] { screen.HideWith(ShowRes::Close); });
}

// Only the first call counts. Presses that arrive while the window is being hidden are ignored, so
// the callback cannot get a second result.
void CrossPromoConfirmScreen::HideWith(ShowRes result) {
    if (hiding_) {
        return;
    }
    hiding_ = true;
    for (engine::Button* b : {CloseBtn, m_NeedDownloadBtn, m_GetRewardBtn}) {
        b->SetInteractable(false);
    }
    hideScreen([this, result] {
        // The callback is moved out before the node is destroyed, since the member goes away with
        // the screen. sCurScreen is cleared before the callback runs, so the callback may call
        // Show again without being refused.
        auto done = std::exchange(mOnHideComplete, nullptr);
        if (sCurScreen == this) {
            sCurScreen = nullptr;
        }
        GetNode().Destroy();
        if (done) {
            done(result);
        }
    });
}

// Covers a screen destroyed from outside, without HideWith: a stale sCurScreen would make Show
// refuse for the rest of the run. The comparison keeps a newer screen's registration intact.
void CrossPromoConfirmScreen::OnDestroy() {
    if (sCurScreen == this) {
        sCurScreen = nullptr;
    }
    BaseScreen::OnDestroy();
}

}  // namespace quorvane::modules::crosspromo

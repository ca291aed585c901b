/*
 * Builds the list popup in code and runs it until it closes. Show creates the nodes and the
 * screen, and Fill makes the rows from a snapshot of the manager's games; a tap carries its row
 * index to OnElemClick, which looks it up in that snapshot and either opens the store or ends in
 * HideWith. HideWith passes the result to the caller's callback once the hide has finished.
 * sCurScreen keeps a second list from opening over the first.
 */
#include "src/crosspromo/CrossPromoScreen.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "src/crosspromo/CrossPromoManager.h"
#include "src/crosspromo/CrossPromoPopupController.h"
#include "src/data/GlobalGameData.h"
#include "src/localization/LocalizationManager.h"
#include "src/ui/UIManager.h"

namespace quorvane::modules::crosspromo {
namespace {

using engine::Color;
using engine::Node;
using localization::LocalizationManager;

// The distance from one row's top to the next. A row is drawn 20 shorter, so 340 high with a gap
// of 20.
constexpr float kRowHeight = 360.f;
// Games beyond the fourth are not listed, as the list does not scroll.
constexpr int kMaxRows = 4;

void SendEvent(analytics::CrossPromotionStatus status, CrossPromoPopupWhoRequested who,
               const std::string& gameId) {
    if (auto* events = ui::UIManager::Events()) {
        events->SendEvent__cross_promotion(status, CrossPromoScreen::PlacementOf(who),
                                           analytics::CrossPromotionShowReason::open_tab, gameId,
                                           "", 0);
    }
}

}  // namespace

CrossPromoScreen* CrossPromoScreen::sCurScreen = nullptr;

// The default covers the start screen button as well as any value not named here.
analytics::CrossPromotionPlacement CrossPromoScreen::PlacementOf(CrossPromoPopupWhoRequested who) {
    switch (who) {
        case CrossPromoPopupWhoRequested::InSettingsBtn:
            return analytics::CrossPromotionPlacement::settings;
        case CrossPromoPopupWhoRequested::NextLevel:
            return analytics::CrossPromotionPlacement::NextLevelLogic;
        default:
            return analytics::CrossPromotionPlacement::start_window;
    }
}

void CrossPromoScreen::Show(CrossPromoPopupWhoRequested whoRequested, HideComplete hideComplete) {
    const ui::UiKit* kit = CrossPromoPopupController::Deps().kit;
    Node* parent = ui::UIManager::DynamicPopupsContainer();
    // A refused request is answered at once with Close and no game, so the caller's flow ends
    // instead of waiting for a screen that will not open.
    if (sCurScreen || !kit || !parent) {
        if (hideComplete) {
            hideComplete(ShowResults::Close, nullptr);
        }
        return;
    }
    auto& rt = kit->Stretch(*parent, "CrossPromoScreen");
    Node& node = rt.GetNode();
    // The node stays switched off while its children and the screen's fields are being set up.
    node.SetActive(false);
    auto& screen = node.AddBehaviour<CrossPromoScreen>();
    screen.isPopup = true;
    auto& dim = kit->Stretch(node, "Dim");
    screen.backgroundFaderImg = &dim.GetNode().AddBehaviour<engine::Image>();
    screen.backgroundFaderImg->SetColor({0.f, 0.f, 0.f, 0.f});
    // At least one row of space is kept, so an empty list still gets a proper window. No games or
    // one give a height of 320 + 360 = 680; four or more give 320 + 1440 = 1760.
    const std::size_t rows =
        std::clamp<std::size_t>(CrossPromoManager::GetAllGameData().size(), 1, kMaxRows);
    auto& window = kit->Fixed(node, "Window", {0.5f, 0.5f},
                              {960.f, 320.f + kRowHeight * static_cast<float>(rows)});
    screen.windowRt = &window;
    kit->Picture(window.GetNode(), "panel", Color::Hex(0xfbf6ec));
    auto& titleRt =
        kit->Fixed(window.GetNode(), "Title", {0.5f, 1.f}, {760.f, 120.f}, {0.f, -60.f});
    kit->Label(titleRt.GetNode(), LocalizationManager::GetLoca("key_crosspromo_title"), 80.f, true);
    auto& descrRt =
        kit->Fixed(window.GetNode(), "Descr", {0.5f, 1.f}, {820.f, 100.f}, {0.f, -170.f});
    kit->Label(descrRt.GetNode(), LocalizationManager::GetLoca("key_crosspromo_descr"), 44.f)
        .SetWrap(true);
    screen.m_DescrTextGO = &descrRt.GetNode();
    auto& list = kit->Fixed(window.GetNode(), "List", {0.5f, 1.f},
                            {880.f, kRowHeight * static_cast<float>(rows)}, {0.f, -280.f});
    screen.m_ListGO = &list.GetNode();
    screen.CloseBtn = &kit->RoundButton(window.GetNode(), "CloseButton", "red", "icon_close",
                                        {1.f, 1.f}, 110.f, {20.f, 20.f});
    sCurScreen = &screen;
    screen.mShowedGamesNames.clear();
    screen.mWhoRequested = whoRequested;
    screen.mOnHideComplete = std::move(hideComplete);
    screen.setScreenType();
    screen.showScreen([] { ui::UIManager::ScreenShown("crosspromo_list"); }, false);
    screen.CloseBtn->OnClick.Add(&screen,
                                 [&screen] { screen.HideWith(ShowResults::Close, nullptr); });
    // Runs last because it uses the list node, the description node, the close button and
    // mWhoRequested set above.
    screen.Fill();
}

// Rebuilds every row from fresh data. Besides the first fill, it runs after a store visit in
// reward mode, when the game's state may call for another button.
void CrossPromoScreen::Fill() {
    const ui::UiKit& kit = *CrossPromoPopupController::Deps().kit;
    engine::TextureCache* textures = CrossPromoPopupController::Deps().textures;
    CloseBtn->SetInteractable(true);
    mGameDataList = CrossPromoManager::GetAllGameData();
    const bool rewardMode = GlobalGameData::cfg().CrossPromo_RewardMode_Active == 1;
    m_DescrTextGO->SetActive(rewardMode);
    for (auto& child : m_ListGO->Children()) {
        // Switched off as well as destroyed, so an old row does not show beside its replacement,
        // whenever the node itself is freed.
        child->SetActive(false);
        child->Destroy();
    }
    mElems.clear();
    const std::size_t rows = std::min<std::size_t>(mGameDataList.size(), kMaxRows);
    for (std::size_t i = 0; i < rows; ++i) {
        const CrossPromoGameData& game = mGameDataList[i];
        // Rows hang from the top of the list: row 0 sits at 0, row 1 at -360 and row 3 at -1080.
        auto& row =
            kit.Fixed(*m_ListGO, "Elem" + std::to_string(i), {0.5f, 1.f},
                      {880.f, kRowHeight - 20.f}, {0.f, -static_cast<float>(i) * kRowHeight});
        auto& preview =
            kit.Fixed(row.GetNode(), "Preview", {0.f, 0.5f}, {560.f, 280.f}, {10.f, 0.f});
        auto& img = preview.GetNode().AddBehaviour<engine::Image>();
        // This fill stays for a game without a picture. A loaded texture gets white instead, so
        // that no tint colours it.
        img.SetColor(Color::Hex(0xd8d0c4));
        if (game.UsedSprite && textures) {
            if (auto tex =
                    textures->LoadFromMemory("crosspromo/" + game.PackageName, *game.UsedSprite)) {
                img.SetSprite({.texture = tex});
                img.SetColor(Color::White());
            }
        }
        img.SetPreserveAspect(true);
        ElemButtons buttons;
        const auto state = game.GameStatus;
        // Makes a button that starts out hidden. All three share one place in the row, so at most
        // one may be switched on. The click handler keeps its own copy of i, since it runs long
        // after the loop has ended.
        auto add = [&](const char* name, const char* colour, const char* key,
                       engine::Button*& out) {
            out = &kit.PillButton(row.GetNode(), name, colour, LocalizationManager::GetLoca(key),
                                  {1.f, 0.5f}, {290.f, 130.f}, {-10.f, -50.f});
            out->GetNode().SetActive(false);
            out->OnClick.Add(this, [this, i] { OnElemClick(i); });
        };
        add("DownloadButton", "blue", "key_crosspromo_download_btn", buttons.download);
        add("GetRewardButton", "green", "key_crosspromo_getreward_btn", buttons.getReward);
        add("PlayButton", "green", "key_crosspromo_play_btn", buttons.play);
        // A game whose reward was already received matches neither state, so its row shows the
        // counter but no button.
        if (rewardMode) {
            buttons.download->GetNode().SetActive(state == GameElementStates::NotInstalled);
            buttons.getReward->GetNode().SetActive(state ==
                                                   GameElementStates::InstalledAndWaitForReward);
            auto& counter =
                kit.Fixed(row.GetNode(), "Counter", {1.f, 0.5f}, {290.f, 110.f}, {-10.f, 70.f});
            auto& icon =
                kit.Fixed(counter.GetNode(), "Icon", {0.f, 0.5f}, {96.f, 96.f}, {30.f, 0.f});
            auto& bulb = kit.Picture(icon.GetNode(), "icon_hint", Color::Hex(0xf2b632));
            bulb.SetColor(Color::Hex(0xf2b632));  // the white icon on the light window
            bulb.SetRaycastTarget(false);
            auto& textRt =
                kit.Fixed(counter.GetNode(), "Text", {1.f, 0.5f}, {160.f, 100.f}, {-20.f, 0.f});
            kit.Label(textRt.GetNode(), "+" + std::to_string(game.RewardCount), 64.f, true);
        } else {
            // Outside reward mode the stored state does not matter: each row gets the play button,
            // and a tap goes to the store page.
            buttons.play->GetNode().SetActive(true);
        }
        mElems.push_back(buttons);
        // insert reports true only for a name new to this screen, so refilling after a store visit
        // does not send the show event twice.
        if (mShowedGamesNames.insert(game.GameName).second) {
            SendEvent(analytics::CrossPromotionStatus::show, mWhoRequested, game.GameName);
        }
    }
}

void CrossPromoScreen::OnElemClick(std::size_t index) {
    if (hiding_ || index >= mGameDataList.size()) {
        return;
    }
    // A copy, so the game does not depend on mGameDataList, which Fill replaces.
    const CrossPromoGameData game = mGameDataList[index];
    const bool rewardMode = GlobalGameData::cfg().CrossPromo_RewardMode_Active == 1;
    if (rewardMode && game.GameStatus == GameElementStates::InstalledAndWaitForReward) {
        HideWith(ShowResults::GetReward, &mGameDataList[index]);
        return;
    }
    // With the reward already received there is nothing left to do for this game.
    if (rewardMode && game.GameStatus != GameElementStates::NotInstalled) {
        return;
    }
    SendEvent(analytics::CrossPromotionStatus::get_app, mWhoRequested, game.GameName);
    CrossPromoManager::GoToStore(game);
    if (rewardMode) {
        Fill();  // the game now offers its reward
    }
}

// The first call wins: hiding_ makes later taps, on a row or on the close button, do nothing while
// the screen hides.
void CrossPromoScreen::HideWith(ShowResults result, const CrossPromoGameData* game) {
    if (hiding_) {
        return;
    }
    hiding_ = true;
    CloseBtn->SetInteractable(false);
    std::optional<CrossPromoGameData> kept;
    // The pointer leads into mGameDataList, which OnDestroy clears, so the game is copied for the
    // callback that runs after the hide.
    if (game) {
        kept = *game;
    }
    mElems.clear();
    hideScreen([this, result, kept] {
        // The callback is moved into a local, so it can still run after the node is told to go.
        // sCurScreen is cleared before that call, because the callback may open the list again and
        // Show would refuse while it is set.
        auto done = std::exchange(mOnHideComplete, nullptr);
        if (sCurScreen == this) {
            sCurScreen = nullptr;
        }
        GetNode().Destroy();
        if (done) {
            done(result, kept ? &*kept : nullptr);
        }
    });
}

void CrossPromoScreen::OnDestroy() {
    // Also covers a screen destroyed without HideWith; a pointer left behind would make every
    // later Show refuse.
    if (sCurScreen == this) {
        sCurScreen = nullptr;
    }
    mGameDataList.clear();
    if (auto* textures = CrossPromoPopupController::Deps().textures) {
        textures->UnloadUnusedAssets();
    }
    BaseScreen::OnDestroy();
}

}  // namespace quorvane::modules::crosspromo

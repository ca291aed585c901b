/*
 * Chains the list, the confirmation and the message popups through callbacks, each step starting
 * the next from the result of the one before. Both public entry points reset sWasShown and go
 * through ShowPopups; Confirm later returns there with isFirst false, or repeats itself. The
 * caller's complete function is handed along the whole chain and runs when the list closes without
 * a game or the promotion is found inactive.
 */
#include "src/crosspromo/CrossPromoPopupController.h"

#include <memory>

#include "src/crosspromo/CrossPromoConfirmScreen.h"
#include "src/crosspromo/CrossPromoManager.h"
#include "src/data/GlobalGameData.h"
#include "src/localization/LocalizationManager.h"
#include "src/ui/UIManager.h"

namespace quorvane::modules::crosspromo {
namespace {

using localization::LocalizationManager;

void Send(analytics::CrossPromotionStatus status, CrossPromoPopupWhoRequested who,
          const std::string& gameId = {}, const std::string& reward = {}, int count = 0) {
    if (auto* events = ui::UIManager::Events()) {
        events->SendEvent__cross_promotion(status, CrossPromoScreen::PlacementOf(who),
                                           analytics::CrossPromotionShowReason::open_tab, gameId,
                                           reward, count);
    }
}

// Callers may pass an empty function, as the buttons do with {}, and calling an empty
// std::function throws.
void Call(const std::function<void(bool)>& complete, bool value) {
    if (complete) {
        complete(value);
    }
}

}  // namespace

CrossPromoPopupController::Setup CrossPromoPopupController::sSetup;
bool CrossPromoPopupController::sWasShown = false;
int CrossPromoPopupController::sNextLevelShowCounter = 0;

void CrossPromoPopupController::SetupDI(Setup setup) {
    sSetup = std::move(setup);
}

void CrossPromoPopupController::ResetForTests() {
    sSetup = {};
    sWasShown = false;
    sNextLevelShowCounter = 0;
}

void CrossPromoPopupController::ShowPopup(CrossPromoPopupWhoRequested whoRequested,
                                          std::function<void(bool)> complete) {
    sWasShown = false;
    ShowPopups(true, whoRequested, std::move(complete));
}

void CrossPromoPopupController::ShowPopupGameNextLevel(int placement,
                                                       std::function<void(bool)> complete) {
    sWasShown = false;
    const GameConfig& cfg = GlobalGameData::cfg();
    // noFill is asked last, so it is not called when another condition already rules the offer
    // out. Without a noFill function there is no offer.
    const bool offer = sNextLevelShowCounter <= 0 && cfg.CrossPromo_NextLevelLogic_Active == 1 &&
                       GlobalGameData::Level() >= cfg.CrossPromo_NextLevelLogic_StartOnLevel &&
                       (placement == kGameNextLevelBefore || placement == kGameNextLevel) &&
                       CrossPromoManager::PromoActive() && sSetup.noFill &&
                       sSetup.noFill(placement);
    if (!offer) {
        Call(complete, false);
        return;
    }
    ShowPopups(true, CrossPromoPopupWhoRequested::NextLevel,
               [complete = std::move(complete)](bool shown) {
                   // Counted only when the flow ends with true. If the promotion goes inactive
                   // before the list opens, complete gets false and the run's one offer is not
                   // used up.
                   if (shown) {
                       ++sNextLevelShowCounter;
                       if (sSetup.countsAsInterstitial) {
                           sSetup.countsAsInterstitial();
                       }
                   }
                   Call(complete, shown);
               });
}

void CrossPromoPopupController::ShowPopups(bool isFirst, CrossPromoPopupWhoRequested whoRequested,
                                           std::function<void(bool)> complete) {
    // sWasShown tells the two inactive cases apart. At the start of a flow it is false; after a
    // reward was collected from the list it is true, so a promotion that has since gone inactive
    // still ends the flow as shown.
    if (!CrossPromoManager::PromoActive()) {
        Call(complete, sWasShown);
        return;
    }
    // Returns to the list within the same flow are not reported as new shows.
    if (isFirst) {
        Send(whoRequested == CrossPromoPopupWhoRequested::NextLevel
                 ? analytics::CrossPromotionStatus::autoshow
                 : analytics::CrossPromotionStatus::show,
             whoRequested);
    }
    CrossPromoScreen::Show(
        whoRequested, [whoRequested, complete = std::move(complete)](
                          CrossPromoScreen::ShowResults result, const CrossPromoGameData* game) {
            sWasShown = true;
            // A result without a game counts as a close, so Confirm can rely on having one.
            if (result == CrossPromoScreen::ShowResults::Close || !game) {
                Call(complete, true);
                return;
            }
            Confirm(*game, whoRequested, complete);
        });
}

// The game is captured by value, because the pointer the list hands over is good only during its
// callback, while this flow goes on through later popups.
void CrossPromoPopupController::Confirm(const CrossPromoGameData& game,
                                        CrossPromoPopupWhoRequested whoRequested,
                                        std::function<void(bool)> complete) {
    CrossPromoConfirmScreen::Show(
        game, [game, whoRequested, complete](CrossPromoConfirmScreen::ShowRes res) {
            switch (res) {
                case CrossPromoConfirmScreen::ShowRes::Fail:
                    // Dismissing the message asks for confirmation of the same game again, so the
                    // player can retry until it succeeds or they close it.
                    ui::UIManager::GetInfoPopupScreen().Show(
                        LocalizationManager::GetLoca("key_crosspromo_rewardfail_title"),
                        LocalizationManager::GetLoca("key_crosspromo_rewardfail_descr"),
                        [game, whoRequested, complete] { Confirm(game, whoRequested, complete); });
                    return;
                case CrossPromoConfirmScreen::ShowRes::Success:
                    // The reward is granted before the message appears, and so before the list is
                    // filled again from the manager's data.
                    CrossPromoManager::RecieveReward(game);
                    // Type 0 with a count of 3 is reported as "hint" and 3; other types send an
                    // empty reward name with their count.
                    Send(analytics::CrossPromotionStatus::get_reward, whoRequested, game.GameName,
                         game.RewardType == 0 ? "hint" : "", game.RewardCount);
                    ui::UIManager::GetInfoPopupScreen().Show(
                        LocalizationManager::GetLoca("key_crosspromo_rewardsuccess_title"),
                        LocalizationManager::GetLoca("key_crosspromo_rewardsuccess_descr"),
                        [whoRequested, complete] { ShowPopups(false, whoRequested, complete); });
                    return;
                case CrossPromoConfirmScreen::ShowRes::Close:
                    // Closing the confirmation leads back to the list; complete waits until the
                    // list itself is closed.
                    ShowPopups(false, whoRequested, complete);
                    return;
            }
        });
}

}  // namespace quorvane::modules::crosspromo

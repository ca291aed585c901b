/*
 * Ties a button's visibility to the player's level and the promotion's state, and opens the list
 * popup on a tap. Wire subscribes to both events and then sets the first state through the same
 * UpdateVisibility that they call.
 */
#include "src/crosspromo/CrossPromoPauseScreenBtn.h"

#include "engine/core/Node.h"
#include "src/crosspromo/CrossPromoManager.h"
#include "src/crosspromo/CrossPromoPopupController.h"
#include "src/data/GlobalGameData.h"

namespace quorvane::modules::crosspromo {

void CrossPromoPauseScreenBtn::Wire() {
    const GameConfig& cfg = GlobalGameData::cfg();
    if (cfg.CrossPromo_PauseScreenBtn_Active != 1 || cfg.CrossPromo_Active != 1) {
        GetNode().SetActive(false);
        GetNode().Destroy();
        return;
    }
    GlobalGameData::OnLevelChangedEvent().Add(this, [this](int) { UpdateVisibility(); });
    CrossPromoManager::OnPromoActiveEvent().Add(this, [this](bool) { UpdateVisibility(); });
    if (m_Btn) {
        m_Btn->OnClick.Add(this, [] {
            CrossPromoPopupController::ShowPopup(CrossPromoPopupWhoRequested::StartScreenBtn, {});
        });
    }
    UpdateVisibility();
}

// Both conditions must hold: with a configured level of 5, level 4 hides the button and level 5
// shows it if the promotion is active. The subscriptions last until OnDestroy, so a hidden button
// can come back.
void CrossPromoPauseScreenBtn::UpdateVisibility() {
    GetNode().SetActive(GlobalGameData::Level() >=
                            GlobalGameData::cfg().CrossPromo_PauseScreenBtn_ShowOnLevel &&
                        CrossPromoManager::PromoActive());
}

void CrossPromoPauseScreenBtn::OnDestroy() {
    GlobalGameData::OnLevelChangedEvent().Remove(this);
    CrossPromoManager::OnPromoActiveEvent().Remove(this);
}

}  // namespace quorvane::modules::crosspromo

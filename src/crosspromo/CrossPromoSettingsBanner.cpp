/*
 * Shows or hides the settings banner with the promotion's state and opens the list popup on a tap.
 */
#include "src/crosspromo/CrossPromoSettingsBanner.h"

#include "engine/core/Node.h"
#include "src/crosspromo/CrossPromoManager.h"
#include "src/crosspromo/CrossPromoPopupController.h"
#include "src/data/GlobalGameData.h"

namespace quorvane::modules::crosspromo {

void CrossPromoSettingsBanner::Wire() {
    const GameConfig& cfg = GlobalGameData::cfg();
    if (cfg.CrossPromo_SettingsBanner_Active != 1 || cfg.CrossPromo_Active != 1) {
        GetNode().SetActive(false);
        GetNode().Destroy();
        return;
    }
    // The notification's value is applied directly; unlike the start screen's button, no player
    // level is involved.
    CrossPromoManager::OnPromoActiveEvent().Add(this, [this](bool on) { GetNode().SetActive(on); });
    if (m_Btn) {
        m_Btn->OnClick.Add(this, [] {
            CrossPromoPopupController::ShowPopup(CrossPromoPopupWhoRequested::InSettingsBtn, {});
        });
    }
    // The first state is asked for here, without waiting for a notification.
    GetNode().SetActive(CrossPromoManager::PromoActive());
}

void CrossPromoSettingsBanner::OnDestroy() {
    // The handler captures this, so it must not outlive the banner.
    CrossPromoManager::OnPromoActiveEvent().Remove(this);
}

}  // namespace quorvane::modules::crosspromo

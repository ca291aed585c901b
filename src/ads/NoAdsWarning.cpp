/*
 * The returned callback asks for the panel anew at each call and keeps no pointer to it; with
 * neither a panel nor a fallback, the call does nothing.
 */
#include "src/ads/NoAdsWarning.h"

#include "src/localization/LocalizationManager.h"

namespace quorvane::ads {

std::function<void()> MakeNoAdsWarning(std::function<IInternetButtons*()> checker,
                                       std::function<void()> fallback) {
    return [checker = std::move(checker), fallback = std::move(fallback)] {
        if (auto* panel = checker ? checker() : nullptr) {
            panel->ShowWarningPanel(localization::LocalizationManager::GetLoca(kNoAdsTextKey));
        } else if (fallback) {
            fallback();
        }
    };
}

}  // namespace quorvane::ads

#pragma once
// The list flow of cross-promotion: the list, then for a reward the confirmation
// (install checked), the thank-you or try-again message, and the list again until
// the player closes it. Opened from a button (ShowPopup) or between levels in place
// of an interstitial the ad network could not fill (ShowPopupGameNextLevel, at most
// once a run; it then counts as the interstitial).

#include <functional>

#include "engine/render/TextureCache.h"
#include "src/crosspromo/CrossPromoScreen.h"
#include "src/ui/UiKit.h"

namespace quorvane::modules::crosspromo {

class CrossPromoPopupController {
public:
    struct Setup {
        const ui::UiKit* kit = nullptr;              // required to show anything
        engine::TextureCache* textures = nullptr;    // the games' pictures; null: none shown
        std::function<bool(int placement)> noFill;   // the ad network had no ad there
        std::function<void()> countsAsInterstitial;  // the offer took an interstitial's place
    };
    static void SetupDI(Setup setup);
    static const Setup& Deps() { return sSetup; }

    static void ShowPopup(CrossPromoPopupWhoRequested whoRequested,
                          std::function<void(bool)> complete);
    // `placement` is the ads' placement number (game_next_level_before, game_next_level).
    static void ShowPopupGameNextLevel(int placement, std::function<void(bool)> complete);
    static void ShowPopups(bool isFirst, CrossPromoPopupWhoRequested whoRequested,
                           std::function<void(bool)> complete);
    static void ResetForTests();

    static constexpr int kGameNextLevelBefore = 3;
    static constexpr int kGameNextLevel = 4;

private:
    static void Confirm(const CrossPromoGameData& game, CrossPromoPopupWhoRequested whoRequested,
                        std::function<void(bool)> complete);

    static Setup sSetup;
    static bool sWasShown;
    static int sNextLevelShowCounter;
};

}  // namespace quorvane::modules::crosspromo

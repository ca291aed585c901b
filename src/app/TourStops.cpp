#include "src/app/TourStops.h"

#include <algorithm>

#include "sdk/ads/AdOverlayView.h"
#include "src/ads/AdsManager.h"
#include "src/ads/MediationAdsProvider.h"
#include "src/ads/NoAdsWarning.h"
#include "src/ads/NoVideoToast.h"
#include "src/ads/RemoveAdsPopupController.h"
#include "src/app/InternetChecker.h"
#include "src/challenges/DailyChallengesDataManager.h"
#include "src/challenges/DailyChallengesScreen.h"
#include "src/challenges/DailyChallenges_HelpScreenController.h"
#include "src/challenges/DailyChallenges_WinScreen_Controller.h"
#include "src/crosspromo/CrossPromoPopupController.h"
#include "src/data/DataContext.h"
#include "src/data/GlobalGameData.h"
#include "src/game/HOGameSceneManager.h"
#include "src/game/MissedReviewBuilder.h"
#include "src/game/PlayerStupidPanel.h"
#include "src/localization/LocalizationManager.h"
#include "src/ui/AfterHint2ForAdPopupController.h"
#include "src/ui/MissedReviewScreen.h"
#include "src/ui/UIManager.h"

namespace quorvane {

using ui::StartPauseScreen;
using ui::UIManager;

namespace {

// The review of the level in play, as if its time had run out now.
void ShowReview(bool flicker) {
    UIManager* manager = UIManager::Instance();
    auto* scene =
        manager ? manager->GetRuntime().Root().GetBehaviourInChildren<HOGameSceneManager>(false)
                : nullptr;
    if (!scene) {
        return;
    }
    UIManager::ShowMissedReview(MissedReviewBuilder::FromScene(*scene, MissedReviewReason::TimeUp),
                                {});
    if (flicker && manager->missedReviewScreenUI) {
        manager->missedReviewScreenUI->PressFlicker();
    }
}

namespace dc = modules::dc;

// A returning player's calendar: the month two back complete, last month partly, this
// month a few days done and one under way.
void SeedChallengeProgress() {
    const int stages = dc::DailyChallengesDataManager::StageCount();
    const engine::IClock* clock = DataContext::Current().clock;
    if (stages <= 0 || !clock) {
        return;
    }
    const engine::CivilTime today = clock->LocalNow().Civil();
    auto back = [&](int n) {
        int y = today.year, m = today.month - n;
        while (m < 1) {
            m += 12;
            --y;
        }
        return std::pair{y, m};
    };
    auto [fullY, fullM] = back(2);
    for (int d = 1; d <= dc::DailyChallengesDataManager::DaysInMonth(fullY, fullM); ++d) {
        dc::DailyChallengesDataManager::SaveDay(fullY, fullM, d, stages);
    }
    auto [partY, partM] = back(1);
    for (int d : {1, 2, 3, 4, 5, 8, 9, 10, 15, 16, 22}) {
        dc::DailyChallengesDataManager::SaveDay(partY, partM, d, stages);
    }
    dc::DailyChallengesDataManager::SaveDay(partY, partM, 12, 1);
    for (int d = 1; d < today.day - 1; d += 2) {
        dc::DailyChallengesDataManager::SaveDay(today.year, today.month, d, stages);
    }
    if (today.day > 1) {
        dc::DailyChallengesDataManager::SaveDay(today.year, today.month, today.day - 1,
                                                std::max(1, stages - 1));
    }
}

// Yesterday's last stage just won: the screen opens on its month and flies the medal.
void ShowMedalFlight() {
    const engine::IClock* clock = DataContext::Current().clock;
    const int stages = dc::DailyChallengesDataManager::StageCount();
    if (!clock || stages <= 0) {
        return;
    }
    const engine::CivilTime today = clock->LocalNow().Civil();
    const int day = std::max(1, today.day - 1);
    dc::DailyChallengesDataManager::SaveDay(today.year, today.month, day, stages);
    dc::DailyChallengesDataManager::SelectDay(today.year, today.month, day);
    UIManager::ShowDCScreen(dc::ShowRequestTypes::ReturnFromGame, true);
}

// The open challenges screen shows month `fromEnd` months before the last.
void ShowChallengeMonth(int fromEnd) {
    if (auto* screen = dc::DailyChallengesScreen::Current()) {
        screen->m_ScrollView->GoToIndex(static_cast<int>(screen->Months().size()) - 1 - fromEnd);
    }
}

// The challenge win screen after stage `completed` of today's `total`.
void ShowWinScreen(int completed, int total) {
    const engine::IClock* clock = DataContext::Current().clock;
    const engine::CivilTime today = (clock ? clock->LocalNow() : engine::DateTime()).Civil();
    UIManager::ShowDCWinScreen({.isFake = false,
                                .completedStages = completed,
                                .totalStages = total,
                                .dayNum = today.day,
                                .month = localization::LocalizationManager::GetLoca(
                                    "key_month_" + std::to_string(today.month))},
                               {});
}

void CloseWinScreen() {
    engine::Node* popups = UIManager::DynamicPopupsContainer();
    if (auto* win = popups ? dc::DailyChallenges_WinScreen_Controller::Find(*popups) : nullptr) {
        win->CloseImmediate();
    }
    UIManager::ActivateGameMode(true);
}

int sTourLevel = 1;  // the level in play, while a stop shows another
}  // namespace

std::vector<TourStop> TourStops(const TourContext& context) {
    auto call = [](const std::function<void()>& f) {
        return [f] {
            if (f) {
                f();
            }
        };
    };
    auto zoom = [z = context.zoomViews](float factor) {
        return [z, factor] {
            if (z) {
                z(factor);
            }
        };
    };
    return {
        // Play under way: a hint's markers and the views magnified, with their zoom labels.
        {"level_play",
         [call, c = context] {
             call(c.endLessons)();
             call(c.showHint)();
         },
         zoom(1.f)},
        {"tutorial_hint", call(context.startHintLesson), call(context.endLessons)},
        {"pause", [] { UIManager::StartPauseScreenShow(StartPauseScreen::ScreenType::Pause, {}); },
         [] { UIManager::DeactivateStartScreen({}); }},
        {"options_pause", [] { UIManager::ShowOptionsPause({}); }},
        // The pause screen's button to the list shows from a configured level on.
        {"crosspromo_pause",
         [] {
             sTourLevel = GlobalGameData::Level();
             GlobalGameData::SetLevel(
                 std::max(sTourLevel, GlobalGameData::cfg().CrossPromo_PauseScreenBtn_ShowOnLevel));
             UIManager::ShowOptionsPause({});
         },
         [] { GlobalGameData::SetLevel(sTourLevel); }},
        {"timeup", [] { UIManager::AddTimeScreenShow({}); },
         [] { UIManager::AddTimeScreenHide({}); }},
        {"missclicklock", [] { UIManager::ShowMissClickLockScreen({}); }},
        {"review", [] { ShowReview(false); }},
        // Caught on the original picture: the circles stay, the differences are gone.
        {"review_flicker", [] { ShowReview(true); }},
        {"quit", [] { UIManager::QuitGameScreenShow({}); }},
        {"hint_offer",
         [] {
             if (auto* panel = modules::playerstupidpanel::PlayerStupidPanel::Instance()) {
                 panel->ShowOffer();
             }
         },
         [] {
             if (auto* panel = modules::playerstupidpanel::PlayerStupidPanel::Instance()) {
                 panel->OnLevelEnded();
             }
         }},
        {"afterhint_popup", [] { ui::AfterHint2ForAdPopupController::Show({}); }},
        {"scene_unavailable", [] { UIManager::ShowSceneUnavailable({}); }},
        {"needload", [] { UIManager::GetNeedLoadLevelScreen().ShowForDLC({}, false); },
         [] { UIManager::GetNeedLoadLevelScreen().Hide({}); }},
        {"rate", [] { UIManager::GetRateGameScreen().Show({}); }},
        // A rewarded ad on screen (pacing does not hold rewarded ads), then left early.
        {"ad_overlay",
         [] {
             if (auto* ads = ads::AdsManager::Instance()) {
                 ads->ShowAd(ads::PlacementId::Hint, {});
             }
         },
         [] {
             if (auto* overlay = sdk::ads::AdOverlayView::Current()) {
                 overlay->Skip();
             }
         }},
        {"ad_banner",
         [] {
             if (auto* provider = ads::MediationAdsProvider::Instance()) {
                 provider->ShowBanner();
             }
         },
         [] {
             if (auto* provider = ads::MediationAdsProvider::Instance()) {
                 provider->HideBanner();
             }
         }},
        // The time-up offer fetching its ad: the spinner in place of the button's label.
        {"ad_preloader",
         [] {
             UIManager::AddTimeScreenShow({});
             if (auto* offer = UIManager::AddTimeScreenUI()) {
                 offer->Lock();
                 offer->HideUI();
                 offer->ShowPreloader();
             }
         },
         [] {
             if (auto* offer = UIManager::AddTimeScreenUI()) {
                 offer->HidePreloader();
                 offer->ShowUI();
                 offer->Unlock();
             }
             UIManager::AddTimeScreenHide({});
         }},
        // The offline strip once it has slid in.
        {"no_internet",
         [] {
             if (auto* internet = InternetChecker::Instance()) {
                 internet->ShowWarningPanel(localization::LocalizationManager::GetLoca(
                     InternetChecker::kNoInternetTextKey));
             }
         }},
        // No video to show: the same strip, once the offline one has gone.
        {"no_video",
         [] {
             if (auto* internet = InternetChecker::Instance()) {
                 internet->HideWarningPanel();
                 internet->ShowWarningPanel(
                     localization::LocalizationManager::GetLoca(ads::kNoAdsTextKey));
             } else if (auto* toast = ads::NoVideoToast::Current()) {
                 toast->Show();
             }
         },
         [] {
             if (auto* internet = InternetChecker::Instance()) {
                 internet->HideWarningPanel();
             }
         }},
        {"removeads", [] { modules::rempveadspopup::RemoveAdsPopupController::OnNoAdClick(); },
         [] {
             if (auto* popup = modules::rempveadspopup::RemoveAdsPopupController::Current()) {
                 popup->PressClose();
             }
         }},
        {"achievements",
         [] { UIManager::ShowAchievementsPopup(modules::achieves::SourceScreenTypes::Finish); }},

        {"info",
         [] {
             UIManager::GetInfoPopupScreen().Show(
                 localization::LocalizationManager::GetLoca("key_crosspromo_rewardsuccess_title"),
                 localization::LocalizationManager::GetLoca("key_crosspromo_rewardsuccess_descr"),
                 {});
         }},
        {"gdpr", [] { UIManager::ShowGDPRScreen({}); }},
        {"dailyhint", [] { UIManager::ShowDailyHintScreen({}); }},
        // The challenges screen over a returning player's calendar; the help opens over it the
        // first time.
        {"dailychallenges_help0",
         [] {
             SeedChallengeProgress();
             UIManager::ShowDCScreen(dc::ShowRequestTypes::StartScreen, false);
         },
         {},
         3.0},
        {"dailychallenges_help1",
         [] {
             if (auto* screen = dc::DailyChallengesScreen::Current()) {
                 dc::DailyChallenges_HelpScreenController::Open(
                     {}, screen->Deps(),
                     dc::DailyChallenges_HelpScreenController::ViewStates::Page1);
             }
         }},
        {"dailychallenges", [] { ShowChallengeMonth(0); }},
        {"dailychallenges_partial", [] { ShowChallengeMonth(1); }},
        {"dailychallenges_gold", [] { ShowChallengeMonth(2); },
         [] { dc::DailyChallengesScreen::HideScreen([] { UIManager::HideFader({}); }); }},
        // Back from the last stage of yesterday: the medal on its way to the day.
        {"dailychallenges_medal", [] { ShowMedalFlight(); },
         [] { dc::DailyChallengesScreen::HideScreen([] { UIManager::HideFader({}); }); }, 1.8},
        // A stage of today's challenge won, then the last one: the medal full, its stars.
        {"dc_win", [] { ShowWinScreen(2, 3); }, CloseWinScreen, 4.0},
        {"dc_win_complete", [] { ShowWinScreen(3, 3); }, CloseWinScreen, 4.5},
        {"finish", [] { UIManager::ShowFinishScreen({}); }},
        // The finish screen stays; its banner slides in with the Next button.
        {"crosspromo_finish", [] {}, [] { UIManager::HideFinishScreenImmediate(); }},
        // The start screen stays up under its two popups.
        {"start", [] { UIManager::StartPauseScreenShow(StartPauseScreen::ScreenType::Start, {}); }},
        // The banner slides in once the start screen is shown; the picture waits for it.
        {"crosspromo_banner", [] {}},
        {"crosspromo_list",
         [] {
             modules::crosspromo::CrossPromoPopupController::ShowPopup(
                 modules::crosspromo::CrossPromoPopupWhoRequested::StartScreenBtn, {});
         }},
        {"options", [] { UIManager::ShowOptions({}); }},
        {"quit_game", [] { UIManager::QuitGameScreenShow({}, true); },
         [] { UIManager::DeactivateStartScreen({}); }},
    };
}

}  // namespace quorvane

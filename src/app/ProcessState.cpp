/*
 * Puts the game's process-wide state back by calling, one after another, the static reset offered
 * by each owning class. Nothing is kept here and no result is looked at, so control simply runs
 * down the list.
 */
#include "src/app/ProcessState.h"

#include "src/analytics/AnalyticsState.h"
#include "src/app/AnalyticsBackendInitializer.h"
#include "src/app/GDPRManager.h"
#include "src/app/InternetChecker.h"
#include "src/app/SocialSdkInitializer.h"
#include "src/challenges/DailyChallengesDataManager.h"
#include "src/challenges/DailyChallengesScreen.h"
#include "src/challenges/DailyChallengesScreen_ChallengeElem.h"
#include "src/challenges/DailyChallenges_HelpScreenController.h"
#include "src/challenges/LevelSettingsDC.h"
#include "src/crosspromo/CrossPromoManager.h"
#include "src/crosspromo/CrossPromoPopupController.h"
#include "src/data/DataContext.h"
#include "src/data/GlobalGameData.h"
#include "src/data/StoreLinks.h"
#include "src/game/HOGameBackground.h"
#include "src/game/HOGameHiddenItem.h"
#include "src/game/PlayerStupidPanel.h"
#include "src/localization/DeviceTools.h"
#include "src/localization/LocalizationManager.h"
#include "src/push/PushNotifyManager.h"
#include "src/services/DLCLoadSceneWorker.h"
#include "src/ui/StarsScoreText.h"
#include "src/ui/UIManager.h"

namespace quorvane {

// Static members outlive the node tree, so a test case that skipped this would begin with what the
// last one left behind, such as a registered instance or a queued callback.
void ResetProcessState() {
    GlobalGameData::ResetForTests();  // with the configuration group and level-table caches
    DataContext::Reset();
    ui::UIManager::ResetForTests();  // with the screen base's popup stack
    ui::StarsScoreText::ResetForTests();
    localization::LocalizationManager::ResetForTests();
    devicetools::DeviceTools::ResetForTests();
    HOGameHiddenItem::ResetForTests();
    HOGameBackground::Init();
    modules::playerstupidpanel::PlayerStupidPanel::ResetForTests();
    services::DLCLoadSceneWorker::ResetForTests();
    analytics::ResetAnalyticsStateForTests();
    StoreLinks::ResetForTests();
    push::PushNotifyManager::ResetForTests();
    modules::crosspromo::CrossPromoManager::ResetForTests();
    modules::crosspromo::CrossPromoPopupController::ResetForTests();
    modules::dc::DailyChallengesDataManager::ResetForTests();
    modules::dc::LevelSettingsDC::ResetForTests();
    modules::dc::DailyChallengesScreen::ResetForTests();
    modules::dc::DailyChallengesScreen_ChallengeElem::ResetForTests();
    modules::dc::DailyChallenges_HelpScreenController::ResetForTests();
    GDPRManager::ResetForTests();
    InternetChecker::ResetForTests();
    services::initordermanager::AnalyticsBackendInitializer::ResetForTests();
    // Drops the registered instance, the SDK pointer, the in-progress flag and the queued
    // callbacks without calling them. A component has to wake and SetupDI has to run again before
    // the SDK can be started.
    services::initordermanager::SocialSdkInitializer::ResetForTests();
}

}  // namespace quorvane

/*
 * Runs the game from start-up to the endless level loop as one chain of coroutines.
 * StartupSequence waits in turn for the game data, the outside services and consent, then repeats
 * LoopCycle, which takes one level from the start screen to its result and hands over to the win,
 * restart or unavailable steps. Callback interfaces are made awaitable by local Completion
 * objects, so each step starts when the one before has called back. Session counting runs beside
 * this, driven by focus changes, and shares the win counter with the rating popup.
 */
#include "src/app/MainController.h"

#include "engine/core/Completion.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Require.h"
#include "engine/core/Runtime.h"
#include "src/achievements/IAchievesTriggers.h"
#include "src/ads/IAdsManager.h"
#include "src/analytics/IGameEventsAnalytics.h"
#include "src/app/FPSCounterLight.h"
#include "src/app/IDailyHintManager.h"
#include "src/app/IGDPRManager.h"
#include "src/app/IServicesInitOrderManager.h"
#include "src/data/DataContext.h"
#include "src/data/GlobalGameData.h"
#include "src/game/ILevelPlayController.h"
#include "src/localization/LocalizationManager.h"
#include "src/services/IDLCLoader.h"
#include "src/ui/IRateGameScreen.h"
#include "src/ui/UIManager.h"

namespace quorvane {
namespace {

using localization::LocalizationManager;
using ui::StartPauseScreen;
using ui::UIManager;

// A shorter absence continues the same session. Awake dates the last one 40 minutes back, 2400 s
// against this 1800 s, which is what lets the start-up count through.
constexpr double kNewSessionSeconds = 30.0 * 60.0;
// Without the message on screen nobody presses Retry.
constexpr float kRetryWithoutScreenSeconds = 3.f;
// These names are keys in the player's stored data; renaming one leaves the value saved under the
// old name unread.
constexpr const char* kSessionsCounter = "quorvane_sessions_counter";
constexpr const char* kGameplayShowed = "savedata_gameplay_showed";

}  // namespace

// Must run before Start, which uses the collaborators without checking them again.
void MainController::SetupDI(const Deps& deps) {
    auto require = [](const void* dep, const char* name) {
        engine::Require(dep, "MainController::SetupDI", name);
    };
    require(deps.dlcLoader, "scene bundle loader");
    require(deps.servicesInitOrderManager, "service start-up order");
    require(deps.gamePlayController, "level play controller");
    require(deps.ads, "ads manager");
    require(deps.events, "game events");
    require(deps.achieves, "achievement triggers");
    require(deps.gdpr, "consent manager");
    require(deps.dailyHint, "daily hint manager");
    require(deps.rateGameScreen, "rate popup");
    require(deps.fps, "frame-rate sampler");
    deps_ = deps;
    gamePlayController = deps.gamePlayController;
    mDLCLoader = deps.dlcLoader;
    mServicesInitOrderManager = deps.servicesInitOrderManager;
}

void MainController::Awake() {
    auto& runtime = GetRuntime();
    // A first count at start-up always opens a session.
    lastUnfocusTime = runtime.Clock().UtcNow().AddSeconds(-40.0 * 60.0);
    runtime.SetTargetFrameRate(60);
    runtime.Tweens().SetCapacity(200, 125);
    LocalizationManager::Init();
}

void MainController::Start() {
    deps_.events->SendEvent__game_started(
        LocalizationManager::DeviceLanguageCode(), LocalizationManager::DeviceRegionCode(),
        LocalizationManager::DeviceScriptCode(), LocalizationManager::SelectedLanguageFileName());
    IncrementSession();
    StartTask(StartupSequence());
    deps_.achieves->TriggerCheckRetention();
}

void MainController::IncrementSession() {
    engine::DateTime now = GetRuntime().Clock().UtcNow();
    // An absence of 29 minutes returns here; one of exactly 30 minutes counts as a new session.
    if (now.SecondsSince(lastUnfocusTime) < kNewSessionSeconds) {
        return;
    }
    const DataContext& ctx = DataContext::Current();
    int count = GlobalGameData::SessionsCount();
    ctx.SetInt(kSessionsCounter, count + 1);
    ctx.Save();
    engine::Log::Info("new Session!!! SessionCounts:{}", count);
    // Moving the mark to now keeps a second focus gain, with no loss in between, from counting the
    // same absence twice.
    lastUnfocusTime = now;
    // The counter is per session: it goes out with the session event and paces the rating popup.
    mWinCntForRateGameShow = 0;
}

void MainController::OnApplicationFocus(bool focused) {
    if (focused) {
        IncrementSession();
        return;
    }
    lastUnfocusTime = GetRuntime().Clock().UtcNow();
    // The ads check also covers a focus loss before SetupDI has run. While an ad is showing no
    // session event is sent, though the time of leaving is still recorded.
    if (deps_.ads && !deps_.ads->NowShow()) {
        deps_.events->SendEvent__session(deps_.fps->SessionFPS(), mWinCntForRateGameShow);
    }
}

void MainController::ShowServicesProgress(float curProgress, float nextProgress) {
    // Services fill the second half of the bar: 0 maps to 0.5, 0.5 to 0.75 and 1 to 1.
    float curVal = curProgress * 0.5f + 0.5f;
    // A next value of zero or less passes through unchanged; scaling it would turn 0 into a target
    // of 0.5.
    float nextVal = nextProgress > 0.f ? nextProgress * 0.5f + 0.5f : nextProgress;
    UIManager::GamePrestartScreenSetProgress(curVal, nextVal);
}

engine::Task MainController::HideGamePreStartScreen() {
    engine::Completion<> complete;
    UIManager::HideGamePrestartScreen(complete.Callback());
    co_await complete.Wait();
}

engine::Task MainController::StartupSequence() {
    // Read before Init runs, so both uses below see the value from before the data was set up.
    bool isInstallSession = GlobalGameData::IsInstallSession();
    UIManager::ShowFaderNow();

    engine::Completion<> globalGameDataDone;
    GlobalGameData::Init(globalGameDataDone.Callback());
    co_await globalGameDataDone.Wait();

    engine::Completion<> servicesInited;
    mServicesInitOrderManager->InitServices(
        [this](float cur, float next) { ShowServicesProgress(cur, next); },
        servicesInited.Callback());
    co_await servicesInited.Wait();

    if (isInstallSession) {
        deps_.events->SendEvent_user_props_debug();
    }
    // The consent manager offers no callback for this, so it is polled; ShowGDPR must not be asked
    // until it knows whether to ask.
    co_await engine::WaitUntil([this] { return deps_.gdpr->Inited(); });

    GlobalGameData::RestoreGameMode = false;
    bool needRestore = false;
    // A new player goes straight into level 1.
    bool needShowStartScreen =
        alwaysStartOnStartScreen || !(GlobalGameData::Level() == 1 && isInstallSession);

    engine::Completion<bool> gdprShowed;
    deps_.gdpr->ShowGDPR(GDPRShowTypes::OnGameStart, gdprShowed.Callback());
    // Start-up waits for the popup to finish but does not read the answer, so the loop begins
    // either way.
    co_await gdprShowed.Wait();

    deps_.dailyHint->Init();
    const auto& time = GetRuntime().GetTime();
    // The two flags live in this coroutine and go to each cycle by reference, which is how one
    // cycle tells the next whether to open on the start screen.
    for (;;) {
        auto cycleStart = time.FrameCount();
        co_await LoopCycle(needShowStartScreen, needRestore);
        if (time.FrameCount() == cycleStart) {
            // A cycle whose every step called back at once would spin the frame forever.
            co_await engine::NextFrame();
        }
    }
}

engine::Task MainController::LoopCycle(bool& needShowStartScreen, bool& needRestore) {
    engine::Completion<StartPauseScreen::BtnTypes> playClicked;
    if (needShowStartScreen) {
        deps_.ads->HideBannerAd();
        UIManager::GetPreloaderScreen().Hide(nullptr);
        UIManager::StartPauseScreenShow(StartPauseScreen::ScreenType::Start,
                                        playClicked.Callback());
    } else {
        // With no start screen the choice is filled in here, so the wait for a click further down
        // passes at once.
        playClicked.Callback()(StartPauseScreen::BtnTypes::Play);
    }

    // Unloading runs while the start screen is already up; a click made meanwhile is kept in
    // playClicked and picked up by the later wait.
    engine::Completion<> resourcesUnload;
    gamePlayController->UnloadUnUsed(resourcesUnload.Callback());
    co_await resourcesUnload.Wait();

    co_await HideGamePreStartScreen();
    co_await playClicked.Wait();
    // Endless mode needs runEndless to be set. startInEndless stands in for the button choice, not
    // for the wait above, and is cleared so it applies once; afterwards the player lands on the
    // start screen.
    if (runEndless &&
        (startInEndless || playClicked.Value() == StartPauseScreen::BtnTypes::Endless)) {
        startInEndless = false;
        co_await runEndless();
        needShowStartScreen = true;
        co_return;
    }

    deps_.ads->ShowBannerAd();
    engine::Completion<> dlcdone;
    // The level's content is settled before the controller's Init, which needs it to build the
    // scene.
    mDLCLoader->CheckNeedLoadSceneLogic(GlobalGameData::Level(), dlcdone.Callback());
    co_await dlcdone.Wait();

    engine::Completion<> lockintenetdone;
    UIManager::GetNeedLoadLevelScreen().ShowFake(lockintenetdone.Callback());
    co_await lockintenetdone.Wait();

    engine::Completion<engine::Result<void>> gameInited;
    gamePlayController->Init(needRestore, gameInited.Callback());
    needRestore = false;
    co_await gameInited.Wait();
    if (!gameInited.Value()) {
        co_await LevelUnavailable(gameInited.Value().error());
        needShowStartScreen = false;
        co_return;  // the same level again, its content asked for afresh
    }

    // The curtain lifts only after Init has succeeded, and its end is awaited so play does not
    // begin underneath it.
    UIManager::GetPreloaderScreen().Hide(nullptr);
    engine::Completion<> curtainHided;
    UIManager::HideFader(curtainHided.Callback());
    co_await curtainHided.Wait();

    engine::Completion<FinishResults> gameDone;
    // The finish callback may come at any point from here on; the completion holds the result
    // until the bookkeeping and events below are done.
    gamePlayController->StartGame(gameDone.Callback());
    const DataContext& ctx = DataContext::Current();
    ctx.SetInt(kGameplayShowed, 1);
    ctx.Save();
    deps_.events->SendEvent__game_start_level();
    // The row can be missing; the event then carries an empty scene name and difficulty 0.
    const auto& row = GlobalGameData::LevelDifficulty();
    deps_.events->SendEvent__level_start(
        GlobalGameData::Level(), GlobalGameData::CurrentLevelLoop(),
        GlobalGameData::PlayedLevelsCount(), row ? row->GetSceneName() : std::string(),
        row ? row->GetDiff() : 0);
    co_await gameDone.Wait();
    // Raised before the steps below move the level on: after winning level 3, listeners get 3, not
    // 4.
    OnLevelFinishedEvent.Raise(GlobalGameData::Level(), gameDone.Value());

    switch (gameDone.Value()) {
        case FinishResults::Success:
            co_await WinSteps(needShowStartScreen);
            break;
        case FinishResults::RestartByPause:
        case FinishResults::RestartByBomb:
        case FinishResults::RestartByTime:
            co_await RestartSteps(needShowStartScreen);
            break;
        // Moves on to the next level without the win count, rating popup or finish screen that a
        // success brings.
        case FinishResults::Next: {
            engine::Completion<> curtainShowed;
            UIManager::ShowFader(curtainShowed.Callback());
            co_await curtainShowed.Wait();
            GlobalGameData::LevelIncrease();
            needShowStartScreen = false;
            break;
        }
        // The level number stays, so Play on the start screen offers the same level again.
        case FinishResults::Back: {
            engine::Completion<> curtainShowed;
            UIManager::ShowFader(curtainShowed.Callback());
            co_await curtainShowed.Wait();
            UIManager::HideStageUI();
            needShowStartScreen = true;
            break;
        }
        default:
            break;  // never delivered through the finish callback
    }
}

engine::Task MainController::LevelUnavailable(const engine::Error& error) {
    const int level = GlobalGameData::Level();
    engine::Log::Error("[MainController] level {} cannot be played: {}", level, error.message);
    // A cached pair that verified but does not open is fetched again on retry.
    mDLCLoader->DropCachedScene(level);
    UIManager::GetPreloaderScreen().Hide(nullptr);
    engine::Completion<> retry;
    // A false return means the message could not be shown and retry will never complete, so a
    // timed wait takes its place.
    if (UIManager::ShowSceneUnavailable(retry.Callback())) {
        co_await retry.Wait();
    } else {
        co_await engine::WaitRealSeconds(kRetryWithoutScreenSeconds);
    }
    GlobalGameData::ReloadLevelRow();
}

engine::Task MainController::WinSteps(bool& needShowStartScreen) {
    deps_.events->SendEvent__game_complete_level();
    mWinCntForRateGameShow += 1;
    // Called before LevelIncrease, so the finish screen data is taken while Level() is still the
    // level just won.
    GlobalGameData::SaveDataFinishScreen();

    engine::Completion<bool> gdprGameShowed;
    deps_.gdpr->ShowGDPR(GDPRShowTypes::OnFinishLevel, gdprGameShowed.Callback());
    co_await gdprGameShowed.Wait();

    // Two triggers: reaching one particular level, or enough wins since the last popup or new
    // session. With a period of 5, the fifth such win shows it; either way the count restarts.
    if (GlobalGameData::Level() == GlobalGameData::RatePopupShowLevel() ||
        mWinCntForRateGameShow >= GlobalGameData::RatePopupShowLevelPeriod()) {
        mWinCntForRateGameShow = 0;
        engine::Completion<> rateGameDone;
        deps_.rateGameScreen->Show(rateGameDone.Callback());
        co_await rateGameDone.Wait();
    }
    deps_.achieves->TriggerLevelsTotal();

    // The curtain must be fully closed before the unload below, or the player would see the
    // level's assets disappear.
    engine::Completion<> curtainShowed;
    UIManager::ShowFader(curtainShowed.Callback());
    co_await curtainShowed.Wait();

    engine::Completion<> unload;
    gamePlayController->UnloadUnUsed(unload.Callback());
    co_await unload.Wait();

    engine::Completion<> finishScreenNextClicked;
    UIManager::ShowFinishScreen(finishScreenNextClicked.Callback());
    // Advanced while the finish screen is up and not on the click. The screen is asked for first,
    // so that call still sees the level that was won.
    GlobalGameData::LevelIncrease();
    GlobalGameData::LevelsPerSessionFinished += 1;
    needShowStartScreen = false;
    co_await finishScreenNextClicked.Wait();

    engine::Completion<> finishscreenHided;
    UIManager::HideFinishScreen(finishscreenHided.Callback());
    co_await finishscreenHided.Wait();
}

// The level number is left alone, so the next cycle loads the same level without passing the start
// screen.
engine::Task MainController::RestartSteps(bool& needShowStartScreen) {
    deps_.events->SendEvent__game_fail_level();
    engine::Completion<> curtainShowed;
    UIManager::ShowFader(curtainShowed.Callback());
    co_await curtainShowed.Wait();
    UIManager::HideStageUI();
    needShowStartScreen = false;
    // With no ad ready the restart goes straight on; with one, it waits for the ad to end and
    // ignores the outcome, so a failed or skipped ad does not block the replay.
    if (deps_.ads->AdIsReady(ads::PlacementId::game_restart, false)) {
        engine::Completion<ads::AdShowResTypes> adRestartDone;
        deps_.ads->ShowAd(ads::PlacementId::game_restart, adRestartDone.Callback());
        co_await adRestartDone.Wait();
    }
}

}  // namespace quorvane

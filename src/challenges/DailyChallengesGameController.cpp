/*
 * Runs a challenge play as one coroutine, PlaySequence, which turns callback-style services into
 * sequential steps by waiting on a Completion for each. It works behind the fader until the stage
 * is ready, plays it, then branches on the result. The busy flag spans the whole run, so each way
 * out has to clear it: GiveUp, Chain or the return to the challenges screen. Stage indices are
 * 0-based in mCurStage and ChooseStage, and 1-based in events, screens and saved counts.
 */
#include "src/challenges/DailyChallengesGameController.h"

#include <algorithm>

#include "engine/core/Completion.h"
#include "engine/core/Log.h"
#include "engine/core/Require.h"
#include "engine/core/Runtime.h"
#include "src/achievements/IAchievesTriggers.h"
#include "src/ads/IAdsManager.h"
#include "src/analytics/IGameEventsAnalytics.h"
#include "src/data/DataContext.h"
#include "src/data/GlobalGameData.h"
#include "src/game/HOGamePlayController.h"
#include "src/localization/LocalizationManager.h"
#include "src/services/IInternetChecker.h"
#include "src/ui/UIManager.h"

namespace quorvane::modules::dc {
namespace {

using ads::PlacementId;
using localization::LocalizationManager;
using ui::INeedLoadLevelScreen;
using ui::UIManager;

constexpr const char* kTag = "[DailyChallengesGameController]";

bool IsToday(int year, int month, int day) {
    const engine::IClock* clock = DataContext::Current().clock;
    // Without a clock in the context this asks the system clock, so the answer still follows the
    // real date.
    const engine::CivilTime today =
        (clock ? clock->LocalNow() : engine::SystemClock().LocalNow()).Civil();
    return today.year == year && today.month == month && today.day == day;
}

}  // namespace

void DailyChallengesGameController::SetupDI(const Deps& deps) {
    auto require = [](const void* dep, const char* name) {
        engine::Require(dep, "DailyChallengesGameController::SetupDI", name);
    };
    // Each pointer is checked before deps_ is assigned. The play sequence uses them without null
    // checks, so this has to run before StartPlay.
    require(deps.play, "level play controller");
    require(deps.ads, "ads manager");
    require(deps.events, "game events");
    require(deps.achieves, "achievement triggers");
    require(deps.internet, "internet checker");
    require(deps.screens, "challenge screens");
    deps_ = deps;
}

void DailyChallengesGameController::StartPlay(EnterType enterType, int year, int month, int day,
                                              int needStage) {
    if (busy_) {
        engine::Log::Info("{} StartPlay ignored: a play is under way", kTag);
        return;
    }
    // Set before the task starts, so a second call is turned away from the very first step.
    busy_ = true;
    engine::Log::Info("{} StartPlay {}-{}-{} stage {}", kTag, year, month, day, needStage);
    StartTask(PlaySequence(
        {.enter = enterType, .year = year, .month = month, .day = day, .needStage = needStage}));
}

void DailyChallengesGameController::Chain(const Run& run) {
    // StartPlay ignores calls while busy, so the flag has to drop first. The caller must return
    // right after this, because the new run is then in charge of the shared state.
    busy_ = false;
    // The stage first asked for is not carried over; -1 lets ChooseStage pick from stored
    // progress. After a win that stored 2 stages of 4, the next run gets index 2, the third stage.
    StartPlay(run.enter, run.year, run.month, run.day, -1);
}

engine::Task DailyChallengesGameController::ShowFader() {
    engine::Completion<> shown;
    UIManager::ShowFader(shown.Callback());
    co_await shown.Wait();
}

engine::Task DailyChallengesGameController::ReleaseAssets() {
    // The hook is optional; the frame's wait happens either way.
    if (deps_.play->unloadUnusedAssets) {
        deps_.play->unloadUnusedAssets();
    }
    co_await engine::NextFrame();
}

engine::Task DailyChallengesGameController::UnloadScene() {
    engine::Completion<> unloaded;
    deps_.play->UnloadUnUsed(unloaded.Callback());
    co_await unloaded.Wait();
}

// The answer comes back through the reference, so the caller's variable has to live until the task
// ends; both callers keep it in their own coroutine frame.
engine::Task DailyChallengesGameController::AskRetry(bool& retry) {
    engine::Completion<INeedLoadLevelScreen::ActionBtnTypes> pressed;
    INeedLoadLevelScreen& popup = UIManager::GetNeedLoadLevelScreen();
    popup.ShowForDLC(pressed.Callback(), false);
    co_await pressed.Wait();
    engine::Completion<> hidden;
    popup.Hide(hidden.Callback());
    co_await hidden.Wait();
    // The callers hid the progress screen before asking, so it returns here for the next attempt;
    // on a refusal GiveUp hides it again.
    UIManager::GetPreloaderScreen().Show(0.f, -1.f, true, nullptr);
    retry = pressed.Value() == INeedLoadLevelScreen::ActionBtnTypes::Ok;
}

void DailyChallengesGameController::GiveUp(const Run& run) {
    UIManager::HideFader(nullptr);
    UIManager::GetPreloaderScreen().Hide(nullptr);
    if (run.enter == EnterType::start_screen) {
        UIManager::ActivateStartScreen();
    }
    // Cleared before the event, so a listener may start a new play at once.
    busy_ = false;
    OnPlayAbandonedEvent.Raise(run.year, run.month, run.day);
}

// Run is taken by value because the coroutine keeps its own copy in its frame; a reference to
// StartPlay's temporary would dangle after the first wait.
engine::Task DailyChallengesGameController::PlaySequence(Run run) {
    co_await ShowFader();
    {
        engine::Completion<> hidden;
        UIManager::DeactivateStartScreen(hidden.Callback());
        co_await hidden.Wait();
    }
    UIManager::GetPreloaderScreen().Show(2.f, -1.f, true, nullptr);

    // A snapshot from before the play. The stage choice, the replay test and the saved maximum all
    // rest on it, so they agree even after SaveDay has changed the store.
    const DailyChallengesDataManager::DayInfo day =
        DailyChallengesDataManager::GetDayInfo(run.year, run.month, run.day);
    DailyChallengesDataManager::SelectDay(run.year, run.month, run.day);
    const int stages = DailyChallengesDataManager::StageCount();

    // The level set, and in it this day's scene for the chosen stage. A set without the
    // day or the stage is as good as none.
    std::string sceneName;
    for (;;) {
        engine::Completion<std::shared_ptr<const LevelSettingsDC>> config;
        LevelSettingsDC::GetConfig(sources_, run.year, run.month, config.Callback());
        co_await config.Wait();
        const auto& set = config.Value();
        // Empty when there are no stages at all, which then takes the same path as a missing level
        // set.
        const std::optional<int> stage =
            DailyChallengesDataManager::ChooseStage(day, run.needStage);
        std::optional<std::string> scene;
        if (set && stage) {
            mCurStage = *stage;
            scene = set->SceneFor(run.day, mCurStage);
            if (!scene) {
                engine::Log::Error("{} the level set of {}-{} has no scene for day {} stage {}",
                                   kTag, run.year, run.month, run.day, mCurStage + 1);
            }
        }
        if (scene) {
            sceneName = *scene;
            break;
        }
        // Connectivity is asked only after a failure, to choose between telling the player and
        // offering a retry.
        engine::Completion<bool> online;
        deps_.internet->CheckInternetConnectionImmediate(online.Callback());
        co_await online.Wait();
        UIManager::GetPreloaderScreen().Hide(nullptr);
        // A set that arrived without this day is not a download problem: retrying cannot help.
        if (online.Value() || set) {
            engine::Completion<> closed;
            UIManager::GetInfoPopupScreen().Show(
                LocalizationManager::GetLoca("key_dailychallenge_no_config_title"),
                LocalizationManager::GetLoca("key_dailychallenge_no_config_descr"),
                closed.Callback());
            GiveUp(run);
            co_return;
        }
        bool retry = false;
        co_await AskRetry(retry);
        if (!retry) {
            GiveUp(run);
            co_return;
        }
    }

    // The stage's scene, straight from the server; OK on the popup is the only retry.
    std::shared_ptr<const SceneTemplate> sceneGO;
    const std::optional<std::string> path =
        LevelSettingsDC::SceneBundlePath(run.year, run.month, sceneName);
    // The chosen scene name is settled by now, so a retry repeats only the bundle download and not
    // the level set lookup.
    for (;;) {
        if (path) {
            engine::Completion<std::shared_ptr<const SceneTemplate>> loaded;
            SourceLoader(sources_).LoadAssetBundleFromWeb(*path, false, loaded.Callback());
            co_await loaded.Wait();
            sceneGO = loaded.Value();
        }
        if (sceneGO) {
            break;
        }
        UIManager::GetPreloaderScreen().Hide(nullptr);
        bool retry = false;
        co_await AskRetry(retry);
        if (!retry) {
            GiveUp(run);
            co_return;
        }
    }
    co_await ReleaseAssets();
    co_await engine::NextFrame();

    // The challenges screen stays up until the content has arrived, so giving up earlier leaves it
    // there to return to.
    deps_.screens->HideDailyChallengesScreen();
    deps_.ads->ShowBannerAd();
    const int stageNumber = mCurStage + 1;
    const auto& itemsPerStage = GlobalGameData::DailyChallenges_ItemsPerStage();
    {
        engine::Completion<> ready;
        // ChooseStage kept mCurStage within 0 to S - 1, and S is the length of this same list, so
        // the index is in range. Index 0 goes out as stage number 1.
        deps_.play->InitForGameDC(sceneGO, run.year, run.month, run.day, sceneName, stageNumber,
                                  itemsPerStage[static_cast<std::size_t>(mCurStage)],
                                  ready.Callback());
        co_await ready.Wait();
    }
    sceneGO.reset();  // the stage holds what it needs; the template's textures may go

    int completedDays = 0, allDays = 0;
    // Counted before the stage is played, so the progress sent with the start event leaves out a
    // day this run may complete.
    DailyChallengesDataManager::GetCompletedDaysInMonth(run.year, run.month, completedDays,
                                                        allDays);
    UIManager::ActivateGameMode(true);
    // The ad comes while the fader still covers the screen and before StartGame, so the stage is
    // not running behind it.
    if (deps_.ads->AdIsReady(PlacementId::start_level_start, false)) {
        engine::Completion<ads::AdShowResTypes> adDone;
        deps_.ads->ShowAd(PlacementId::start_level_start, adDone.Callback());
        co_await adDone.Wait();
    }
    UIManager::GetPreloaderScreen().Hide(nullptr);
    {
        engine::Completion<> revealed;
        UIManager::HideFader(revealed.Callback());
        co_await revealed.Wait();
    }

    engine::Completion<FinishResults> finished;
    deps_.play->StartGame(finished.Callback());
    // 3 completed days of 30 make 10 percent; a month with no days gives 0 and avoids the
    // division.
    const int progress =
        allDays > 0 ? HOGamePlayController::RoundPercent(static_cast<float>(completedDays) /
                                                         static_cast<float>(allDays) * 100.f)
                    : 0;
    deps_.events->SendEvent__daily_challenges_level_start(
        sceneName, IsToday(run.year, run.month, run.day), run.day, run.month, run.year, progress,
        stageNumber, run.enter == EnterType::dc_screen);
    co_await finished.Wait();
    const FinishResults result = finished.Value();

    // A day counts as done once it has all its stages, also when more are stored than S
    // now asks for: such a day is replayed through the cursor and never stored lower.
    const bool replay = day.CompletedStages >= stages;
    // Raised before anything is saved, so a listener that reads the stored progress still sees the
    // count from before this stage.
    OnStageFinishedEvent.Raise({.year = run.year,
                                .month = run.month,
                                .day = run.day,
                                .stage = stageNumber,
                                .scene = sceneName,
                                .result = result,
                                .replay = replay});

    bool needShowMedalAnim = false;
    switch (result) {
        case FinishResults::Success: {
            if (!replay) {
                // The maximum keeps a replayed earlier stage from lowering the count: with 3
                // stages stored, winning stage 1 again stores 3.
                DailyChallengesDataManager::SaveDay(run.year, run.month, run.day,
                                                    std::max(day.CompletedStages, stageNumber));
                // The medal is due only when the win is the day's last stage and the day was not
                // complete before.
                needShowMedalAnim = stageNumber == stages;
                deps_.achieves->TriggerLevelsTotal();
            } else {
                // Moves the cursor on, so a chained run of this finished day plays its next stage
                // instead of the same one.
                day.CompletedCurStageIncrement();
            }
            deps_.events->SendEvent__game_complete_level();
            // The fader is fully shown before the scene goes, so the player does not see it being
            // taken apart.
            co_await ShowFader();
            co_await UnloadScene();
            co_await ReleaseAssets();
            engine::Completion<ui::DCWinBtnTypes> pressed;
            UIManager::ShowDCWinScreen(
                {.isFake = replay,
                 .completedStages = stageNumber,
                 .totalStages = stages,
                 .dayNum = run.day,
                 .month = LocalizationManager::GetLoca("key_month_" + std::to_string(run.month))},
                pressed.Callback());
            co_await pressed.Wait();
            // The main button goes on to the next stage, except after the win that completes the
            // day: that one leaves for the challenges screen to show the medal.
            if (pressed.Value() == ui::DCWinBtnTypes::Main && !needShowMedalAnim) {
                Chain(run);
                co_return;
            }
            break;
        }
        // The three restarts save no progress and leave the cursor alone, so the chained run
        // chooses from the same stored state as before.
        case FinishResults::RestartByPause:
        case FinishResults::RestartByBomb:
        case FinishResults::RestartByTime:
            deps_.events->SendEvent__game_fail_level();
            co_await ShowFader();
            co_await UnloadScene();
            UIManager::HideStageUI();
            co_await ReleaseAssets();
            // The ad runs between the old scene's unload and the new run, and Chain waits for it
            // to close.
            if (deps_.ads->AdIsReady(PlacementId::game_restart, false)) {
                engine::Completion<ads::AdShowResTypes> adDone;
                deps_.ads->ShowAd(PlacementId::game_restart, adDone.Callback());
                co_await adDone.Wait();
            }
            Chain(run);
            co_return;
        case FinishResults::Back:
            co_await ShowFader();
            co_await UnloadScene();
            UIManager::HideStageUI();
            co_await ReleaseAssets();
            break;
        // Other results do no clean-up here and rely on the unload after the switch.
        default:
            break;
    }

    // Reached only when the player leaves for the challenges screen; chained runs return earlier
    // and keep the banner up.
    deps_.ads->HideBannerAd();
    if (!needShowMedalAnim) {
        co_await UnloadScene();
    }
    UIManager::ActivateGameMode(false);
    // Cleared before the screen is shown, so a play started from it is not ignored.
    busy_ = false;
    deps_.screens->ShowDCScreen(ShowRequestTypes::ReturnFromGame, needShowMedalAnim);
}

}  // namespace quorvane::modules::dc

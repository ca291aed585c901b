/*
 * Runs one level from building its scene to reporting how it ended. Configure and SetupDI come
 * first; then one of the three Init methods resets the counters and builds the scene in a task,
 * and StartGame opens input and starts the countdown. Finds and wrong taps arrive as scene manager
 * events and, like the countdown, the back button and the time offer, lead to finishGame, which
 * ends in Report. The timer, the pause flag and the game state live in GlobalGameData, while the
 * input gate is shared with the scene manager and the zoom controller.
 */
#include "src/game/HOGamePlayController.h"

#include <fmt/format.h>

#include <cmath>

#include "engine/core/Completion.h"
#include "engine/core/Log.h"
#include "engine/core/Require.h"
#include "engine/core/Runtime.h"
#include "src/data/DataContext.h"
#include "src/data/GlobalGameData.h"
#include "src/game/MissedReviewBuilder.h"
#include "src/game/SceneBuilder.h"
#include "src/localization/LocalizationManager.h"

namespace {

using quorvane::AddTimeBtnTypes;
using quorvane::QuitBtnTypes;
using quorvane::ads::PlacementId;
using quorvane::analytics::ActivityTypes;
using quorvane::analytics::LevelStateTypes;
using GameStates = GlobalGameData::GameStates;
using ShowRes = quorvane::IHintOfferPanel::ShowRes;

}  // namespace

// Rounds to the nearest whole number; in the default rounding mode a half goes to the even
// neighbour, so 12.5 gives 12 and 37.5 gives 38.
int HOGamePlayController::RoundPercent(float value) {
    return static_cast<int>(std::nearbyint(value));
}

void HOGamePlayController::Configure(Setup setup) {
    setup_ = std::move(setup);
    if (setup_.zoomController) {
        // The gate is passed by address, the same one SetUpScene gives the scene manager, so
        // tapping and zooming obey one switch.
        setup_.zoomController->SetInputGate(&mInputGate);
    }
}

// Must run before Init or StartGame, since the methods below use these pointers without testing
// them. Each missing one is named in its own check.
void HOGamePlayController::SetupDI(const Deps& deps) {
    auto require = [](const void* dep, const char* name) {
        engine::Require(dep, "HOGamePlayController::SetupDI", name);
    };
    require(deps.tutorManager, "tutorial manager");
    require(deps.dlcLoader, "scene bundle loader");
    require(deps.screens, "play screens");
    require(deps.ads, "ads manager");
    require(deps.rewardAd, "rewarded-ad helper");
    require(deps.events, "game events");
    require(deps.achieves, "achievement triggers");
    require(deps.hintOffer, "hint offer panel");
    // Assigned only after all the checks; OnApplicationFocus takes a null events pointer as the
    // sign that this has not happened yet.
    deps_ = deps;
    mDLCLoader = deps.dlcLoader;
}

void HOGamePlayController::Awake() {
    mLastHackPointTime = GetRuntime().Clock().UtcNow();
}

// Puts the per-level counters and flags back to their start values. It drops the countdown's
// handle without stopping it, so callers run StopAllTasks first.
void HOGamePlayController::ResetLevelState() {
    mTimeCoroutine = {};
    mLastItemFound = false;
    mHintUsed = mFoundItemsCnt = mItemsCntOnStart = mMissClickCnt = mSuccessClickCnt = 0;
    mAdsTimeUpSaved = mSecsInGame = 0;
    mHintOfferShowCnt = mTimeOfferShowCnt = mRemoveTimeOfferShowCnt = 0;
    mTutorHintItemName.clear();
    mLastHintItem.Reset();
    // With both flags false the level is one of the level table. InitForGameDC and
    // InitForGameEndless set their own flag after this call, or it would be lost.
    mIsDC = false;
    mIsEndless = false;
    if (setup_.view) {
        setup_.view->ResetLevelUI();
    }
}

// Starts loading the current level of the table; the result reaches completeCallback later, from
// the task. Tasks of the previous level are stopped before the counters are cleared, so none of
// them can write into the new level's state.
void HOGamePlayController::Init(bool needRestore, InitCallback completeCallback) {
    StopAllTasks();
    ResetLevelState();
    mNeedRestore = needRestore;
    if (setup_.view) {
        setup_.view->SetLevelCaption(quorvane::localization::LocalizationManager::GetLocaFormat(
            "key_ingame_level_panel", {std::to_string(GlobalGameData::Level())}));
    }
    StartTask(InitProcess(std::move(completeCallback)));
}

// Loads the level and then settles its timer. On failure the timer is left as it was, but the
// callback still runs and receives the error, so the caller is answered on both paths.
engine::Task HOGamePlayController::InitProcess(InitCallback completeCallback) {
    engine::Result<void> outcome;
    co_await LoadLevel(outcome);
    if (!outcome) {
        engine::Log::Error("[HOGamePlayController::Init] {}", outcome.error().message);
    } else {
        engine::Log::Info("[HOGamePlayController::Init] needRestore:{}; Timer:{}", mNeedRestore,
                          GlobalGameData::LevelTime());
        // A restored level keeps the timer value it already has; a fresh one starts from the full
        // level time.
        if (!mNeedRestore) {
            GlobalGameData::SetTimer(GlobalGameData::LevelTime());
        }
        // Comes after the value above is set, so it also clears a restored timer. A timer of 0
        // means no countdown: timerProcess ends at once on it.
        if (GlobalGameData::TimerToggleActive() && !GlobalGameData::TimerEnabled()) {
            GlobalGameData::SetTimer(0);
        }
        co_await engine::NextFrame();
    }
    if (completeCallback) {
        completeCallback(std::move(outcome));
    }
}

// Fetches the scene for the current row and builds it. The result goes into the caller's variable,
// which stays valid because InitProcess awaits this task; each early exit fills in an error first.
engine::Task HOGamePlayController::LoadLevel(engine::Result<void>& outcome) {
    const auto row = GlobalGameData::LevelDifficulty();
    if (!row) {
        outcome = engine::Fail(fmt::format("no level row for level {}", GlobalGameData::Level()));
        co_return;
    }
    engine::Completion<std::shared_ptr<const SceneTemplate>> answer;
    mDLCLoader->LoadScene(*row, answer.Callback());
    co_await answer.Wait();
    if (!answer.Value()) {
        outcome = engine::Fail(fmt::format("no scene for \"{}\"", row->GetSceneName()));
        co_return;
    }
    outcome = SetUpScene(*answer.Value(), row->GetDiff(), GlobalGameData::MaxItemsCount());
}

// Common to the three modes: builds the scene under this controller's node, makes it the current
// one and connects its events. Table levels pass the row's difficulty, the other modes pass 0. A
// failed build returns before hogManager is touched.
engine::Result<void> HOGamePlayController::SetUpScene(const SceneTemplate& scene, int diff,
                                                      int itemsCnt) {
    engine::Require(setup_.screen, "HOGamePlayController", "screen");
    auto built = SceneBuilder::Build(scene, GetNode(), *setup_.screen);
    if (!built) {
        return engine::Fail("scene \"" + scene.name +
                            "\" cannot be built: " + built.error().message);
    }
    HOGameSceneManager* manager = *built;
    hogManager = engine::Ref<HOGameSceneManager>(manager);
    manager->SetInputGate(&mInputGate);
    // Without layout callbacks the bottom view takes the lower half of the unit square and the top
    // view the upper half, each 1 wide and 0.5 high.
    engine::Rect bottomRect =
        setup_.gameFrameBottom ? setup_.gameFrameBottom() : engine::Rect{0.f, 0.f, 1.f, 0.5f};
    engine::Rect topRect =
        setup_.gameFrameTop ? setup_.gameFrameTop() : engine::Rect{0.f, 0.5f, 1.f, 0.5f};
    manager->InitForGame(diff, itemsCnt, mNeedRestore, setup_.hogCameraBottom, setup_.hogCameraTop,
                         bottomRect, topRect, setup_.zoomController);
    // Can only be read once InitForGame has chosen the items. FinishValues later divides by it to
    // get the progress.
    mItemsCntOnStart = manager->ActiveItemsCnt();
    if (setup_.view) {
        setup_.view->InitItemsPanel(mItemsCntOnStart);
    }
    for (CamZoomInfo* label : {setup_.camZoomInfoTop, setup_.camZoomInfoBottom}) {
        if (label) {
            label->Init(setup_.zoomController);
        }
    }
    if (setup_.zoomController) {
        setup_.zoomController->AddOnStartZoomEvent(this, [this] { OnTutorStartZoomEvent.Raise(); });
    }
    manager->OnItemFindedEvent.Add(
        this, [this](std::vector<HOGameHiddenItem*> items) { onItemFinded(items); });
    manager->OnMistakeClickEvent.Add(
        this,
        [this](engine::ScreenPoint top, engine::ScreenPoint bottom) { onMistake(top, bottom); });
    return {};
}

// Prepares one stage of a daily challenge from a scene that is already loaded. The date, scene
// name and stage number are kept for StageFinishValues. A failed build is logged, and initCallback
// runs all the same.
void HOGamePlayController::InitForGameDC(std::shared_ptr<const SceneTemplate> sceneGO, int year,
                                         int month, int day, std::string scene_name, int stageNum,
                                         int itemsCnt, std::function<void()> initCallback) {
    StopAllTasks();
    ResetLevelState();
    mNeedRestore = false;
    mIsDC = true;
    mDC_scene_name = std::move(scene_name);
    mDC_year = year;
    mDC_month = month;
    mDC_day = day;
    mDC_stage_number = stageNum;
    if (setup_.view) {
        // "Stage 2/3": where the stage stands in its day.
        const auto stages = GlobalGameData::DailyChallenges_ItemsPerStage().size();
        // Stage 2 of three configured stages reads "2/3"; with no stages configured it is just
        // "2".
        const std::string number =
            stages > 0 ? fmt::format("{}/{}", stageNum, stages) : std::to_string(stageNum);
        setup_.view->SetLevelCaption(quorvane::localization::LocalizationManager::GetLocaFormat(
            "key_dailychallenges_level_panel", {number}));
    }
    // The lambda captures nothing and takes all it needs as parameters: those are copied or moved
    // into the coroutine's frame, while captures would die with the temporary lambda at the first
    // suspension.
    StartTask([](HOGamePlayController* self, std::shared_ptr<const SceneTemplate> scene, int items,
                 std::function<void()> done) -> engine::Task {
        if (auto built = self->SetUpScene(*scene, 0, items); !built) {
            engine::Log::Error("[HOGamePlayController::InitForGameDC] {}", built.error().message);
        }
        GlobalGameData::SetTimer(GlobalGameData::LevelTimeDC());
        co_await engine::NextFrame();
        if (done) {
            done();
        }
    }(this, std::move(sceneGO), itemsCnt, std::move(initCallback)));
}

// Prepares an endless level much as InitForGameDC does, with the same time limit. The flag set
// here keeps the level out of the played-levels count, the tutorial and the finish events.
void HOGamePlayController::InitForGameEndless(std::shared_ptr<const SceneTemplate> sceneGO,
                                              int number, int itemsCnt,
                                              std::function<void()> initCallback) {
    StopAllTasks();
    ResetLevelState();
    mNeedRestore = false;
    mIsEndless = true;
    if (setup_.view) {
        setup_.view->SetLevelCaption(quorvane::localization::LocalizationManager::GetLocaFormat(
            "key_endless_level_panel", {std::to_string(number)}));
    }
    // Parameters instead of captures, for the same lifetime reason as in InitForGameDC.
    StartTask([](HOGamePlayController* self, std::shared_ptr<const SceneTemplate> scene, int items,
                 std::function<void()> done) -> engine::Task {
        if (auto built = self->SetUpScene(*scene, 0, items); !built) {
            engine::Log::Error("[HOGamePlayController::InitForGameEndless] {}",
                               built.error().message);
        }
        GlobalGameData::SetTimer(GlobalGameData::LevelTimeDC());
        co_await engine::NextFrame();
        if (done) {
            done();
        }
    }(this, std::move(sceneGO), itemsCnt, std::move(initCallback)));
}

// Begins play on the scene that Init built. Call it after the init callback, because StopAllTasks
// would also end a load still under way. finishCallback receives the outcome through Report, at
// most once.
void HOGamePlayController::StartGame(std::function<void(FinishResults)> finishCallback) {
    StopAllTasks();
    GlobalGameData::Pause = false;
    mFinishCallback = std::move(finishCallback);
    // A restored level is not counted a second time, and endless levels are not counted at all.
    if (!mNeedRestore && !mIsEndless) {
        GlobalGameData::IncrementPlayedLevelsCount();
    }
    deps_.screens->ShowStageUIAnim();
    SetCanInput(true);
    if (auto* manager = hogManager.Get()) {
        manager->StartGame(mNeedRestore);
    }
    if (setup_.view) {
        setup_.view->SetTopControlsInteractable(true);
    }
    // Set before StartTutor, because TutorialLevelEnded answers true in any other state. Hint
    // clicks are refused until then as well.
    GlobalGameData::CurrentGameState = GameStates::InGame;
    deps_.hintOffer->OnNewLevelStarted();
    StartCountdown();
    if (!mIsDC && !mIsEndless) {
        deps_.tutorManager->StartTutor();
    }
}

void HOGamePlayController::StartCountdown() {
    // One countdown at a time: a second start (a repeated reward) must not tick twice as fast.
    StopCountdown();
    mTimeCoroutine = StartTask(timerProcess());
}

void HOGamePlayController::StopCountdown() {
    mTimeCoroutine.Stop();
    mTimeCoroutine = {};
}

// Takes one second off the timer per tick until it reaches 0 or the task is stopped. Stopping it
// is final: going on needs a new StartCountdown.
engine::Task HOGamePlayController::timerProcess() {
    if (GlobalGameData::Timer() == 0) {
        co_return;  // this level has no countdown
    }
    for (;;) {
        co_await engine::WaitSeconds(1.f);
        // A pause holds the tick here instead of ending the task, so clearing the flag is enough
        // to go on. The wait must stand between the second and the subtraction, or a tick would
        // land during the pause.
        co_await engine::WaitWhile([] { return GlobalGameData::Pause; });
        // Counts ticks and not wall time, so time spent paused does not appear in the finish
        // events.
        ++mSecsInGame;
        GlobalGameData::SetTimer(GlobalGameData::Timer() - 1);
        if (GlobalGameData::Timer() == 0) {
            // finishGame stops this very countdown, so nothing but the return may follow.
            finishGame(FinishResults::FailTime);
            co_return;
        }
        OfferCheck();
    }
}

// Asks the offer panel, on each tick once the timer is low enough, whether to offer help. One used
// hint ends the asking for the level. The levelTime test also protects the division below.
void HOGamePlayController::OfferCheck() {
    const auto& cfg = GlobalGameData::cfg();
    int levelTime = GlobalGameData::LevelTime();
    if (cfg.GamePlayHintOffer_Active != 1 || levelTime <= 0 || mHintUsed > 0) {
        return;
    }
    // With 120 seconds and a threshold of 50, a timer of 61 gives 50.8, rounded to 51, and no
    // offer; at 60 it gives 50 and the panel is asked.
    int percent = RoundPercent(static_cast<float>(GlobalGameData::Timer()) /
                               static_cast<float>(levelTime) * 100.f);
    if (cfg.GamePlayHintOffer_ShowOnTimerPercent < percent) {
        return;
    }
    // The callback only counts what was shown, for the finish event; None means the panel showed
    // nothing.
    deps_.hintOffer->OnSuccessMove([this](ShowRes res) {
        switch (res) {
            case ShowRes::Hint:
                ++mHintOfferShowCnt;
                break;
            case ShowRes::AddTime:
                ++mTimeOfferShowCnt;
                break;
            case ShowRes::RemoveTime:
                ++mRemoveTimeOfferShowCnt;
                break;
            case ShowRes::None:
                break;
        }
    });
}

// Handles one found difference; the first entry of the list is taken as the tapped copy. Counters
// and feedback come at once, but the end of the level waits for the flight to the panel and the
// zoom-out.
void HOGamePlayController::onItemFinded(const std::vector<HOGameHiddenItem*>& items) {
    if (items.empty()) {
        return;
    }
    // While the tutorial holds the level to one item, a find without that name is dropped before
    // it counts or sounds.
    if (!mTutorLockItem.empty() && std::none_of(items.begin(), items.end(), [&](auto* i) {
            return i->itemName == mTutorLockItem;
        })) {
        return;
    }
    HOGameHiddenItem* tapped = items.front();
    HOGameSceneManager* manager = hogManager.Get();
    OnTutorGameScreenTapEvent.Raise();
    OnGameCorrectMoveEvent.Raise();
    ++mFoundItemsCnt;
    ++mSuccessClickCnt;
    IGamePlayView* view = setup_.view;
    if (view) {
        // The find's number picks the sound and stops at 5: the third find plays value 3, the
        // seventh plays min(7, 5) = 5.
        view->PlaySound(static_cast<PlaySoundTypes>(std::min(mFoundItemsCnt, 5)));
    }
    deps_.events->SendEvent__game_complete_step(tapped->itemName, mFoundItemsCnt);
    if (GlobalGameData::Level() <= 2 && !mIsDC && !mIsEndless) {
        deps_.events->SendEvent__tutorial_level(GlobalGameData::Level(), mFoundItemsCnt,
                                                tapped->itemName);
    }
    OnTutorSomeItemFindedEvent.Raise();
    if (view) {
        view->HideHintMarkers();
        view->SetHintButtonEnabled(true);
    }
    // Without a scene manager the find counts as the last one, so the level can still end.
    bool isFinal = !manager || !manager->ExistsItemsToSearch();
    if (isFinal) {
        engine::Log::Info("NO Items To Search");
        // Closes the level at the tap, so the countdown cannot run out while the animations below
        // play.
        onLastItemClicked();
    }
    if (view && GlobalGameData::VibroEnabled()) {
        view->Vibrate(GlobalGameData::cfg().VibroItemFoundMS);
    }
    if (manager && view) {
        auto circles = manager->GetCirclePlacesByID(tapped->id);
        view->ShowSuccessMarkers(*tapped, circles[0], circles[1]);
    }
    for (auto* tween : {tapped->seq.get(), tapped->mFinishSeq.get()}) {
        if (tween) {
            tween->Kill();
        }
    }
    if (isFinal) {
        engine::Log::Info("isFinalItem");
    }
    HOGameHiddenItem* circle = manager ? manager->GetCirclePlaceByItem(*tapped) : nullptr;
    // Runs when the flight ends, or directly when there is no view or circle place. It does
    // nothing unless this was the last item, and the Alive reference covers a controller destroyed
    // in the meantime.
    auto arrived = [this, self = Alive(), isFinal] {
        if (!isFinal || !self) {
            return;
        }
        if (auto* m = hogManager.Get()) {
            // The win sequence starts only once the view is back at the whole picture.
            m->ZoomOutCam([this, self = Alive()] {
                if (self) {
                    finishGame(FinishResults::Success);
                }
            });
        } else {
            finishGame(FinishResults::Success);
        }
    };
    float zoom = setup_.zoomController ? setup_.zoomController->CurZoom() : 1.f;
    if (view && circle) {
        view->FlyToPanel(*circle, zoom, arrived);
    } else {
        arrived();
    }
}

// Ends play at the moment of the last tap, before the win is reported. Stopping all tasks also
// ends a hint in progress, and it must happen here, before finishGame starts WinSequence as a new
// task.
void HOGamePlayController::onLastItemClicked() {
    StopAllTasks();
    deps_.hintOffer->OnLevelEnded();
    SetCanInput(false);
    GlobalGameData::CurrentGameState = GameStates::Other;
    if (setup_.view) {
        setup_.view->SetHintButtonEnabled(false);
        setup_.view->HideHintButtonAnimated();
        setup_.view->SetTopControlsInteractable(false);
    }
    // From here on pause and hint clicks are ignored, and SendFinishEventLate stays silent because
    // the win event is still to come.
    mLastItemFound = true;
    auto* achieves = deps_.achieves;
    achieves->TriggerUseNHintsInOneLevel(mHintUsed);
    if (mHintUsed > 0) {
        achieves->TriggerLevelsWithHints();
    } else {
        achieves->TriggerLevelsWithoutHints();
    }
    if (mMissClickCnt == 0) {
        achieves->TriggerAnyLevelsWithoutMistakes();
    }
    // The count already includes the last item, since onItemFinded raises it before calling this
    // method.
    achieves->TriggerDifferencesTotal(mFoundItemsCnt);
    achieves->SetLevelCompleteSecs(mSecsInGame);
}

// True for a table row that names a tutorial item, and only in the first loop through the levels;
// onMistake then takes no time. Endless levels are left out because the row is not theirs.
bool HOGamePlayController::IsTutorialLevel() const {
    const auto& row = GlobalGameData::LevelDifficulty();
    return !mIsEndless && GlobalGameData::CurrentLevelLoop() == 1 && row &&
           !row->GetTutorItem0().empty();
}

// Answers a wrong tap with sound, markers and, where a countdown runs, lost time; without a
// countdown it counts quick taps towards a lock screen. While the tutorial locks an item, wrong
// taps are ignored altogether.
void HOGamePlayController::onMistake(engine::ScreenPoint topPos, engine::ScreenPoint bottomPos) {
    constexpr const char* kTag = "[HOGamePlayController::onMistake]";
    if (!mTutorLockItem.empty()) {
        return;
    }
    engine::Log::Info("{} 1", kTag);
    OnTutorGameScreenTapEvent.Raise();
    OnGameWrongMoveEvent.Raise();
    IGamePlayView* view = setup_.view;
    if (view) {
        view->PlaySound(PlaySoundTypes::WrongClick);
    }
    engine::Log::Info("{} 2", kTag);
    bool tutorial = IsTutorialLevel();
    engine::Log::Info("{} 3", kTag);
    // A level without a countdown has nothing to take time from (and no time-up offer).
    bool penalty = !tutorial && GlobalGameData::TimerEnabled() && GlobalGameData::Timer() > 0;
    if (view) {
        view->ShowMissMarkers(penalty, topPos, bottomPos);
    }
    engine::Log::Info("{} 4", kTag);
    if (view && GlobalGameData::VibroEnabled()) {
        view->Vibrate(GlobalGameData::cfg().VibroMistakeMS);
    }
    if (penalty) {
        engine::Log::Info("{} 5", kTag);
        int seconds = GlobalGameData::MissClickTimePenalty();
        // With 12 seconds left and a penalty of 5 the timer goes to 7.
        GlobalGameData::SetTimer(GlobalGameData::Timer() - seconds);
        if (view) {
            view->AnimatePenalty(seconds);
        }
        // The subtraction can pass zero: 3 seconds less 5 asks for -2, which a test for exactly 0
        // could miss.
        if (GlobalGameData::Timer() <= 0) {
            engine::Log::Info("{} 6", kTag);
            finishGame(FinishResults::FailTime);
        }
        engine::Log::Info("{} 7", kTag);
    }
    ++mMissClickCnt;
    deps_.achieves->TriggerAnyLevelsWithMistakes();
    // Without a running countdown (timer off, or a row with no time) wrong taps cost
    // nothing, so the lock is all that stops random tapping.
    if (!GlobalGameData::TimerEnabled() || GlobalGameData::Timer() == 0) {
        const auto& cfg = GlobalGameData::cfg();
        engine::DateTime now = GetRuntime().Clock().UtcNow();
        // The tap is counted first and the count falls back to 1 if the pause before it was too
        // long. With a limit of 1000 ms and 3 taps needed, a tap after 1.5 s counts 1, and two
        // more at 0.4 s steps make 3 and lock.
        ++mHackPoint;
        if (now.SecondsSince(mLastHackPointTime) * 1000.0 >
            cfg.LockOnMissClick_MaxIntervalMilliSecs) {
            mHackPoint = 1;
        }
        mLastHackPointTime = now;
        // A count of 0 or less switches the lock off rather than locking on every tap.
        int needed = cfg.LockOnMissClick_WrongClicksCount;
        if (needed > 0 && mHackPoint >= needed) {
            GlobalGameData::Pause = true;
            SetCanInput(false);
            deps_.screens->ShowMissClickLockScreen([self = Alive()] {
                // The pause flag is global, so it is cleared even when the controller is gone;
                // otherwise the next countdown would stand still. The gate belongs to the
                // controller and needs it alive.
                GlobalGameData::Pause = false;
                if (self) {
                    self->SetCanInput(true);
                }
            });
        }
    }
}

// Hints are refused while paused, after the last find and outside play, so neither a booster nor
// an ad is spent on them.
void HOGamePlayController::onHintClick() {
    if (GlobalGameData::Pause || mLastItemFound ||
        GlobalGameData::CurrentGameState != GameStates::InGame) {
        return;
    }
    StartTask(HintProcess());
}

// Pays for a hint, picks a target, brings it into view and marks it in both pictures. The button
// goes off first, so that one hint is paid for at a time.
engine::Task HOGamePlayController::HintProcess() {
    IGamePlayView* view = setup_.view;
    if (view) {
        view->SetHintButtonEnabled(false);
    }
    // A stored hint is used up first; only with none left must the player watch an ad. A refused
    // ad gives the button back and counts nothing.
    if (GlobalGameData::BoosterHintCount() > 0) {
        GlobalGameData::DecreaseBoosterHint();
    } else {
        engine::Completion<bool> reward;
        deps_.rewardAd->TryWatch(deps_.screens->HintButtonPreloader(), PlacementId::Hint,
                                 reward.Callback());
        co_await reward.Wait();
        if (!reward.Value()) {
            if (view) {
                view->SetHintButtonEnabled(true);
            }
            co_return;
        }
    }
    // Counted once paid for, even if no target is found below; from now on OfferCheck stays quiet
    // for this level.
    ++mHintUsed;
    deps_.achieves->TriggerUseNHintsTotal();
    HOGameSceneManager* manager = hogManager.Get();
    if (!manager) {
        co_return;
    }
    FoundItems target;
    if (!mTutorHintItemName.empty()) {
        target = manager->FindItemContainName(mTutorHintItemName);
    }
    // Taken when the tutorial names no item or the name matches none. Only this random choice
    // moves the camera.
    if (!target.BottomItem) {
        target = manager->FindRandomItem();
        if (target.BottomItem) {
            // The raw pointers in target cannot tell whether the item outlives the wait; this
            // reference can, and is tested afterwards.
            engine::Ref<HOGameHiddenItem> chosen(target.BottomItem);
            engine::Completion<> moved;
            manager->ZoomOutAndMoveCam(target.BottomItem->LocalPos(), 0.3f, moved.Callback());
            co_await moved.Wait();
            // The level may have ended while the view moved: its scene is gone or replaced.
            if (!chosen || chosen->IsDestroyed() || hogManager.Get() != manager || mLastItemFound) {
                co_return;
            }
        }
    }
    if (target.BottomItem) {
        mLastHintItem = engine::Ref<HOGameHiddenItem>(target.BottomItem);
        auto circles = manager->GetCirclePlacesByID(target.BottomItem->id);
        if (view) {
            // The two places go in the opposite order to the one ShowSuccessMarkers takes.
            view->ShowHintMarkers(circles[1], circles[0]);
        }
    } else if (view) {
        // Nothing was marked, so the button returns at once. After a shown hint it stays off until
        // onItemFinded enables it.
        view->SetHintButtonEnabled(true);
    }
}

// Common way back into play after a pause, a cancelled exit or bought time. It does not start a
// countdown: one held by the pause goes on by itself, and only the time-up path, where finishGame
// stopped it, needs StartCountdown too.
void HOGamePlayController::continueGame() {
    GlobalGameData::CurrentGameState = GameStates::InGame;
    SetCanInput(true);
    GlobalGameData::Pause = false;
}

// Opens the pause menu; clicked is false when the app lost focus, and then no pause event is sent.
// It does nothing when already paused, so no second menu opens over another screen.
void HOGamePlayController::onPauseClick(bool clicked) {
    if (GlobalGameData::Pause || mLastItemFound) {
        return;
    }
    if (clicked) {
        deps_.events->SendEvent__level_state(LevelStateTypes::pause);
    }
    SetCanInput(false);
    GlobalGameData::Pause = true;
    // Remembered because the timer option may change while the menu is open, and the two
    // directions are handled differently.
    bool timerWasEnabled = GlobalGameData::TimerEnabled();
    deps_.screens->ShowOptionsPause([this, self = Alive(), timerWasEnabled] {
        if (!self) {
            return;
        }
        deps_.events->SendEvent__level_state(LevelStateTypes::resume);
        bool timerEnabled = GlobalGameData::TimerEnabled();
        if (timerWasEnabled && !timerEnabled) {
            // Timer switched off: play goes on without a countdown. The 0 makes later checks treat
            // the level as having none.
            GlobalGameData::SetTimer(0);
            StopCountdown();
            deps_.screens->UpdateStageUI();
        } else if (!timerWasEnabled && timerEnabled) {
            // Timer switched on: the level cannot go on as it is, so it is closed down and
            // reported as a restart, without a finish event.
            deps_.tutorManager->EndTutor();
            StopCountdown();
            SetCanInput(false);
            GlobalGameData::CurrentGameState = GameStates::Other;
            StopAllTasks();
            deps_.hintOffer->OnLevelEnded();
            // The replayed level must not start paused (frozen timer, free hints).
            GlobalGameData::Pause = false;
            Report(FinishResults::RestartByPause);
            return;
        }
        // The pause flag stays set until continueGame, so no time is lost during the ad. The ad's
        // result does not matter; play resumes either way.
        if (deps_.ads->AdIsReady(PlacementId::pause_resume, false)) {
            deps_.ads->ShowAd(PlacementId::pause_resume, [this, self = Alive()](auto) {
                if (self) {
                    continueGame();
                }
            });
        } else {
            continueGame();
        }
    });
}

// Asks whether to leave the level. Play is paused while the question is up, and leaving goes
// through finishGame, which also sends the exit event.
void HOGamePlayController::onBackClick() {
    if (GlobalGameData::Pause) {
        return;
    }
    SetCanInput(false);
    GlobalGameData::Pause = true;
    deps_.screens->QuitGameScreenShow([this, self = Alive()](QuitBtnTypes button) {
        if (!self) {
            return;
        }
        GlobalGameData::Pause = false;
        if (button == QuitBtnTypes::ReturnBtn) {
            continueGame();
        } else {
            finishGame(FinishResults::Back);
        }
    });
}

// Closes input and the countdown, then takes the ending that fits. FailTime is not reported as
// such: it either returns to play with more time or becomes RestartByTime.
void HOGamePlayController::finishGame(FinishResults res) {
    deps_.tutorManager->EndTutor();
    StopCountdown();
    SetCanInput(false);
    GlobalGameData::CurrentGameState = GameStates::Other;
    switch (res) {
        case FinishResults::FailTime:
            // Keeps the game paused behind the offer until a button is pressed.
            GlobalGameData::Pause = true;
            deps_.screens->AddTimeScreenShow([this, self = Alive()](AddTimeBtnTypes button) {
                if (!self) {
                    return;
                }
                GlobalGameData::Pause = false;
                if (button == AddTimeBtnTypes::AdsBtn) {
                    // The reward ad outlives this controller's own tasks.
                    GetRuntime().StartBackground(
                        [](engine::Ref<HOGamePlayController> self) -> engine::Task {
                            // The controller is passed as a parameter so that its reference lives
                            // in the coroutine's frame. It is used freely before the wait, but may
                            // be gone after it.
                            engine::Completion<bool> reward;
                            self->deps_.rewardAd->TryWatch(
                                self->deps_.screens->AddTimeScreenPreloader(),
                                PlacementId::Add_Time, reward.Callback());
                            co_await reward.Wait();
                            if (!reward.Value() || !self) {
                                co_return;  // the offer stays up
                            }
                            ++self->mAdsTimeUpSaved;
                            // With the timer at 0 and a reward of 60 seconds, play goes on from
                            // 60. This comes before StartCountdown, which would end at once on a
                            // timer of 0.
                            GlobalGameData::SetTimer(GlobalGameData::Timer() +
                                                     GlobalGameData::RewardTimeStandartMode());
                            self->deps_.screens->AddTimeScreenHide([self] {
                                if (auto* controller = self.Get()) {
                                    // Runs once the offer is hidden. finishGame stopped the old
                                    // countdown, so resuming alone would leave the timer still.
                                    controller->continueGame();
                                    controller->StartCountdown();
                                }
                            });
                        }(Alive()));
                    return;
                }
                // The offer was declined, so the level is lost: the event is sent first, then the
                // review may be shown before the restart is reported.
                StopAllTasks();
                deps_.hintOffer->OnLevelEnded();
                SendFinishEvent("lose", "time_up");
                ReviewThenReport(quorvane::MissedReviewReason::TimeUp,
                                 FinishResults::RestartByTime);
            });
            break;
        case FinishResults::Success:
            deps_.hintOffer->OnLevelEnded();
            StartTask(WinSequence());
            break;
        case FinishResults::Back:
            deps_.hintOffer->OnLevelEnded();
            SendFinishEvent("level_exit", "level_exit");
            ReviewThenReport(quorvane::MissedReviewReason::Abandoned, FinishResults::Back);
            break;
        default:
            // Outcomes without an ending of their own are passed on as they are, with no finish
            // event.
            Report(res);
            break;
    }
}

// Plays the closing animations one after another, each wait ending when the step before calls
// back, and only then reports the win.
engine::Task HOGamePlayController::WinSequence() {
    engine::Completion<> panelDone;
    if (setup_.view) {
        setup_.view->ShowItemsFinishAnim(panelDone.Callback());
    } else {
        // Without a view nobody would complete the wait below, so it is completed here.
        panelDone.Callback()();
    }
    co_await panelDone.Wait();
    engine::Completion<> hidden;
    deps_.screens->HideStageUIAnim(hidden.Callback());
    co_await hidden.Wait();
    co_await engine::WaitSeconds(0.1f);
    // The event goes out before Report, whose callback may start another level and so reset the
    // counters the event reads.
    SendFinishEvent("win", "win");
    Report(FinishResults::Success);
}

// Shows the differences the player missed and reports the result when that screen closes. With no
// scene or nothing missed it reports immediately.
void HOGamePlayController::ReviewThenReport(quorvane::MissedReviewReason reason,
                                            FinishResults res) {
    auto* manager = hogManager.Get();
    quorvane::MissedReview review = manager
                                        ? quorvane::MissedReviewBuilder::FromScene(*manager, reason)
                                        : quorvane::MissedReview{};
    if (review.missed.empty()) {
        Report(res);
        return;
    }
    // The level is over: its buttons must not start a second ending under the review.
    if (setup_.view) {
        setup_.view->SetTopControlsInteractable(false);
    }
    deps_.screens->ShowMissedReview(review, [this, self = Alive(), res] {
        if (self) {
            Report(res);
        }
    });
}

void HOGamePlayController::Report(FinishResults res) {
    // Once per StartGame; a callback that starts the next level sets a new one.
    auto callback = std::move(mFinishCallback);
    // A moved-from std::function has no guaranteed content, so it is cleared explicitly. Doing
    // this after the call would wipe the callback a new StartGame had just stored.
    mFinishCallback = nullptr;
    if (callback) {
        callback(res);
    }
}

// Gathers the figures of the level for the finish event. It only reads, so it can also serve the
// event sent on losing focus while play may still go on.
LevelFinishValues HOGamePlayController::FinishValues(const std::string& result,
                                                     const std::string& reason) const {
    LevelFinishValues v;
    const auto& row = GlobalGameData::LevelDifficulty();
    v.level_number = GlobalGameData::Level();
    v.level_loop = GlobalGameData::CurrentLevelLoop();
    v.result = result;
    v.reason = reason;
    v.time = mSecsInGame;
    int taps = mMissClickCnt + mSuccessClickCnt;
    // One miss and three finds give 1 / 4 = 25 percent; without any tap the rate is 0, which
    // avoids dividing by zero.
    v.miss_click_rate =
        taps == 0
            ? 0
            : RoundPercent(static_cast<float>(mMissClickCnt) / static_cast<float>(taps) * 100.f);
    // Two found of five give 40; a level that never got its items gives 0.
    v.progress = mItemsCntOnStart == 0 ? 0
                                       : RoundPercent(static_cast<float>(mFoundItemsCnt) /
                                                      static_cast<float>(mItemsCntOnStart) * 100.f);
    v.hints_find = mHintUsed;
    v.level_name = row ? row->GetSceneName() : std::string();
    v.level_diff = row ? row->GetDiff() : 0;
    v.played_levels_count = GlobalGameData::PlayedLevelsCount();
    v.continue_cnt = mAdsTimeUpSaved;
    v.video_ads_level_save = mAdsTimeUpSaved > 0 ? 1 : 0;
    if (auto* manager = hogManager.Get()) {
        if (mMissClickCnt > 0) {
            for (const auto& e : manager->TopWrongItemsList()) {
                v.top_wrong_images.push_back({.name = e.Name, .count = e.WrongCounter});
            }
        }
        // Must match the text finishGame passes for a declined time offer; other results leave the
        // list empty.
        if (result == "lose") {
            v.not_found_items = manager->ActiveItemsNames();
        }
    }
    v.hintoffer_show_count = mHintOfferShowCnt;
    v.timeoffer_show_count = mTimeOfferShowCnt;
    v.removetimeroffer_show_count = mRemoveTimeOfferShowCnt;
    return v;
}

// The daily challenge's version of the finish figures. It takes the miss rate from FinishValues,
// but its progress describes the month's completed days, not the items of the stage.
DailyChallengeLevelFinishValues HOGamePlayController::StageFinishValues(
    const std::string& result, const std::string& reason) const {
    const LevelFinishValues level = FinishValues(result, reason);
    // C++ requires designated initialisers in the order the struct declares its fields, so a new
    // one cannot go just anywhere.
    DailyChallengeLevelFinishValues v{.level_name = mDC_scene_name,
                                      .time = mSecsInGame,
                                      .hints_find = mHintUsed,
                                      .result = result,
                                      .date = mDC_day,
                                      .month = mDC_month,
                                      .year = mDC_year,
                                      .stage_number = mDC_stage_number,
                                      .reason = reason,
                                      .miss_click_rate = level.miss_click_rate,
                                      .continue_cnt = mAdsTimeUpSaved,
                                      .hintoffer_show_count = mHintOfferShowCnt};
    int completed = 0, all = 0;
    if (completedDaysInMonth) {
        completedDaysInMonth(mDC_year, mDC_month, completed, all);
    }
    // 7 completed days of 31 give 22.6, reported as 23. Without the callback both counts stay 0
    // and so does the progress.
    v.progress =
        all > 0 ? RoundPercent(static_cast<float>(completed) / static_cast<float>(all) * 100.f) : 0;
    // Uses the clock from the data context when there is one and the system clock otherwise;
    // "today" is the local date.
    const engine::IClock* clock = DataContext::Current().clock;
    const engine::CivilTime today =
        (clock ? clock->LocalNow() : engine::SystemClock().LocalNow()).Civil();
    v.today_level = today.year == mDC_year && today.month == mDC_month && today.day == mDC_day;
    return v;
}

void HOGamePlayController::SendFinishEvent(const std::string& result,
                                           const std::string& reason) const {
    if (mIsEndless) {
        return;  // not a level of the table: its events would report the table's level
    }
    if (mIsDC) {
        deps_.events->SendEvent__daily_challenges_level_finish(StageFinishValues(result, reason));
        return;
    }
    deps_.events->SendEvent__level_finish(FinishValues(result, reason));
}

// Sends the finish figures through the late variant of the events, for an app that may not come
// back. It is silent without a level row or a scene, after the last find and in endless mode.
void HOGamePlayController::SendFinishEventLate(const std::string& result,
                                               const std::string& reason) const {
    if (!GlobalGameData::LevelDifficulty() || !hogManager || mLastItemFound || mIsEndless) {
        return;
    }
    if (mIsDC) {
        deps_.events->SendEventLate__daily_challenges_level_finish(
            StageFinishValues(result, reason));
        return;
    }
    deps_.events->SendEventLate__level_finish(FinishValues(result, reason));
}

// Reports the app as active or idle. On losing focus during a level it also sends the late finish
// event and, in play, saves and pauses.
void HOGamePlayController::OnApplicationFocus(bool focused) {
    if (!deps_.events) {
        return;  // not wired yet
    }
    deps_.events->SendEvent__activity(focused ? ActivityTypes::active : ActivityTypes::idle);
    if (focused || deps_.screens->IsStartScreenShowing()) {
        return;
    }
    SendFinishEventLate("game_closed", "game_closed");
    if (GlobalGameData::CurrentGameState == GameStates::InGame) {
        GlobalGameData::SaveData();
        // No pause menu is opened while an ad is showing.
        if (!deps_.ads->NowShow()) {
            onPauseClick(false);
        }
    }
}

// Limits play to one named item. The controller's copy filters finds and mutes wrong taps; the
// scene manager gets its own, so with no scene yet only the first is set.
void HOGamePlayController::TutorLockAllExceptItem(const std::string& itemname) {
    mTutorLockItem = itemname;
    if (auto* manager = hogManager.Get()) {
        manager->mExceptItemName = itemname;
    }
}

// Clears both copies of the name; leaving one behind would keep part of the lock in force.
void HOGamePlayController::TutorUnlockAll() {
    mTutorLockItem.clear();
    if (auto* manager = hogManager.Get()) {
        manager->mExceptItemName.clear();
    }
}

HOGameHiddenItem* HOGamePlayController::GetItemFromTop(const std::string& itemname) const {
    auto* manager = hogManager.Get();
    return manager ? manager->GetTopItemByName(itemname) : nullptr;
}

HOGameHiddenItem* HOGamePlayController::GetItemFromBottom(const std::string& itemname) const {
    auto* manager = hogManager.Get();
    return manager ? manager->GetBottomItemByName(itemname) : nullptr;
}

// Gives the node of the top picture's background, or null when there is no scene or no background.
engine::Node* HOGamePlayController::GetTopViewTransform() const {
    auto* manager = hogManager.Get();
    auto* back = manager ? manager->TopBackTr() : nullptr;
    return back ? &back->GetNode() : nullptr;
}

engine::Node* HOGamePlayController::GetBottomViewTransform() const {
    auto* manager = hogManager.Get();
    auto* back = manager ? manager->BottomBackTr() : nullptr;
    return back ? &back->GetNode() : nullptr;
}

// Returns a default vector when no scene is set up.
engine::Vec2 HOGamePlayController::GetSceneSize() const {
    auto* manager = hogManager.Get();
    return manager ? manager->SceneResolution() : engine::Vec2{};
}

// Makes each later pan or zoom snap to the item. The centre is used because an item's own position
// is its lower-left corner.
void HOGamePlayController::TutorialSetHardZoomPosOnItem(const HOGameHiddenItem& item) {
    if (setup_.zoomController) {
        engine::Vec3 at = item.CenteredLocalPos();
        setup_.zoomController->SetZoomPos({at.x, at.y, 0.f});
    }
}

void HOGamePlayController::TutorialResetHardZoomPos() {
    if (setup_.zoomController) {
        setup_.zoomController->ResetZoomPos();
    }
}

// Without a scene the callback runs at once, so a tutorial step waiting for it still goes on.
void HOGamePlayController::TutorialZoomOut(std::function<void()> complete) {
    if (auto* manager = hogManager.Get()) {
        manager->ZoomOutCam(std::move(complete));
    } else if (complete) {
        complete();
    }
}

IZoomInfo* HOGamePlayController::GetZoomInfoController() const {
    return setup_.zoomController ? setup_.zoomController->GetZoomInfo() : nullptr;
}

void HOGamePlayController::TutorialLockZoom(bool locked) {
    if (auto* manager = hogManager.Get()) {
        manager->LockZoom(locked);
    }
}

// Both entries are null without a scene, so callers may index the pair but must test what they
// get.
std::array<HOGameHiddenItem*, 2> HOGamePlayController::TutorialCirclePlaces(
    const HOGameHiddenItem& item) const {
    auto* manager = hogManager.Get();
    return manager ? manager->GetCirclePlacesByID(item.id)
                   : std::array<HOGameHiddenItem*, 2>{nullptr, nullptr};
}

// Also true between the last find and the report, while the closing animations still run.
bool HOGamePlayController::TutorialLevelEnded() const {
    return mLastItemFound || GlobalGameData::CurrentGameState != GameStates::InGame;
}

// Start the next Init only after the callback: StopAllTasks there would end this task and leave
// the callback uncalled.
void HOGamePlayController::UnloadUnUsed(std::function<void()> completeCallback) {
    StartTask(UnloadProcess(std::move(completeCallback)));
}

// Destroys the current scene, then releases unused assets a frame later, once the scene is out of
// the way. Without a scene it releases them straight away and waits for no frame.
engine::Task HOGamePlayController::UnloadProcess(std::function<void()> completeCallback) {
    if (auto* manager = hogManager.Get()) {
        manager->GetNode().Destroy();
        hogManager.Reset();
        co_await engine::NextFrame();
        if (unloadUnusedAssets) {
            unloadUnusedAssets();
        }
        co_await engine::NextFrame();
    } else if (unloadUnusedAssets) {
        unloadUnusedAssets();
    }
    if (completeCallback) {
        completeCallback();
    }
}

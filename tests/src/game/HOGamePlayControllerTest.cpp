/*
 * Drives the level controller through whole levels, with taps, frames and a stepped clock on one
 * side and recording fakes on the other. Each fixture test writes its config and level row, boots
 * a runtime with the controller in it, then plays by tapping scene coordinates and advancing time.
 * What the controller does is read back from the finish callbacks gathered in one list, from the
 * events and screens the fakes recorded, and from the global game state. Configuration has to be
 * written before booting, and nothing moves between steps unless a test runs frames.
 */
#include "src/game/HOGamePlayController.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

#include "DataFixture.h"
#include "SceneFixture.h"
#include "src/data/AccessibilitySettings.h"
#include "src/standins/GamePlayViewStandIn.h"
#include "tests/support/LogCapture.h"
#include "tests/support/PlayFakes.h"

namespace {

using quorvane::ads::PlacementId;

// Hands out one preset scene and calls back before returning, so loading adds no delay of its own
// to a test. The scene pointer goes to the callback as it is, so a test can set it to null to play
// out a failed load.
class FixedSceneLoader final : public quorvane::IDLCLoader {
public:
    void DropCachedScene(int) override {}
    std::shared_ptr<const SceneTemplate> scene;
    void CheckNeedLoadSceneLogic(int, std::function<void()> complete) override { complete(); }
    void LoadScene(const LevelDiff&,
                   std::function<void(std::shared_ptr<const SceneTemplate>)> complete) override {
        complete(scene);
    }
};

// Owns the runtime and everything the controller is wired to. The members are public, which lets
// the free helper ReviewThenEnd work on a test from outside the class.
class PlayTest : public DataFixture {
public:
    std::unique_ptr<engine::Runtime> rt;
    engine::Screen screen;
    FakeZoom zoom;
    GamePlayViewStandIn view;
    FixedSceneLoader loader;
    test_support::PlayFakes fakes;
    engine::WorldPointerDispatcher dispatcher;
    // Owned by its node in the runtime, so it dangles once rt is reset and is valid again only
    // after the next Boot.
    HOGamePlayController* play = nullptr;
    // Every finish callback appends here. Comparing the whole list with one expected entry
    // therefore also catches a level that ends twice.
    std::vector<FinishResults> results;
    int nextPointer = 1;
    std::string sceneJson;  // empty: three differences

    // Call it before Boot, which loads what is written here. The callers' rowExtra text starts
    // with a comma because it continues a JSON row that already has fields.
    void Configure(const std::string& config, const std::string& rowExtra = "") {
        WriteConfig(config);
        WriteTable(1, 50, 1, 3, rowExtra);
    }
    // Brings a level up to the point where it accepts taps: runtime, cameras and scene first, then
    // the controller with its dependencies, then Init, and StartGame once Init has reported
    // success. Tests that need another level in the same runtime repeat only the Init and
    // StartGame steps.
    void Boot() {
        rt = std::make_unique<engine::Runtime>(engine::RuntimeDef{.clock = &clock});
        screen.SetWindowSize(1080, 1920);
        auto* bottom =
            &rt->CreateNode("bottomRig").AddChild("cam").AddBehaviour<engine::Camera>(screen);
        auto* top = &rt->CreateNode("topRig").AddChild("cam").AddBehaviour<engine::Camera>(screen);
        // The text is parsed on every Boot, so a change to sceneJson takes effect at the next one.
        loader.scene =
            SceneTemplate::FromJson(sceneJson.empty() ? MakeSceneJson(3) : sceneJson).value();
        play = &rt->CreateNode("play").AddBehaviour<HOGamePlayController>();
        play->Configure({.hogCameraBottom = bottom,
                         .hogCameraTop = top,
                         .zoomController = &zoom,
                         .view = &view,
                         .screen = &screen});
        fakes.AddTo(rt->CreateNode("collaborators"));
        play->SetupDI(fakes.Deps(&loader));
        InitGame();
        bool ready = false;
        play->Init(false, [&](engine::Result<void> r) { ready = r.has_value(); });
        // Gives Init frames in which to finish. The callback writes to a local variable, and the
        // assertion below makes sure it ran before play starts.
        Frames(2);
        ASSERT_TRUE(ready);
        play->StartGame([this](FinishResults r) { results.push_back(r); });
    }
    void TearDown() override {
        // The runtime goes first, while the clock and the other things its nodes point to still
        // exist. Left to the destructor it would go last, since rt is declared before the view,
        // loader and fakes and members are destroyed in reverse order.
        rt.reset();
        DataFixture::TearDown();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            // The clock moves by the same sixtieth of a second as the step and before it, so code
            // reading the clock and code adding up frame times agree within a frame.
            clock.Advance(1.0 / 60.0);
            rt->Step(1.f / 60.f);
        }
    }
    // Rounds to the nearest whole frame: 0.2 s is 12 frames and 1.05 s is 63, three more than a
    // full second. Tests use such small extras to land clearly past a second's edge.
    void Seconds(double s) { Frames(static_cast<int>(s * 60.0 + 0.5)); }
    // A press and release at the same point with no frame in between. Each tap takes a new pointer
    // id, so no two taps can be taken for one continuing touch.
    void Tap(engine::Vec2 p) {
        int id = nextPointer++;
        dispatcher.Dispatch(*rt, {id, engine::PointerPhase::Down, {p}, false});
        dispatcher.Dispatch(*rt, {id, engine::PointerPhase::Up, {p}, false});
    }
    // The three positions belong to the default scene: 40 is the first difference, 140 is item_1
    // and 240 the last one.
    void FindAll() {
        for (float x : {40.f, 140.f, 240.f}) {
            Tap(BottomView(x, 120));
        }
    }
    // A point away from the three positions used by FindAll, so it counts as a wrong tap.
    void Miss() { Tap(BottomView(500, 400)); }
};

TEST_F(PlayTest, FindingEveryDifferenceWinsOnceAfterTheWinSequence) {
    Configure(R"({"MaxLoopLevel":3,"Timer":60})");
    Boot();
    EXPECT_EQ(GlobalGameData::CurrentGameState, GlobalGameData::GameStates::InGame);
    EXPECT_EQ(GlobalGameData::PlayedLevelsCount(), 1);
    Miss();
    FindAll();
    EXPECT_TRUE(play->LastItemFound());
    EXPECT_FALSE(play->CanInput());
    EXPECT_TRUE(results.empty());  // the win sequence still waits its 0.1 s
    Seconds(0.2);
    EXPECT_EQ(results, (std::vector<FinishResults>{FinishResults::Success}));
    auto values = play->FinishValues("win", "win");
    // One wrong tap out of four in all, the other three being finds: 1 / 4 is 25 percent.
    EXPECT_EQ(values.miss_click_rate, 25);
    EXPECT_EQ(values.progress, 100);
    EXPECT_EQ(values.top_wrong_images.size(), 3u);
    // Runs well past the win sequence to show that the callback does not come a second time.
    Seconds(2.0);
    EXPECT_EQ(results.size(), 1u);
}

TEST_F(PlayTest, TheCountdownRunsOutIntoTheTimeUpOfferAndARestart) {
    Configure(R"({"MaxLoopLevel":3,"Timer":100})", R"(,"time":3)");
    Boot();
    // The row's own time of 3 wins over the config's 100.
    EXPECT_EQ(GlobalGameData::Timer(), 3);
    GlobalGameData::Pause = true;
    Seconds(2.0);
    EXPECT_EQ(GlobalGameData::Timer(), 3);  // paused: no time passes
    GlobalGameData::Pause = false;
    Frames(1);  // the second that ended during the pause counts now
    EXPECT_EQ(GlobalGameData::Timer(), 2);
    Seconds(1.05);
    EXPECT_EQ(GlobalGameData::Timer(), 1);
    // Takes the last second, from 1 to 0. The level is not over yet, because the player may still
    // ask for more time.
    Seconds(1.0);
    EXPECT_TRUE(results.empty());  // the time-up offer is up
    ASSERT_TRUE(fakes.screens->PressAddTime(quorvane::AddTimeBtnTypes::RestartBtn));
    EXPECT_EQ(results, (std::vector<FinishResults>{FinishResults::RestartByTime}));
    // The two paused seconds are not counted, so the time played equals the three seconds of the
    // countdown.
    EXPECT_EQ(play->SecsInGame(), 3);
    ASSERT_EQ(fakes.events->finishes.size(), 1u);
    const auto& finish = fakes.events->finishes.back();
    EXPECT_EQ(finish.result, "lose");
    EXPECT_EQ(finish.reason, "time_up");
    EXPECT_EQ(finish.time, 3);
    EXPECT_EQ(finish.progress, 0);
}

// Two rewards arriving for one time-up (a double tap answered twice) add their time but
// leave one countdown running: the time goes down one second per second.
TEST_F(PlayTest, TimeUpRewardsAddTheirTimeAndRestartOneCountdown) {
    Configure(R"({"MaxLoopLevel":3,"Timer":100})", R"(,"time":2)");
    Boot();
    GlobalGameData::SetRewardTimeStandartMode(20);
    Seconds(2.05);
    ASSERT_TRUE(fakes.screens->addTimeShowing);
    // Requests stay pending until Answer is called, which lets the second press go in before the
    // first reward arrives.
    fakes.reward->holdRequests = true;
    fakes.reward->answers = {true, true};
    ASSERT_TRUE(fakes.screens->PressAddTime(quorvane::AddTimeBtnTypes::AdsBtn));
    ASSERT_TRUE(fakes.screens->PressAddTime(quorvane::AddTimeBtnTypes::AdsBtn));
    fakes.reward->Answer();
    // A frame between the answers makes the two rewards arrive at different times, so the first
    // has already had a chance to restart the countdown when the second comes.
    Frames(1);
    fakes.reward->Answer();
    Frames(2);
    EXPECT_EQ(GlobalGameData::Timer(), 40);
    EXPECT_FALSE(GlobalGameData::Pause);
    Seconds(3.0);
    // Three seconds off 40 leaves 37. Two countdowns running side by side would have left 34.
    EXPECT_EQ(GlobalGameData::Timer(), 37);
    EXPECT_TRUE(results.empty());
}

TEST_F(PlayTest, AWrongTapCostsThePenaltyAndCanEndTheTime) {
    Configure(R"({"MaxLoopLevel":3,"Timer":60,"ParamsOnStart":{"missClickPenalty":5}})",
              R"(,"time":9)");
    Boot();
    Miss();
    // 9 seconds less the penalty of 5. The next miss would give -1, but the timer stops at 0.
    EXPECT_EQ(GlobalGameData::Timer(), 4);
    Miss();  // 4 left, 5 taken: time is up
    EXPECT_EQ(GlobalGameData::Timer(), 0);
    // Closing the offer ends the level the same way as its restart button does.
    EXPECT_TRUE(fakes.screens->PressAddTime(quorvane::AddTimeBtnTypes::CloseBtn));
    EXPECT_EQ(results, (std::vector<FinishResults>{FinishResults::RestartByTime}));
}

TEST_F(PlayTest, TutorialLevelsShowMissesWithoutPenalty) {
    Configure(R"({"MaxLoopLevel":3,"Timer":60,"ParamsOnStart":{"missClickPenalty":5}})",
              R"(,"time":30,"tutorItem0":"item_1")");
    Boot();
    test_support::LogCapture log;
    Miss();
    // With the penalty of 5 taken this would read 25. The miss is still counted and still gets its
    // marker.
    EXPECT_EQ(GlobalGameData::Timer(), 30);
    EXPECT_TRUE(log.Contains("[stand-in] play view miss marker"));
    EXPECT_FALSE(log.Contains("with penalty"));
    EXPECT_EQ(play->MissClickCount(), 1);
}

TEST_F(PlayTest, QuickWrongTapsWithTheTimerOffLockInput) {
    Configure(R"({"MaxLoopLevel":3,"Timer":60,"TimerToggleActive":1,
        "LockOnMissClick_WrongClicksCount":3,"LockOnMissClick_MaxIntervalMilliSecs":1000})");
    GlobalGameData::SetTimerEnabled(false);
    Boot();
    EXPECT_EQ(GlobalGameData::Timer(), 0);  // the timer switch is off: no countdown
    struct Case {
        double gap;
        std::size_t locks;
    };
    // The limit is three misses no more than 1000 ms apart. Gaps of 1.5 s never build a run, while
    // gaps of 0.5 s complete one on the third tap and lock once.
    for (Case c : {Case{1.5, 0}, Case{0.5, 1}}) {
        Seconds(2.0);  // a fresh run of taps
        // The fake's counter runs on through both cases, so each case compares against its own
        // starting value.
        int before = fakes.screens->lockShows;
        for (int i = 0; i < 3; ++i) {
            Seconds(c.gap);
            Miss();
        }
        EXPECT_EQ(static_cast<std::size_t>(fakes.screens->lockShows - before), c.locks) << c.gap;
    }
    EXPECT_TRUE(results.empty());
}

TEST_F(PlayTest, AHintSpendsABoosterAndPointsAtAnUnfoundDifference) {
    Configure(R"({"MaxLoopLevel":3,"Timer":60,"ParamsOnStart":{"hintCount":1}})");
    Boot();
    FindAll();  // warm-up level is not needed: check the hint on a fresh one
    // Lets the win sequence finish and deliver its result, so that clearing the list below leaves
    // nothing of the first level to arrive later.
    Seconds(0.3);
    results.clear();
    bool ready = false;
    // Init runs from the unload's completion callback, so the new level is set up only after the
    // old one is gone.
    play->UnloadUnUsed(
        [&] { play->Init(false, [&](engine::Result<void> r) { ready = r.has_value(); }); });
    Frames(5);
    ASSERT_TRUE(ready);
    play->StartGame([this](FinishResults r) { results.push_back(r); });
    Tap(BottomView(40, 120));
    test_support::LogCapture log;
    play->onHintClick();
    EXPECT_EQ(GlobalGameData::BoosterHintCount(), 0);
    EXPECT_EQ(play->HintUsed(), 1);
    EXPECT_TRUE(log.Contains("[stand-in] play view hint at item_"));
    // The found one (its circle is item_0's) is never shown.
    EXPECT_FALSE(log.Contains("hint at item_0"));
    // No booster left and the ad gives no reward: nothing is spent or counted.
    play->onHintClick();
    EXPECT_EQ(play->HintUsed(), 1);
    EXPECT_EQ(fakes.reward->asked, (std::vector<PlacementId>{PlacementId::Hint}));
}

TEST_F(PlayTest, LosingFocusDuringPlaySavesThePausedLevel) {
    Configure(R"({"MaxLoopLevel":3,"Timer":60})");
    Boot();
    // Takes two whole seconds off the countdown; the remaining tenth does not count yet.
    Seconds(2.1);
    rt->PostFocus(false);
    Frames(1);
    EXPECT_EQ(store->GetInt("qourvane_tessary_game_state"), 0);  // saved as in game
    EXPECT_EQ(store->GetInt("quorvane_tessary_timer"), 59);      // the row gives 61 s
    EXPECT_FALSE(GlobalGameData::Pause);  // the options stand-in closes at once
}

TEST_F(PlayTest, AChallengeStageReportsItsOwnFinishAndItsDeferredOne) {
    Configure(R"({"MaxLoopLevel":3,"Timer":60})");
    Boot();
    clock.SetLocalOffset(3600);
    // Supplies the month's completed and total days, from which the stage's finish event gets its
    // progress.
    play->completedDaysInMonth = [](int year, int month, int& completed, int& all) {
        EXPECT_EQ(year, 2026);
        EXPECT_EQ(month, 12);
        completed = 5;
        all = 31;
    };
    bool ready = false;
    // The stage is today's in local time (the fixture's clock stands at midnight UTC).
    play->InitForGameDC(loader.scene, 2026, 12, 23, "DC_Park", 2, 3, [&] { ready = true; });
    Frames(2);
    ASSERT_TRUE(ready);
    // The same list now receives the stage's result. Boot's regular level was started but never
    // finished, so a single Success at the end must come from the stage.
    play->StartGame([this](FinishResults r) { results.push_back(r); });
    Miss();
    rt->PostFocus(false);
    Frames(1);
    // Losing focus records a finish for later, in case the game never comes back. It goes to the
    // stage list and not to the one for regular levels.
    ASSERT_EQ(fakes.events->lateStageFinishes.size(), 1u);
    EXPECT_TRUE(fakes.events->lateFinishes.empty());
    EXPECT_EQ(fakes.events->lateStageFinishes[0].result, "game_closed");
    rt->PostFocus(true);
    Frames(1);
    FindAll();
    Seconds(2.0);
    EXPECT_EQ(results, (std::vector<FinishResults>{FinishResults::Success}));
    ASSERT_EQ(fakes.events->stageFinishes.size(), 1u);
    EXPECT_TRUE(fakes.events->finishes.empty());
    const auto& f = fakes.events->stageFinishes[0];
    EXPECT_EQ(f.level_name, "DC_Park");
    EXPECT_EQ(f.result, "win");
    EXPECT_EQ(f.reason, "win");
    EXPECT_EQ(f.date, 23);
    EXPECT_EQ(f.month, 12);
    EXPECT_EQ(f.year, 2026);
    EXPECT_EQ(f.stage_number, 2);
    // 5 / 31 is about 16.13 percent, which rounds to 16.
    EXPECT_EQ(f.progress, 16);  // 5 of 31 days
    EXPECT_EQ(f.miss_click_rate, 25);
    EXPECT_TRUE(f.today_level);
}

TEST_F(PlayTest, AMissingSceneIsReportedInsteadOfStartingEmpty) {
    Configure(R"({"MaxLoopLevel":3,"Timer":60})");
    Boot();
    FindAll();
    Seconds(0.3);
    loader.scene = nullptr;
    // The optional tells a callback that never ran from one that ran with an error.
    std::optional<engine::Result<void>> outcome;
    play->UnloadUnUsed([&] { play->Init(false, [&](engine::Result<void> r) { outcome = r; }); });
    Seconds(0.5);
    ASSERT_TRUE(outcome.has_value());
    ASSERT_FALSE(outcome->has_value());
    EXPECT_NE(outcome->error().message.find("no scene for \"scene_1\""), std::string::npos);
    // The earlier level is gone too, so a failed load leaves no old scene behind to play on.
    EXPECT_EQ(play->HogManager(), nullptr);
}

// The tutorial drives play through its interface: while one difference is the lesson's,
// only that one can be found and wrong taps cost nothing; the lesson starts with a regular
// level and ends with it.
TEST_F(PlayTest, TheTutorialLocksPlayToTheLessonsDifference) {
    Configure(R"({"MaxLoopLevel":3,"Timer":60})");
    Boot();
    EXPECT_EQ(fakes.tutorial->starts, 1);
    quorvane::ILevelController_Tutorial& tutor = *play;
    int finds = 0, taps = 0;
    tutor.AddOnTutorSomeItemFindedEvent(this, [&] { ++finds; });
    tutor.AddOnTutorGameScreenTapEvent(this, [&] { ++taps; });
    ASSERT_NE(tutor.GetItemFromTop("item_1"), nullptr);
    EXPECT_EQ(tutor.GetSceneSize().x, 540.f);

    tutor.TutorLockAllExceptItem("item_1");
    Tap(BottomView(40, 120));  // another difference
    Miss();
    EXPECT_EQ(play->FoundItemsCount(), 0);
    EXPECT_EQ(play->MissClickCount(), 0);
    // Neither the tap on another difference nor the miss reached the tutorial's tap event; both
    // were dropped before being counted.
    EXPECT_EQ(taps, 0);
    Tap(BottomView(140, 120));
    EXPECT_EQ(finds, 1);
    EXPECT_EQ(taps, 1);

    tutor.TutorUnlockAll();
    // The difference refused during the lesson can be found now, so the lock left no mark on it.
    // This find also brings the subscriber's count to 2.
    Tap(BottomView(40, 120));
    EXPECT_EQ(play->FoundItemsCount(), 2);
    tutor.RemoveOnTutorSomeItemFindedEvent(this);
    Tap(BottomView(240, 120));
    EXPECT_EQ(finds, 2);  // no longer subscribed
    Seconds(0.3);
    EXPECT_EQ(results, (std::vector<FinishResults>{FinishResults::Success}));
    EXPECT_EQ(fakes.tutorial->ends, 1);
}

// 12.5 and 13.5 are exact in a float, so both are true ties and go to the even neighbour, one down
// and one up. Other values go to the nearest whole number.
TEST(PlayController, PercentagesRoundHalfToEven) {
    EXPECT_EQ(HOGamePlayController::RoundPercent(12.5f), 12);
    EXPECT_EQ(HOGamePlayController::RoundPercent(13.5f), 14);
    EXPECT_EQ(HOGamePlayController::RoundPercent(33.333f), 33);
}

// Switching the timer on in the pause options restarts the level; the replay must run
// unpaused: its countdown moves, a hint spends a booster and the pause button works.
TEST_F(PlayTest, ARestartFromThePauseOptionsLeavesTheReplayUnpaused) {
    Configure(R"({"MaxLoopLevel":3,"Timer":60,"TimerToggleActive":1,
        "ParamsOnStart":{"hintCount":2}})");
    GlobalGameData::SetTimerEnabled(false);
    Boot();
    // Runs while the pause options are up and stands for the player flipping the timer switch
    // there. It is cleared afterwards so that the later pause only opens and closes.
    fakes.screens->whilePaused = [] { GlobalGameData::SetTimerEnabled(true); };
    play->onPauseClick(true);
    ASSERT_EQ(results, (std::vector<FinishResults>{FinishResults::RestartByPause}));
    EXPECT_FALSE(GlobalGameData::Pause);
    fakes.screens->whilePaused = nullptr;

    bool ready = false;
    play->Init(false, [&](engine::Result<void> r) { ready = r.has_value(); });
    Frames(2);
    ASSERT_TRUE(ready);
    play->StartGame([this](FinishResults r) { results.push_back(r); });
    // Read after StartGame, so the comparison depends only on the countdown moving and not on the
    // level's starting time.
    const int timer = GlobalGameData::Timer();
    Seconds(2.0);
    EXPECT_LT(GlobalGameData::Timer(), timer);
    const int hints = GlobalGameData::BoosterHintCount();
    play->onHintClick();
    EXPECT_EQ(GlobalGameData::BoosterHintCount(), hints - 1);
    const int shows = fakes.screens->pauseShows;
    play->onPauseClick(true);
    EXPECT_EQ(fakes.screens->pauseShows, shows + 1);
}

// Returns the names in the review's own order, and checks on the way that each entry has its item
// and circle in both views. It uses EXPECT because the ASSERT macros can only be used in functions
// returning void.
std::vector<std::string> MissedNames(const quorvane::MissedReview& review) {
    std::vector<std::string> names;
    for (const auto& d : review.missed) {
        EXPECT_TRUE(d.topItem && d.bottomItem && d.topCircle && d.bottomCircle) << d.name;
        names.push_back(d.name);
    }
    return names;
}

// A level lost to time or left shows what was missed on the way, then ends exactly as it
// would have without the review: same finish event, same result, once.
void ReviewThenEnd(PlayTest& t, const std::function<void()>& end,
                   quorvane::MissedReviewReason reason, FinishResults result,
                   const std::string& finishResult) {
    // Keeps the review open until GoOnFromReview, so the state before and after it can be checked
    // separately.
    t.fakes.screens->holdReview = true;
    t.Tap(BottomView(140, 120));  // item_1 found
    // The caller's way of losing the level, run with item_1 already found; the review must then
    // list the other two.
    end();
    ASSERT_EQ(t.fakes.screens->reviews.size(), 1u);
    const auto& review = t.fakes.screens->reviews.front();
    EXPECT_EQ(review.reason, reason);
    EXPECT_EQ(MissedNames(review), (std::vector<std::string>{"red_cup", "item_2"}));
    EXPECT_TRUE(t.results.empty()) << "the review is up";
    // The finish event goes out before the review closes, while the result waits for it. Closing
    // the review must not send the event again.
    ASSERT_EQ(t.fakes.events->finishes.size(), 1u);
    EXPECT_EQ(t.fakes.events->finishes.back().result, finishResult);
    EXPECT_TRUE(t.fakes.screens->GoOnFromReview());
    EXPECT_EQ(t.results, (std::vector<FinishResults>{result}));
    // The review can be left only once; a second attempt finds nothing open and adds no result.
    EXPECT_FALSE(t.fakes.screens->GoOnFromReview());
    t.Seconds(1.0);
    EXPECT_EQ(t.results.size(), 1u);
    EXPECT_EQ(t.fakes.events->finishes.size(), 1u);
}

TEST_F(PlayTest, TimeUpDeclinedReviewsTheMissedDifferencesThenRestarts) {
    Configure(R"({"MaxLoopLevel":3,"Timer":100})", R"(,"time":3)");
    Boot();
    ReviewThenEnd(
        *this,
        [this] {
            // Runs the three-second countdown out, with three frames to spare, so that the time-up
            // offer is there to be declined.
            Seconds(3.05);
            ASSERT_TRUE(fakes.screens->PressAddTime(quorvane::AddTimeBtnTypes::RestartBtn));
        },
        quorvane::MissedReviewReason::TimeUp, FinishResults::RestartByTime, "lose");
}

TEST_F(PlayTest, LeavingALevelReviewsTheMissedDifferencesThenGoesBack) {
    Configure(R"({"MaxLoopLevel":3,"Timer":100})");
    Boot();
    ReviewThenEnd(
        *this,
        [this] {
            // Sets the answer to the quit question in advance, because the back click asks for it.
            fakes.screens->quitAnswer = quorvane::QuitBtnTypes::QuitBtn;
            play->onBackClick();
        },
        quorvane::MissedReviewReason::Abandoned, FinishResults::Back, "level_exit");
}

TEST_F(PlayTest, AWonLevelShowsNoReview) {
    Configure(R"({"MaxLoopLevel":3,"Timer":60})");
    Boot();
    Miss();
    FindAll();
    Seconds(1.0);
    EXPECT_EQ(results, (std::vector<FinishResults>{FinishResults::Success}));
    EXPECT_TRUE(fakes.screens->reviews.empty());
}

// Differences flagged as invisible to some colour-blind players are left out when the player
// asks for that, the level keeping its count from the others; with too few others the
// flagged ones fill in, in scene order.
TEST_F(PlayTest, AvoidingColourOnlyDifferencesKeepsTheCountFromTheOthers) {
    struct Case {
        bool avoid;
        std::vector<int> flagged;
        std::vector<std::string> inPlay;
    };
    // Three differences are wanted out of five. With 1 and 2 flagged, the others are exactly
    // enough: red_cup, item_3 and item_4. With 0 to 3 flagged only item_4 is left, so red_cup and
    // item_1, the first flagged ones in the scene, make up the count.
    const std::vector<Case> cases{
        {false, {1, 2}, {"red_cup", "item_1", "item_2"}},
        {true, {1, 2}, {"red_cup", "item_3", "item_4"}},
        {true, {}, {"red_cup", "item_1", "item_2"}},
        {true, {0, 1, 2, 3}, {"item_4", "red_cup", "item_1"}},
    };
    Configure(R"({"MaxLoopLevel":3,"Timer":60})", R"(,"objects":3)");
    for (const Case& c : cases) {
        sceneJson = MakeSceneJson(5);
        for (int id : c.flagged) {
            const std::string name = id == 0 ? "Red_Cup" : "item_" + std::to_string(id);
            // Matches the name together with the field after it, so that the flag can be inserted
            // right behind them as a further field of the same object. The scene text spells the
            // first name Red_Cup, while the controller reports it in lower case.
            const std::string at = R"("itemName":")" + name + R"(","curItemType":1)";
            auto pos = sceneJson.find(at);
            ASSERT_NE(pos, std::string::npos) << at;
            sceneJson.insert(pos + at.size(), R"(,"colourVisionLoss":["deuteranopia"])");
        }
        AccessibilitySettings::SetAvoidColourOnly(c.avoid);
        results.clear();
        // The old runtime has to go before the fakes are replaced, since its nodes were wired to
        // them. Boot then builds a new runtime around the new set.
        rt.reset();
        fakes = {};
        Boot();
        auto names = play->HogManager()->ActiveItemsNames();
        // Both lists are sorted because the test is about which differences are in play, not their
        // order.
        std::sort(names.begin(), names.end());
        auto want = c.inPlay;
        std::sort(want.begin(), want.end());
        EXPECT_EQ(names, want) << c.avoid << " " << c.flagged.size();
        EXPECT_EQ(play->HogManager()->TopViewHiddenItems().size(), 3u);
    }
}

}  // namespace

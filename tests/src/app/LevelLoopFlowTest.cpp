// The level loop driving real play through the real screens, on virtual time,
// with scripted taps. Ads and the other outside services are scriptable fakes.

#include <gtest/gtest.h>

#include <fstream>
#include <set>

#include "SceneFixture.h"
#include "UiFixture.h"
#include "engine/bundle/BundleWriter.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInput.h"
#include "engine/render/WorldPointerDispatcher.h"
#include "src/app/EndlessMode.h"
#include "src/app/GameRoot.h"
#include "src/app/MainController.h"
#include "src/localization/LocalizationManager.h"
#include "src/ui/AddTimeScreen.h"
#include "src/ui/BoosterHintBtn.h"
#include "src/ui/FinishScreen.h"
#include "src/ui/MissedReviewScreen.h"
#include "src/ui/OptionsScreen.h"
#include "src/ui/QuitGameScreen.h"
#include "src/ui/SceneUnavailableScreen.h"
#include "src/ui/StartPauseScreen.h"
#include "tests/support/PlayFakes.h"
#include "tests/support/TempDir.h"

namespace {

using quorvane::ads::PlacementId;

// Scenes by level: none for a level in `missing`; one that cannot be built while the level
// is in `brokenCache` (a cached pair that verifies but does not open) until it is dropped.
class ScriptedSceneLoader final : public engine::Behaviour, public quorvane::IDLCLoader {
public:
    std::set<int> missing, brokenCache;
    std::vector<int> dropped;

    void CheckNeedLoadSceneLogic(int, std::function<void()> complete) override { complete(); }
    void LoadScene(const LevelDiff& row,
                   std::function<void(std::shared_ptr<const SceneTemplate>)> complete) override {
        if (missing.contains(row.lvl)) {
            complete(nullptr);
        } else if (brokenCache.contains(row.lvl)) {
            complete(SceneTemplate::FromJson(R"({"name":"broken","root":{"name":"broken"}})")
                         .value_or(nullptr));
        } else {
            complete(SceneTemplate::FromJson(MakeSceneJson(3)).value());
        }
    }
    void DropCachedScene(int level) override {
        dropped.push_back(level);
        brokenCache.erase(level);
    }
};

class LevelLoopFlowTest : public UiFixture {
protected:
    FakeZoom zoom;
    engine::WorldPointerDispatcher dispatcher;
    quorvane::ui::UiRootHandles h;
    test_support::PlayFakes fakes;
    ScriptedSceneLoader* loader = nullptr;
    HOGamePlayController* play = nullptr;
    HOGamePlayController::Setup setup;
    int nextPointer = 100;
    const engine::Input* keys = nullptr;  // the keyboard the game screen reads; null: none
    bool viewsInFrames = false;           // the views where the stage's frames stand (else halves)

    // A returning player (the start screen shows) on a three-level table.
    void Boot(const std::string& config = R"({"MaxLoopLevel":3,"Timer":60})",
              std::function<void(ScriptedSceneLoader&)> script = {}) {
        WriteConfig(config);
        WriteTable(1, 50, 1, 3);
        store->SetString("quorvane_tessary_app_ver", appVersion).value();
        auto* bottom =
            &runtime.CreateNode("bottomRig").AddChild("cam").AddBehaviour<engine::Camera>(screen);
        auto* top =
            &runtime.CreateNode("topRig").AddChild("cam").AddBehaviour<engine::Camera>(screen);
        top->SetDepth(1.f);
        h = quorvane::ui::UiRoot::Build(runtime, runtime.Root(),
                                        {.ui = &ui,
                                         .cameraTop = top,
                                         .cameraBottom = bottom,
                                         .input = keys,
                                         .hooks = {.onPause = [this] { play->onPauseClick(true); },
                                                   .onHint = [this] { play->onHintClick(); },
                                                   .onBack = [this] { play->onBackClick(); }},
                                         .bootScreen = false});
        setup = {.hogCameraBottom = bottom,
                 .hogCameraTop = top,
                 .gameFrameBottom = viewsInFrames ? h.gameFrameBottom : nullptr,
                 .gameFrameTop = viewsInFrames ? h.gameFrameTop : nullptr,
                 .zoomController = &zoom,
                 .view = h.view,
                 .screen = &screen};
        auto& root = quorvane::GameRoot::Build(
            runtime, {.addSceneLoader =
                          [&](engine::Node& node) {
                              loader = &node.AddBehaviour<ScriptedSceneLoader>();
                              if (script) {
                                  script(*loader);
                              }
                          },
                      .playSetup = &setup,
                      .addCollaborators =
                          [&](engine::Node& node) {
                              auto& services = node.AddChild("Fakes");
                              fakes.AddTo(services, false);  // the real screens of play
                              services.AddBehaviour<test_support::FakeGDPR>();
                              services.AddBehaviour<test_support::FakeDailyHint>();
                              services.AddBehaviour<test_support::FakeRateGameScreen>();
                          }});
        play = root.Find("GamePlay")->GetBehaviour<HOGamePlayController>();
    }
    void Seconds(double s) {
        for (int i = 0; i < static_cast<int>(s * 60.0 + 0.5); ++i) {
            clock.Advance(1.0 / 60.0);
            runtime.Step(1.f / 60.f);
        }
    }
    void TapPicture(engine::Vec2 p) {
        int id = nextPointer++;
        dispatcher.Dispatch(runtime, {id, engine::PointerPhase::Down, {p}, false});
        dispatcher.Dispatch(runtime, {id, engine::PointerPhase::Up, {p}, false});
    }
    bool InPlay() const {
        return play->HogManager() != nullptr &&
               GlobalGameData::CurrentGameState == GlobalGameData::GameStates::InGame;
    }
    void PressPlay() {
        ASSERT_TRUE(h.startPause->IsShowing());
        ASSERT_TRUE(Tap(*h.playButton));
        Seconds(2.0);
    }
};

// How a level gets played, end to end: the start screen waits for Play; the level's
// differences are found by tapping either picture; the finish screen waits for Next; the
// next level begins.
TEST_F(LevelLoopFlowTest, HelloLevel) {
    Boot();
    Seconds(1.0);
    EXPECT_TRUE(h.startPause->IsShowing());  // a returning player starts on the start screen
    EXPECT_FALSE(InPlay());

    PressPlay();
    ASSERT_TRUE(InPlay());
    EXPECT_EQ(GlobalGameData::Level(), 1);

    // The fixture's scene has three differences side by side in the bottom picture.
    for (float x : {40.f, 140.f, 240.f}) {
        TapPicture(BottomView(x, 120));
        Seconds(0.3);
    }
    EXPECT_EQ(play->FoundItemsCount(), 3);
    Seconds(8.0);  // flights to the panel, the zoom-out, the win wave, the fader
    ASSERT_TRUE(h.finish->IsShown());
    EXPECT_EQ(store->GetInt("qourvane_tessary_level"), 2);  // quitting here resumes at 2

    ASSERT_TRUE(Tap(*h.nextButton));
    Seconds(2.0);
    EXPECT_EQ(GlobalGameData::Level(), 2);
    EXPECT_TRUE(InPlay());
    EXPECT_FALSE(h.finish->IsShown());
}

// Leaving a level by its home button, as a player does: the quit popup asks with the level
// paused; Stay goes back to it, Leave shows what was missed, then the start screen on the same
// level, and Play starts that level afresh.
TEST_F(LevelLoopFlowTest, TheHomeButtonAsksThenLeavesToTheStartScreen) {
    Boot();
    Seconds(1.0);
    PressPlay();
    ASSERT_TRUE(InPlay());
    TapPicture(BottomView(40, 120));
    Seconds(0.5);
    ASSERT_EQ(play->FoundItemsCount(), 1);
    auto& quit = *h.popups.quit;

    ASSERT_TRUE(Tap(*h.backButton));
    const int timer = GlobalGameData::Timer();
    Seconds(3.0);
    ASSERT_TRUE(quit.IsOpen());
    EXPECT_EQ(GlobalGameData::Timer(), timer) << "the countdown waits for the answer";
    ASSERT_TRUE(Tap(*quit.returnBtn));
    Seconds(1.0);
    EXPECT_FALSE(quit.IsOpen());
    EXPECT_TRUE(InPlay());
    EXPECT_EQ(play->FoundItemsCount(), 1);

    ASSERT_TRUE(Tap(*h.backButton));
    Seconds(1.0);
    ASSERT_TRUE(Tap(*quit.quitBtn));
    Seconds(0.6);
    // The differences left unfound are shown first; their button goes on.
    ASSERT_TRUE(h.manager->missedReviewScreenUI->IsOpen());
    ASSERT_TRUE(Tap(*h.manager->missedReviewScreenUI->goOnBtn));
    Seconds(3.0);
    EXPECT_FALSE(InPlay());
    EXPECT_TRUE(h.startPause->IsShowing());
    EXPECT_EQ(GlobalGameData::Level(), 1);

    PressPlay();
    EXPECT_TRUE(InPlay());
    EXPECT_EQ(GlobalGameData::Level(), 1);
    EXPECT_EQ(play->FoundItemsCount(), 0);
}

// No row, no scene, or a cached pair that does not open: the player sees the message over
// the fader (not a silent wait), and Retry plays the level once the content is back.
class UnavailableLevelTest : public LevelLoopFlowTest {
protected:
    void Check(const std::function<void()>& breakIt, const std::function<void()>& mendIt) {
        Boot();
        breakIt();
        GlobalGameData::ReloadLevelRow();
        Seconds(1.0);
        PressPlay();
        EXPECT_FALSE(InPlay());
        ASSERT_NE(h.sceneUnavailable, nullptr);
        EXPECT_TRUE(h.sceneUnavailable->WaitsForRetry());
        EXPECT_EQ(
            h.sceneUnavailable->descrText->GetText(),
            quorvane::localization::LocalizationManager::GetLoca("key_sceneunavailable_descr"));
        // The loop asks the loader to forget any cached copy; only a cached one goes.
        EXPECT_EQ(loader->dropped, std::vector<int>{1});
        Seconds(5.0);
        EXPECT_TRUE(h.sceneUnavailable->WaitsForRetry());  // it waits for the player

        mendIt();
        ASSERT_TRUE(Tap(*h.sceneUnavailableRetryButton));
        Seconds(2.0);
        EXPECT_TRUE(InPlay());
        EXPECT_FALSE(h.sceneUnavailable->WaitsForRetry());
        EXPECT_FALSE(h.startPause->IsShowing());  // straight back into the level
    }
};

TEST_F(UnavailableLevelTest, NoRow) {
    Check([this] { WriteTable(1, 50, 2, 3); }, [this] { WriteTable(1, 50, 1, 3); });
}

TEST_F(UnavailableLevelTest, MissingScene) {
    Check([this] { loader->missing.insert(1); }, [this] { loader->missing.clear(); });
}

TEST_F(UnavailableLevelTest, BrokenCachedPairIsDroppedAndFetchedAgain) {
    Check([this] { loader->brokenCache.insert(1); }, [] {});
    EXPECT_TRUE(loader->brokenCache.empty());
}

class AdsFlowTest : public LevelLoopFlowTest {};

// Time is up; the player takes the rewarded ad: the reward's seconds are added once and the
// countdown runs again, once.
TEST_F(AdsFlowTest, TheTimeUpRewardAddsTimeAndRestartsTheCountdownOnce) {
    Boot(R"({"MaxLoopLevel":3,"Timer":60,"ParamsOnStart":{"rewardTime_standartMode":20}})");
    WriteTable(1, 50, 1, 3, R"(,"time":2)");
    GlobalGameData::ReloadLevelRow();
    Seconds(1.0);
    fakes.reward->holdRequests = true;
    fakes.reward->answers = {true};
    PressPlay();
    Seconds(2.0);
    ASSERT_TRUE(h.addTime->IsOpen());
    ASSERT_TRUE(Tap(*h.addTime->AdsBtn));
    EXPECT_EQ(fakes.reward->asked, (std::vector<PlacementId>{PlacementId::Add_Time}));
    EXPECT_FALSE(h.addTime->AdsBtn->IsInteractable());  // locked while the ad runs
    fakes.reward->Answer();
    Seconds(0.05);
    EXPECT_EQ(GlobalGameData::Timer(), 20);
    Seconds(1.5);
    EXPECT_FALSE(h.addTime->IsOpen());
    EXPECT_TRUE(InPlay());
    const int left = GlobalGameData::Timer();
    Seconds(3.0);
    EXPECT_EQ(GlobalGameData::Timer(), left - 3);  // one countdown: one second per second
    EXPECT_EQ(play->FinishValues("win", "win").continue_cnt, 1);
}

// No hint in stock: the hint costs a rewarded ad; refused, nothing is spent and the button
// answers again; earned, the hint is shown.
TEST_F(AdsFlowTest, TheHintForAnAdAtZeroStock) {
    Boot(R"({"MaxLoopLevel":3,"Timer":60,"ParamsOnStart":{"hintCount":0}})");
    Seconds(1.0);
    PressPlay();
    ASSERT_EQ(GlobalGameData::BoosterHintCount(), 0);
    fakes.reward->answers = {false, true};
    play->onHintClick();
    Seconds(0.5);
    EXPECT_EQ(play->HintUsed(), 0);
    EXPECT_EQ(h.manager->hintBtn->LockCount(), 0);
    play->onHintClick();
    Seconds(0.5);
    EXPECT_EQ(play->HintUsed(), 1);
    EXPECT_EQ(fakes.reward->asked,
              (std::vector<PlacementId>{PlacementId::Hint, PlacementId::Hint}));
    EXPECT_EQ(GlobalGameData::BoosterHintCount(), 0);
}

// A restart shows the interstitial when one is ready, and waits for it to end.
TEST_F(AdsFlowTest, ARestartShowsTheInterstitialWhenReady) {
    Boot(R"({"MaxLoopLevel":3,"Timer":60})");
    WriteTable(1, 50, 1, 3, R"(,"time":4)");
    GlobalGameData::ReloadLevelRow();
    Seconds(1.0);
    fakes.ads->ready = {PlacementId::game_restart};
    fakes.ads->holdShows = true;
    PressPlay();
    Seconds(4.5);
    ASSERT_TRUE(h.addTime->IsOpen());
    ASSERT_TRUE(Tap(*h.addTime->RestartBtn));
    Seconds(0.6);
    // The missed differences come first; their button goes on to the restart.
    ASSERT_TRUE(h.manager->missedReviewScreenUI->IsOpen());
    ASSERT_TRUE(Tap(*h.manager->missedReviewScreenUI->goOnBtn));
    Seconds(2.0);
    EXPECT_EQ(fakes.ads->shown, (std::vector<PlacementId>{PlacementId::game_restart}));
    EXPECT_FALSE(InPlay());  // the loop waits for the ad
    fakes.ads->EndShow();
    Seconds(2.0);
    EXPECT_TRUE(InPlay());
    EXPECT_EQ(GlobalGameData::Level(), 1);
}

}  // namespace

// A window wider than tall: the views stand side by side, the top picture on the left, and
// a tap lands on the difference drawn under it in either view, also after the window turns
// portrait in the middle of the level.
class WideWindowTest : public LevelLoopFlowTest {
protected:
    enum class View { Top, Bottom };
    // Screen point of picture pixel (x, y) of the fixture's 540×480 picture, from where the
    // frame stands on the screen: the picture's height fills the frame, centred.
    engine::Vec2 At(View view, float x, float y) const {
        engine::Rect r = view == View::Top ? h.gameFrameTop() : h.gameFrameBottom();
        engine::Rect area = screen.Area();
        float fx = r.x * area.width, fy = r.y * area.height;
        float fw = r.width * area.width, fh = r.height * area.height;
        float k = fh / 480.f;
        return {fx + fw * 0.5f + (x - 270.f) * k, fy + fh * 0.5f + (y - 240.f) * k};
    }
};

TEST_F(WideWindowTest, TapsFindTheRightDifferenceInEitherViewAndAfterTurningPortrait) {
    screen.SetWindowSize(1600, 900);
    viewsInFrames = true;
    Boot();
    Seconds(1.0);
    PressPlay();
    ASSERT_TRUE(InPlay());

    const engine::Rect top = h.gameFrameTop(), bottom = h.gameFrameBottom();
    EXPECT_LT(top.x + top.width, bottom.x);  // the top picture on the left
    EXPECT_FLOAT_EQ(top.y, bottom.y);
    EXPECT_NEAR(top.width * 1600.f, top.height * 900.f * 4.f / 3.f, 1.f);
    // The largest that fits: the two views take the window's width, less the gaps.
    EXPECT_GT((top.width + bottom.width) * 1600.f, 1600.f * 0.95f);
    EXPECT_GE(top.y, 0.f);
    EXPECT_LE(top.y + top.height, 1.f);

    struct Case {
        View view;
        float x, y;
        int found, misses;
    };
    // Differences "item_<i>" are 40×40 at (20 + 100 i, 100).
    const Case cases[] = {
        {View::Top, 40.f, 120.f, 1, 0},      // item_0 in the left (top) picture
        {View::Bottom, 50.f, 200.f, 1, 1},   // background of the right picture
        {View::Bottom, 135.f, 115.f, 2, 1},  // item_1 in the right (bottom) picture
        {View::Top, 500.f, 440.f, 2, 2},     // background of the left picture
        {View::Top, 140.f, 120.f, 2, 3},     // item_1 again: already found
    };
    for (const Case& c : cases) {
        TapPicture(At(c.view, c.x, c.y));
        Seconds(0.3);
        EXPECT_EQ(play->FoundItemsCount(), c.found) << c.x << "," << c.y;
        EXPECT_EQ(play->MissClickCount(), c.misses) << c.x << "," << c.y;
    }

    // Portrait in the middle of the level: the views stack again and the cameras follow.
    screen.SetWindowSize(540, 960);
    Seconds(0.1);
    const engine::Rect tallTop = h.gameFrameTop();
    EXPECT_GT(tallTop.y, h.gameFrameBottom().y);
    EXPECT_FLOAT_EQ(setup.hogCameraTop->ViewportRect().y, tallTop.y);
    TapPicture(At(View::Top, 240.f, 120.f));  // item_2
    Seconds(0.3);
    EXPECT_EQ(play->FoundItemsCount(), 3);
    EXPECT_EQ(play->MissClickCount(), 3);
}

// A portrait window keeps the stacked views exactly where they always stood.
TEST_F(WideWindowTest, PortraitKeepsTheStackedViews) {
    Boot();
    const engine::Rect top = h.gameFrameTop(), bottom = h.gameFrameBottom();
    using quorvane::ui::UiRoot;
    const float y0 = UiRoot::kBannerHeight + UiRoot::kPanelHeight;
    EXPECT_FLOAT_EQ(bottom.y * 1920.f, y0);
    EXPECT_FLOAT_EQ(top.y * 1920.f, y0 + UiRoot::kViewHeight + UiRoot::kViewGap);
    EXPECT_FLOAT_EQ(bottom.width * 1080.f, UiRoot::kViewWidth);
    EXPECT_FLOAT_EQ(top.x, bottom.x);
    EXPECT_FLOAT_EQ(bottom.x * 1080.f, (1080.f - UiRoot::kViewWidth) * 0.5f);
}

// H and P act as the hint and pause buttons do: one hint spent per press, none once the
// button is waiting for the next find; P opens the pause screen and P again continues.
class ShortcutKeysTest : public LevelLoopFlowTest {
protected:
    engine::InputSystem inputSystem{screen};
    std::shared_ptr<engine::ScriptedInput> script = std::make_shared<engine::ScriptedInput>();

    void Press(engine::Key key) {
        script->KeyPress(runtime.GetTime().UnscaledTotalTime(), key);
        Seconds(0.5);
    }
};

TEST_F(ShortcutKeysTest, HintAndPauseKeys) {
    runtime.AddSystem(inputSystem);
    inputSystem.SetScript(script);
    keys = &inputSystem.GetInput();
    Boot();
    Seconds(1.0);
    PressPlay();
    ASSERT_TRUE(InPlay());
    GlobalGameData::SetBoosterHintCount(3);
    const int stock = 3;

    Press(engine::Key::H);
    EXPECT_EQ(GlobalGameData::BoosterHintCount(), stock - 1);
    Press(engine::Key::H);  // the hint shown holds the button until the next find
    EXPECT_EQ(GlobalGameData::BoosterHintCount(), stock - 1);

    auto pauseShown = [] {
        auto* options =
            dynamic_cast<quorvane::ui::OptionsScreen*>(quorvane::ui::UIManager::GetOptionsScreen());
        const auto& popups = quorvane::ui::BaseScreen::ActivePopups();
        return options && !popups.empty() && popups.back() == options &&
               options->CurrentViewType() == quorvane::ui::IOptionsScreen::ViewType::Pause;
    };
    Press(engine::Key::P);
    EXPECT_TRUE(GlobalGameData::Pause);
    EXPECT_TRUE(pauseShown());
    Press(engine::Key::H);  // no hint from under the pause screen
    EXPECT_EQ(GlobalGameData::BoosterHintCount(), stock - 1);
    Press(engine::Key::P);
    Seconds(1.0);
    EXPECT_FALSE(GlobalGameData::Pause);
    EXPECT_TRUE(InPlay());

    Press(engine::Key::Escape);
    EXPECT_TRUE(GlobalGameData::Pause);
    EXPECT_TRUE(pauseShown());
    Seconds(1.0);  // the pause screen's opening
    Press(engine::Key::Escape);
    Seconds(1.0);
    EXPECT_FALSE(GlobalGameData::Pause);
}

// The endless mode from the start screen's button: fresh scenes one after another, a
// refused one skipped, the finish screen between them, Back to the start screen; the main
// level and its saved progress stay where they were.
class EndlessFlowTest : public LevelLoopFlowTest {
protected:
    test_support::TempDir bundles;
    quorvane::EndlessMode* endless = nullptr;
    std::vector<quorvane::EndlessMode::LevelResult> results;

    void BootEndless() {
        Boot();
        auto& mode = runtime.CreateNode("EndlessMode").AddBehaviour<quorvane::EndlessMode>();
        endless = &mode;
        mode.Configure(
            {.play = play,
             .maker = [dir = bundles.Path()](
                          std::uint64_t seed) -> engine::Result<quorvane::endless::EndlessScene> {
                 // The fixture's three-difference scene, packed as a bundle for the seed.
                 engine::BundleWriter writer;
                 if (auto added = writer.Add("scene.json", MakeSceneJson(3)); !added) {
                     return std::unexpected(added.error());
                 }
                 auto bytes = writer.Build();
                 if (!bytes) {
                     return std::unexpected(bytes.error());
                 }
                 const std::string name = "endless_" + std::to_string(seed);
                 std::ofstream(dir / name, std::ios::binary)
                     .write(reinterpret_cast<const char*>(bytes->data()),
                            static_cast<std::streamsize>(bytes->size()));
                 return quorvane::endless::EndlessScene{
                     .seed = seed, .name = name, .bundle = dir / name, .validated = seed != 8};
             },
             .firstSeed = 7});
        mode.OnLevelFinishedEvent.Add(
            this, [this](const quorvane::EndlessMode::LevelResult& r) { results.push_back(r); });
        auto* main = runtime.Root().GetBehaviourInChildren<quorvane::MainController>(true);
        ASSERT_NE(main, nullptr);
        main->runEndless = [&mode] { return mode.Run(); };
    }
    // Frames that, as a headless run does, first wait for the worker's scene.
    void Frames(double seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60.0 + 0.5); ++i) {
            ASSERT_TRUE(runtime.Work().WaitIdle(std::chrono::seconds(10)));
            clock.Advance(1.0 / 60.0);
            runtime.Step(1.f / 60.f);
        }
    }
    void FindAll() {
        for (float x : {40.f, 140.f, 240.f}) {
            TapPicture(BottomView(x, 120));
            Frames(0.3);
        }
        Frames(8.0);
    }
};

TEST_F(EndlessFlowTest, FreshScenesOneAfterAnotherAndTheMainLevelStaysPut) {
    BootEndless();
    Frames(1.0);
    ASSERT_TRUE(h.startPause->IsShowing());
    const int storedLevel = store->GetInt("qourvane_tessary_level", -1);
    const int played = GlobalGameData::PlayedLevelsCount();
    ASSERT_NE(h.startPause->endlessBtn, nullptr);
    ASSERT_TRUE(Tap(*h.startPause->endlessBtn));
    Frames(2.0);
    ASSERT_TRUE(InPlay());
    EXPECT_TRUE(play->IsEndless());
    EXPECT_EQ(endless->CurrentSeed(), 7u);

    FindAll();
    ASSERT_TRUE(h.finish->IsShown());
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0].result, FinishResults::Success);
    EXPECT_EQ(results[0].seed, 7u);
    EXPECT_TRUE(results[0].validated);
    ASSERT_TRUE(Tap(*h.nextButton));
    Frames(2.0);
    ASSERT_TRUE(InPlay());
    EXPECT_EQ(endless->CurrentSeed(), 9u);  // 8 was refused: never played

    FindAll();
    ASSERT_EQ(results.size(), 2u);
    EXPECT_EQ(results[1].seed, 9u);
    EXPECT_EQ(results[1].refused, std::vector<std::uint64_t>{8});
    ASSERT_TRUE(Tap(*h.nextButton));
    Frames(2.0);
    ASSERT_TRUE(InPlay());

    // Back leaves the mode for the start screen, still at the main level it was on.
    EXPECT_FALSE(GlobalGameData::Pause);
    play->onBackClick();
    Frames(1.0);
    EXPECT_TRUE(h.popups.quit->IsOpen());
    ASSERT_TRUE(Tap(*h.popups.quit->quitBtn));
    Frames(1.5);
    // What was missed, as after any abandoned level; then on.
    ASSERT_TRUE(h.manager->missedReviewScreenUI->IsOpen());
    ASSERT_TRUE(Tap(*h.manager->missedReviewScreenUI->goOnBtn));
    Frames(3.0);
    EXPECT_TRUE(h.startPause->IsShowing());
    ASSERT_EQ(results.size(), 3u);
    EXPECT_EQ(results[2].result, FinishResults::Back);
    EXPECT_EQ(GlobalGameData::Level(), 1);
    EXPECT_EQ(store->GetInt("qourvane_tessary_level", -1), storedLevel);
    EXPECT_EQ(GlobalGameData::PlayedLevelsCount(), played);

    // Play still plays the main level.
    PressPlay();
    ASSERT_TRUE(InPlay());
    EXPECT_FALSE(play->IsEndless());
    EXPECT_EQ(GlobalGameData::Level(), 1);
}

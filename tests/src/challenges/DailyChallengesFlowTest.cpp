// A challenge day played through the real flow, the real play controller and the real
// screens, on virtual time with taps fed to the picture and the buttons. The month's level
// set and the stage scenes come from a loopback server; ads, events and the challenges
// screen are recording fakes.

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "SceneFixture.h"
#include "UiFixture.h"
#include "engine/bundle/BundleWriter.h"
#include "engine/bundle/Manifest.h"
#include "engine/net/WebClient.h"
#include "engine/render/WorldPointerDispatcher.h"
#include "src/app/GameRoot.h"
#include "src/challenges/DailyChallengesGameController.h"
#include "src/challenges/DailyChallenges_WinScreen_Controller.h"
#include "src/localization/LocalizationManager.h"
#include "src/services/IInternetChecker.h"
#include "src/ui/GlobalBackground.h"
#include "src/ui/InfoPopupScreen.h"
#include "src/ui/MissedReviewScreen.h"
#include "src/ui/NeedLoadLevelScreen.h"
#include "src/ui/QuitGameScreen.h"
#include "src/ui/StartPauseScreen.h"
#include "src/ui/UiKit.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/PlayFakes.h"

namespace {

using quorvane::localization::LocalizationManager;
using quorvane::modules::dc::DailyChallenges_WinScreen_Controller;
using quorvane::modules::dc::DailyChallengesDataManager;
using quorvane::modules::dc::DailyChallengesGameController;
using quorvane::modules::dc::EnterType;
using quorvane::modules::dc::ShowRequestTypes;

constexpr const char* kBundles = "/Corvellan/StreamingAssets/Android/bundles/daily_challenges/";

class WebPoll final : public engine::IRuntimeSystem {
public:
    explicit WebPoll(engine::WebClient& web) : web_(web) {}
    void PollEvents(engine::Runtime&) override { web_.Poll(); }

private:
    engine::WebClient& web_;
};

class FakeInternet final : public engine::Behaviour, public quorvane::IInternetChecker {
public:
    bool online = true;
    int checks = 0;
    bool InternetAvailable() const override { return online; }
    void CheckInternetConnectionImmediate(std::function<void(bool)> callback) override {
        ++checks;
        callback(online);
    }
};

class RecordingDCScreens final : public engine::Behaviour,
                                 public quorvane::modules::dc::IDailyChallengesScreens {
public:
    struct Shown {
        ShowRequestTypes request;
        bool medal;
    };
    std::vector<Shown> shows;
    int hides = 0;
    void ShowDCScreen(ShowRequestTypes request, bool medal) override {
        shows.push_back({request, medal});
    }
    void HideDailyChallengesScreen() override { ++hides; }
};

class DailyChallengesFlowTest : public UiFixture {
protected:
    static constexpr int kYear = 2026, kMonth = 12, kDay = 23;  // the fixture's today

    test_support::LoopbackServer server;
    engine::WebClient web;
    WebPoll poll{web};
    FakeZoom zoom;
    engine::WorldPointerDispatcher dispatcher;
    quorvane::ui::UiRootHandles h;
    quorvane::ui::UiKit kit{nullptr};
    test_support::PlayFakes fakes;
    FakeInternet* internet = nullptr;
    RecordingDCScreens* dcScreens = nullptr;
    DailyChallengesGameController* dc = nullptr;
    HOGamePlayController* play = nullptr;
    HOGamePlayController::Setup setup;
    int nextPointer = 100;

    void TearDown() override {
        runtime.Tasks().StopAll();  // no request outlives the client
        UiFixture::TearDown();
    }

    // A returning player with three stages a day; the month's set served with day 23.
    void Boot(const std::string& set = R"({"Days":[{"day":23,"scenes":["s_a","s_b","s_c"]}]})") {
        WriteConfig(R"({"MaxLoopLevel":3,"Timer":60,"DailyChallenges_Active":1,)"
                    R"("DailyChallenges_ItemsPerStage":[3,3,3]})");
        WriteTable(1, 50, 1, 3);
        store->SetString("quorvane_tessary_app_ver", appVersion).value();
        {
            std::ifstream en(std::string(CORVELLAN_SOURCE_DIR) +
                             "/content/resources/loca/main/en.json");
            std::stringstream text;
            text << en.rdbuf();
            dir.Write("resources/loca/main/en.json", text.str());
        }
        if (!set.empty()) {
            server.Set(std::string(kBundles) + "2026/12/2026_12.json", {.body = set});
        }
        for (const char* scene : {"s_a", "s_b", "s_c"}) {
            Publish(scene);
        }
        web.TrackWork(&runtime.Work());
        runtime.AddSystem(poll);
        auto* bottom =
            &runtime.CreateNode("bottomRig").AddChild("cam").AddBehaviour<engine::Camera>(screen);
        auto* top =
            &runtime.CreateNode("topRig").AddChild("cam").AddBehaviour<engine::Camera>(screen);
        top->SetDepth(1.f);
        h = quorvane::ui::UiRoot::Build(runtime, runtime.Root(),
                                        {.ui = &ui,
                                         .cameraTop = top,
                                         .cameraBottom = bottom,
                                         .hooks = {.onPause = [this] { play->onPauseClick(true); },
                                                   .onHint = [this] { play->onHintClick(); },
                                                   .onBack = [this] { play->onBackClick(); }},
                                         .bootScreen = false});
        h.manager->dcWinScreen = [this](engine::Node& parent, const auto& request, auto onShow,
                                        auto onComplete) {
            DailyChallenges_WinScreen_Controller::ShowScreen(
                parent, {.kit = &kit, .ads = fakes.ads}, request, std::move(onShow),
                std::move(onComplete));
        };
        setup = {.hogCameraBottom = bottom,
                 .hogCameraTop = top,
                 .zoomController = &zoom,
                 .view = h.view,
                 .screen = &screen};
        ContentSources sources{.runtime = &runtime,
                               .web = &web,
                               .locations = {.streamingAssetsDir = dir.Path() / "streaming",
                                             .persistentDataDir = dir.Path() / "persist",
                                             .webpath = server.Url("/Corvellan")}};
        auto& root = quorvane::GameRoot::Build(
            runtime, {.playSetup = &setup, .addCollaborators = [&](engine::Node& node) {
                          auto& services = node.AddChild("Fakes");
                          fakes.AddTo(services, false);
                          services.AddBehaviour<test_support::FakeGDPR>();
                          services.AddBehaviour<test_support::FakeDailyHint>();
                          services.AddBehaviour<test_support::FakeRateGameScreen>();
                          internet = &services.AddBehaviour<FakeInternet>();
                          dcScreens = &services.AddBehaviour<RecordingDCScreens>();
                          dc = &node.AddChild("DailyChallenges")
                                    .AddBehaviour<DailyChallengesGameController>(sources);
                      }});
        play = root.Find("GamePlay")->GetBehaviour<HOGamePlayController>();
        Seconds(1.0);
        ASSERT_TRUE(h.startPause->IsShowing());
    }

    static std::string Bytes(const std::vector<std::uint8_t>& v) { return {v.begin(), v.end()}; }
    void Publish(const std::string& scene) {
        engine::BundleWriter writer;
        EXPECT_TRUE(writer.Add("scene.json", MakeSceneJson(3)));
        const auto bundle = writer.Build().value();
        const std::string path = ScenePath(scene);
        server.Set(path, {.body = Bytes(bundle)});
        server.Set(path + ".manifest", {.body = engine::Manifest::Of(bundle).ToJson()});
    }
    static std::string ScenePath(const std::string& scene) {
        return std::string(kBundles) + "2026/12/scenes/" + scene;
    }

    void Frame() {
        // As a headless run does: the frame waits for the transfers the game waits on.
        runtime.Work().WaitIdle(std::chrono::seconds(10));
        clock.Advance(1.0 / 60.0);
        runtime.Step(1.f / 60.f);
    }
    void Seconds(double s) {
        for (int i = 0; i < static_cast<int>(s * 60.0 + 0.5); ++i) {
            Frame();
        }
    }
    bool InPlay() const {
        return play->HogManager() != nullptr && play->CanInput() &&
               GlobalGameData::CurrentGameState == GlobalGameData::GameStates::InGame;
    }
    // Until the stage is in play, a popup waits for the player or the run has ended; then a
    // second for the animations.
    void Start(EnterType enter = EnterType::dc_screen) {
        dc->StartPlay(enter, kYear, kMonth, kDay, -1);
        for (int frame = 0; frame < 20 * 60; ++frame) {
            if (InPlay() || h.needLoad->WaitsForOk() || h.popups.info->GetNode().ActiveSelf() ||
                !dc->Busy()) {
                break;
            }
            Frame();
        }
        Seconds(1.0);
    }
    void TapPicture(engine::Vec2 p) {
        int id = nextPointer++;
        dispatcher.Dispatch(runtime, {id, engine::PointerPhase::Down, {p}, false});
        dispatcher.Dispatch(runtime, {id, engine::PointerPhase::Up, {p}, false});
    }
    // Finds the three differences; the win screen comes up.
    void WinStage() {
        ASSERT_TRUE(InPlay());
        for (float x : {40.f, 140.f, 240.f}) {
            TapPicture(BottomView(x, 120));
            Seconds(0.3);
        }
        Seconds(8.0);
    }
    quorvane::modules::dc::DailyChallenges_WinScreen_View* WinView() {
        auto* c = DailyChallenges_WinScreen_Controller::Find(runtime.Root());
        return c ? c->View() : nullptr;
    }
    static int Stored() {
        return DailyChallengesDataManager::GetDayInfo(kYear, kMonth, kDay).CompletedStages;
    }
    std::string Caption() const {
        return h.view && h.view->levelCaption ? h.view->levelCaption->GetText() : "";
    }
};

// Stage 2 of 3 of a day begun earlier: the win stores two stages and says so, offers both
// buttons, and the main button plays stage 3 — once, however often it is tapped.
TEST_F(DailyChallengesFlowTest, SecondOfThreeStoresTwoAndMainPlaysTheThird) {
    Boot();
    DailyChallengesDataManager::SaveDay(kYear, kMonth, kDay, 1);
    Start();
    ASSERT_TRUE(InPlay());
    EXPECT_EQ(dc->CurStage(), 1);
    EXPECT_EQ(Caption(), "Stage 2/3");
    EXPECT_EQ(GlobalGameData::Level(), 1);  // the main level number is not the challenge's
    ASSERT_EQ(fakes.events->stageStarts.size(), 1u);
    EXPECT_EQ(fakes.events->stageStarts[0].level_name, "s_b");
    EXPECT_EQ(fakes.events->stageStarts[0].stage_number, 2);
    EXPECT_TRUE(fakes.events->stageStarts[0].today_level);
    EXPECT_TRUE(fakes.events->stageStarts[0].fromChallengesScreen);
    EXPECT_EQ(dcScreens->hides, 1);

    WinStage();
    EXPECT_EQ(Stored(), 2);
    auto* view = WinView();
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(view->IsShown());
    EXPECT_EQ(view->m_TitleText->GetText(), "Stage 2 of 3 completed");
    EXPECT_FALSE(view->m_DescrText->GetNode().ActiveSelf());
    EXPECT_EQ(view->m_MainBtnText->GetText(), "Next stage");
    EXPECT_TRUE(view->m_BackToDCBtn->GetNode().ActiveInHierarchy());
    EXPECT_EQ(fakes.achieves->calls.back(), "LevelsTotal");
    EXPECT_EQ(fakes.events->Count("game_complete_level"), 1u);

    ASSERT_TRUE(Tap(*view->m_MainBtn));
    EXPECT_FALSE(view->m_MainBtn->IsInteractable());
    EXPECT_FALSE(view->m_BackToDCBtn->IsInteractable());
    Tap(*view->m_MainBtn);  // a double tap, and a hurried second button
    Tap(*view->m_BackToDCBtn);
    Seconds(6.0);
    ASSERT_TRUE(InPlay());
    EXPECT_EQ(dc->CurStage(), 2);
    EXPECT_EQ(Caption(), "Stage 3/3");
    EXPECT_EQ(fakes.events->stageStarts.size(), 2u);
    EXPECT_TRUE(dcScreens->shows.empty());
    EXPECT_EQ(WinView(), nullptr);
}

// The last stage won for the first time: the day is complete, the medal flies, and the
// only way out leads back to the challenges screen.
TEST_F(DailyChallengesFlowTest, LastStageCompletesTheDayWithTheMedal) {
    Boot();
    DailyChallengesDataManager::SaveDay(kYear, kMonth, kDay, 2);
    Start();
    WinStage();
    EXPECT_EQ(Stored(), 3);
    auto* view = WinView();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->m_TitleText->GetText(),
              LocalizationManager::GetLoca("key_dailychallenges_winscreen_congratulations"));
    EXPECT_EQ(view->m_DescrText->GetText(), "You completed the challenge of December 23!");
    EXPECT_EQ(view->m_MainBtnText->GetText(), "Collect");
    EXPECT_FALSE(view->m_BackToDCBtn->GetNode().ActiveSelf());
    EXPECT_FLOAT_EQ(view->m_MedalFillImg->FillAmount(), 1.f);
    EXPECT_TRUE(view->m_MedalStarsGO->ActiveSelf());

    ASSERT_TRUE(Tap(*view->m_MainBtn));
    Seconds(3.0);
    ASSERT_EQ(dcScreens->shows.size(), 1u);
    EXPECT_EQ(dcScreens->shows[0].request, ShowRequestTypes::ReturnFromGame);
    EXPECT_TRUE(dcScreens->shows[0].medal);
    EXPECT_FALSE(dc->Busy());
    EXPECT_EQ(fakes.events->stageStarts.size(), 1u);
}

// A complete day played again starts at the replay cursor, advances it, stores nothing in
// the day and earns no medal — also a day stored with more stages than the three asked now.
class ReplayTest : public DailyChallengesFlowTest, public ::testing::WithParamInterface<int> {};

TEST_P(ReplayTest, AdvancesTheCursorOnly) {
    {
        const int stored = GetParam();
        Boot();
        DailyChallengesDataManager::SaveDay(kYear, kMonth, kDay, stored);
        store->SetInt(DailyChallengesDataManager::kCursorKey, 1).value();
        Start();
        ASSERT_TRUE(InPlay());
        EXPECT_EQ(dc->CurStage(), 1);
        WinStage();
        EXPECT_EQ(Stored(), stored);
        EXPECT_EQ(store->GetInt(DailyChallengesDataManager::kCursorKey), 2);
        EXPECT_EQ(
            fakes.achieves->calls.end() - std::find(fakes.achieves->calls.begin(),
                                                    fakes.achieves->calls.end(), "LevelsTotal"),
            0);
        auto* view = WinView();
        ASSERT_NE(view, nullptr);
        EXPECT_FLOAT_EQ(view->m_MedalFillImg->FillAmount(), 1.f);  // a replay's medal is full
        ASSERT_TRUE(Tap(*view->m_BackToDCBtn));
        Seconds(3.0);
        ASSERT_EQ(dcScreens->shows.size(), 1u);
        EXPECT_FALSE(dcScreens->shows[0].medal);
    }
}

INSTANTIATE_TEST_SUITE_P(StoredStages, ReplayTest, ::testing::Values(3, 5));

// Leaving the level through the quit confirmation goes back to the challenges screen and
// stores nothing.
TEST_F(DailyChallengesFlowTest, QuitStoresNothing) {
    Boot();
    DailyChallengesDataManager::SaveDay(kYear, kMonth, kDay, 1);
    Start();
    ASSERT_TRUE(InPlay());
    ASSERT_TRUE(Tap(*h.backButton));
    Seconds(1.0);
    ASSERT_TRUE(Tap(*h.popups.quit->quitBtn));
    Seconds(1.5);
    // The differences left unfound are shown before the level goes.
    auto* review = h.manager->missedReviewScreenUI;
    ASSERT_NE(review, nullptr);
    ASSERT_TRUE(Tap(*review->goOnBtn));
    Seconds(3.0);
    EXPECT_EQ(Stored(), 1);
    ASSERT_EQ(dcScreens->shows.size(), 1u);
    EXPECT_FALSE(dcScreens->shows[0].medal);
    EXPECT_EQ(play->HogManager(), nullptr);
    EXPECT_EQ(fakes.events->Count("game_complete_level"), 0u);
}

// Time runs out and the player restarts: nothing is stored and the same stage plays again.
TEST_F(DailyChallengesFlowTest, ARestartPlaysTheSameStageAndStoresNothing) {
    Boot();
    DailyChallengesDataManager::SaveDay(kYear, kMonth, kDay, 1);
    Start();
    ASSERT_TRUE(InPlay());
    Seconds(62.0);  // the stage's countdown (the configured 60 s) runs out
    ASSERT_TRUE(h.addTimeRestartButton->GetNode().ActiveInHierarchy());
    ASSERT_TRUE(Tap(*h.addTimeRestartButton));
    Seconds(1.5);
    if (auto* review = h.manager->missedReviewScreenUI; review && review->GetNode().ActiveSelf()) {
        ASSERT_TRUE(Tap(*review->goOnBtn));
    }
    Seconds(5.0);
    ASSERT_TRUE(InPlay());
    EXPECT_EQ(dc->CurStage(), 1);
    EXPECT_EQ(Stored(), 1);
    EXPECT_EQ(fakes.events->Count("game_fail_level"), 1u);
    ASSERT_EQ(fakes.events->stageStarts.size(), 2u);
    EXPECT_EQ(fakes.events->stageStarts[1].stage_number, 2);
    EXPECT_TRUE(dcScreens->shows.empty());
}

// A scene that does not arrive: the need-load popup with its close button, no retry until
// OK; closing returns to the start screen only when the play began there.
TEST_F(DailyChallengesFlowTest, SceneMissingAsksAndRetriesOnlyOnOk) {
    Boot();
    server.Set(ScenePath("s_a"), {.status = 404});
    Start();
    EXPECT_FALSE(InPlay());
    ASSERT_TRUE(h.needLoad->WaitsForOk());
    EXPECT_TRUE(h.needLoad->closeBtn->GetNode().ActiveInHierarchy());
    const int asked = server.Requests(ScenePath("s_a"));
    EXPECT_GE(asked, 1);
    Seconds(5.0);
    EXPECT_EQ(server.Requests(ScenePath("s_a")), asked);  // it waits for the player

    Publish("s_a");
    ASSERT_TRUE(Tap(*h.needLoad->okBtn));
    Seconds(4.0);
    EXPECT_TRUE(InPlay());
    EXPECT_EQ(server.Requests(ScenePath("s_a")), asked + 1);
}

class GiveUpTest : public DailyChallengesFlowTest,
                   public ::testing::WithParamInterface<EnterType> {};

TEST_P(GiveUpTest, ReturnsWhereThePlayBegan) {
    {
        const EnterType enter = GetParam();
        Boot();
        server.Set(ScenePath("s_a"), {.status = 404});
        Start(enter);
        ASSERT_TRUE(h.needLoad->WaitsForOk());
        ASSERT_TRUE(Tap(*h.needLoad->closeBtn));
        Seconds(3.0);
        EXPECT_EQ(h.startPause->IsShowing(), enter == EnterType::start_screen);
        EXPECT_FALSE(h.fader->IsShown());
        EXPECT_FALSE(dc->Busy());
        EXPECT_TRUE(dcScreens->shows.empty());
        EXPECT_EQ(Stored(), 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Origins, GiveUpTest,
                         ::testing::Values(EnterType::start_screen, EnterType::dc_screen));

// No level set: online the player is told, offline asked to retry. A set without the day,
// or with too few scenes for the stage, is told like a missing one (retrying cannot help),
// and nothing crashes.
struct NoSetCase {
    const char* name;
    std::string set;
    bool online;
    int storedStages;
    bool told;
};

class NoLevelSetTest : public DailyChallengesFlowTest,
                       public ::testing::WithParamInterface<NoSetCase> {};

TEST_P(NoLevelSetTest, TellsOrAsks) {
    const NoSetCase& c = GetParam();
    Boot(c.set);
    internet->online = c.online;
    DailyChallengesDataManager::SaveDay(kYear, kMonth, kDay, c.storedStages);
    Start(EnterType::start_screen);
    EXPECT_FALSE(InPlay());
    EXPECT_EQ(h.popups.info->GetNode().ActiveSelf(), c.told);
    if (c.told) {
        EXPECT_EQ(h.popups.info->titleText->GetText(),
                  LocalizationManager::GetLoca("key_dailychallenge_no_config_title"));
        EXPECT_TRUE(h.startPause->IsShowing());
        EXPECT_FALSE(dc->Busy());
    } else {
        EXPECT_TRUE(h.needLoad->WaitsForOk());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, NoLevelSetTest,
    ::testing::Values(
        NoSetCase{"missing_online", "", true, 0, true},
        NoSetCase{"missing_offline", "", false, 0, false},
        NoSetCase{"no_entry_for_the_day", R"({"Days":[{"day":22,"scenes":["s_a","s_b","s_c"]}]})",
                  false, 0, true},
        NoSetCase{"too_few_scenes", R"({"Days":[{"day":23,"scenes":["s_a"]}]})", false, 1, true}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace

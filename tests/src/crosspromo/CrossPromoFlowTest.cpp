// The list flow as a player meets it in reward mode: the store visit, a claim
// before the game is installed (try again), the claim once it is, the hints and
// the list closing by itself when nothing is left to offer.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "UiFixture.h"
#include "engine/bundle/BundleWriter.h"
#include "engine/bundle/Manifest.h"
#include "engine/net/WebClient.h"
#include "src/crosspromo/CrossPromoBannerBuilder.h"
#include "src/crosspromo/CrossPromoConfirmScreen.h"
#include "src/crosspromo/CrossPromoManager.h"
#include "src/crosspromo/CrossPromoPauseScreenBtn.h"
#include "src/crosspromo/CrossPromoPopupController.h"
#include "src/crosspromo/CrossPromoScreen.h"
#include "src/crosspromo/CrossPromoSettingsBanner.h"
#include "src/data/StoreLinks.h"
#include "src/localization/DeviceTools.h"
#include "src/ui/InfoPopupScreen.h"
#include "src/ui/OptionsScreen.h"
#include "tests/support/PlayFakes.h"

namespace {

namespace fs = std::filesystem;
using namespace quorvane::modules::crosspromo;

// Plays the promotion's screens with a real manager behind them and checks which screen is up,
// what the store was asked to open, which events were logged and how the hint balance changed.
// SetUp puts configuration, level table and packaged files on disk, then builds the UI and adds
// the manager, stepping frames until it is inited; WebPoll lets those frames poll the web client.
// A test then alternates Tap with Run, which gives screens time to open and close. The game data,
// manager and popup controller keep static state, so a test that changes the configuration has to
// restart the game data before using it.
class WebPoll final : public engine::IRuntimeSystem {
public:
    explicit WebPoll(engine::WebClient& web) : web_(web) {}
    void PollEvents(engine::Runtime&) override { web_.Poll(); }

private:
    engine::WebClient& web_;
};

// Creates the parent folders first, so callers can name nested paths. Binary mode keeps bundle
// bytes unchanged. A failed open ends only this function, as ASSERT returns from the function it
// stands in; the caller carries on with the failure recorded.
void Write(const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    std::FILE* f = std::fopen(path.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    std::fwrite(text.data(), 1, text.size(), f);
    std::fclose(f);
}

class CrossPromoFlowTest : public UiFixture {
protected:
    engine::WebClient web;
    // Holds web by reference, so it is declared after it: members are built in order and destroyed
    // in reverse.
    WebPoll poll{web};
    quorvane::ui::UiRootHandles h;
    // The popup controller gets this as a raw pointer, so the kit has to stay alive until the
    // controller is reset in TearDown.
    std::unique_ptr<quorvane::ui::UiKit> kit;
    test_support::RecordingEvents* events = nullptr;
    // Links handed to the store opener, in order, in place of a real store being opened.
    std::vector<std::string> opened;
    fs::path streaming, persist;

    void SetUp() override {
        UiFixture::SetUp();
        CrossPromoManager::ResetForTests();
        CrossPromoPopupController::ResetForTests();
        // The configuration and the table have to exist before InitGame, because the configuration
        // is loaded once and then kept.
        WriteConfig(R"({"CrossPromo_Active":1,"CrossPromo_RewardMode_Active":1})");
        // Writes LevelSettings_1_50.json with only three rows, levels 1 to 3, which is as far as
        // these tests go.
        WriteTable(1, 50, 1, 3);
        InitGame();
        runtime.AddSystem(poll);
        h = BuildUi();
        events = &runtime.CreateNode("Events").AddBehaviour<test_support::RecordingEvents>();
        h.manager->events = events;
        kit = std::make_unique<quorvane::ui::UiKit>(nullptr);
        CrossPromoPopupController::SetupDI({.kit = kit.get()});
        // Returning true reports the link as opened, so the flow goes on as after a real store
        // visit.
        StoreLinks::SetOpener([this](const std::string& url) {
            opened.push_back(url);
            return true;
        });
        streaming = dir.Path() / "streaming_assets";
        persist = dir.Path() / "persist";
        // The package name here is the one the first test later lists as installed, and the count
        // of 3 is the number of hints it expects to gain.
        Write(
            streaming / "crosspromo/crosspromo.json",
            R"({"Elements":[{"ElemName":"Tidepool","StorePathAndroid":"market://details?id=com.brindlemark.tidepool","PackageIDAndroid":"com.brindlemark.tidepool","CreativeBundle":"tidepool","Reward":{"rewtype":0,"count":3}}]})");
        engine::BundleWriter writer;
        // The bundle itself is well formed, only its picture is not. These tests need the record
        // and its buttons, not the image.
        ASSERT_TRUE(writer.Add("popup_screen.png", std::string("not a png")));
        auto bundle = writer.Build().value();
        Write(streaming / "crosspromo/bundles/tidepool", std::string(bundle.begin(), bundle.end()));
        // Computed from the very bytes written above, so bundle and manifest agree.
        Write(streaming / "crosspromo/bundles/tidepool.manifest",
              engine::Manifest::Of(bundle).ToJson());
        // The promotion address points at this empty folder and the persistent folder is not
        // filled either, which leaves the packaged files as the source.
        fs::create_directories(dir.Path() / "noserver");
        runtime.CreateNode("CrossPromo")
            .AddBehaviour<CrossPromoManager>(ContentSources{
                .runtime = &runtime,
                .web = &web,
                .locations = {.streamingAssetsDir = streaming,
                              .persistentDataDir = persist,
                              .promoBaseUrl = FileUtils::FileUrl(dir.Path() / "noserver") + "/"}});
        // The file:// reads run on the web client's thread; give it the core meanwhile.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        // Bounded by real time and not by a number of frames, since the reads take as long as
        // their thread needs. After twenty seconds the loop just ends and the assertion below
        // decides; a fatal failure in SetUp keeps the test body from running.
        while (!CrossPromoManager::IsInited() && std::chrono::steady_clock::now() < deadline) {
            runtime.Step(1.f / 60.f);
            if (web.InFlight() > 0) {
                std::this_thread::sleep_for(std::chrono::microseconds(200));
            }
        }
        ASSERT_TRUE(CrossPromoManager::PromoActive());
    }
    void TearDown() override {
        // The opener captures this fixture, so it is taken out before the fixture goes away.
        StoreLinks::ResetForTests();
        CrossPromoPopupController::ResetForTests();
        CrossPromoManager::ResetForTests();
        devicetools::DeviceTools::ResetForTests();
        UiFixture::TearDown();
    }
    // For use only while the list is open, so callers run frames after the tap that opens it. The
    // screen is looked up on each call, because the list closes and reopens during a test.
    CrossPromoScreen& List() {
        EXPECT_NE(CrossPromoScreen::Current(), nullptr);
        return *CrossPromoScreen::Current();
    }
    // UIManager hands the popup out under a more general type; the cast gives access to okBtn and
    // IsOpen.
    quorvane::ui::InfoPopupScreen& Info() {
        return *dynamic_cast<quorvane::ui::InfoPopupScreen*>(
            &quorvane::ui::UIManager::GetInfoPopupScreen());
    }
};

// The single game passes through three states: download offered, reward offered after the store
// visit, and gone once rewarded. The claim is tapped twice, first without the package and then
// with it, and only the second may change the hint balance.
TEST_F(CrossPromoFlowTest, StoreVisitTryAgainThenTheRewardAndTheListClosesByItself) {
    std::vector<bool> completed;
    CrossPromoPopupController::ShowPopup(CrossPromoPopupWhoRequested::StartScreenBtn,
                                         [&](bool shown) { completed.push_back(shown); });
    Run(1.f);
    ASSERT_EQ(List().Elems().size(), 1u);
    // Before the store visit the row offers the download only; the tap below swaps the two
    // buttons.
    EXPECT_TRUE(List().Elems()[0].download->GetNode().ActiveSelf());
    EXPECT_FALSE(List().Elems()[0].getReward->GetNode().ActiveSelf());
    EXPECT_TRUE(Tap(*List().Elems()[0].download));
    ASSERT_EQ(opened.size(), 1u);
    Run(0.1f);
    ASSERT_TRUE(List().Elems()[0].getReward->GetNode().ActiveInHierarchy()) << "refilled";
    EXPECT_TRUE(Tap(*List().Elems()[0].getReward));
    Run(1.f);
    EXPECT_EQ(CrossPromoScreen::Current(), nullptr);
    ASSERT_NE(CrossPromoConfirmScreen::Current(), nullptr);

    // Not installed yet: try again, and the confirmation comes back.
    Tap(*CrossPromoConfirmScreen::Current()->m_GetRewardBtn);
    Run(1.f);
    ASSERT_TRUE(Info().IsOpen());
    Tap(*Info().okBtn);
    Run(1.f);
    ASSERT_NE(CrossPromoConfirmScreen::Current(), nullptr);
    // Read after the refused claim, so the comparison below measures what the successful one
    // added.
    const int hints = GlobalGameData::BoosterHintCount();

    // Installing is played by a text file of package names, one to a line.
    Write(dir.Path() / "installed.txt", "com.brindlemark.tidepool\n");
    devicetools::DeviceTools::SetInstalledPackagesFile((dir.Path() / "installed.txt").string());
    Tap(*CrossPromoConfirmScreen::Current()->m_GetRewardBtn);
    Run(1.f);
    EXPECT_EQ(GlobalGameData::BoosterHintCount(), hints + 3);
    ASSERT_TRUE(Info().IsOpen());
    Tap(*Info().okBtn);
    Run(1.f);
    EXPECT_EQ(CrossPromoScreen::Current(), nullptr) << "nothing left to offer";
    // Comparing the whole vector also shows that the callback ran exactly once, despite the popups
    // that came and went in between.
    EXPECT_EQ(completed, (std::vector<bool>{true}));
    EXPECT_EQ(events->Count("cross_promotion:0:1:1:::0"), 1u) << "the list opened";
    EXPECT_EQ(events->Count("cross_promotion:2:1:1:Tidepool::0"), 1u) << "get_app";
    // The claim was tapped twice, yet one reward event is allowed, so the refused attempt must not
    // log one as well.
    EXPECT_EQ(events->Count("cross_promotion:3:1:1:Tidepool:hint:3"), 1u) << "get_reward";
}

// Asks three times at the same placement. The first is refused because noFill is false, the second
// shows the list, and the third is refused although noFill is still true, because the run has had
// its offer.
TEST_F(CrossPromoFlowTest, TheBetweenLevelsOfferOnlyWhereTheAdNetworkHadNoAdAndOnceARun) {
    int interstitials = 0;
    bool noFill = false;
    // Both callbacks capture locals by reference, so flipping noFill later changes the answer
    // without another SetupDI.
    CrossPromoPopupController::SetupDI({.kit = kit.get(),
                                        .noFill = [&](int) { return noFill; },
                                        .countsAsInterstitial = [&] { ++interstitials; }});
    WriteConfig(R"({"CrossPromo_Active":1,"CrossPromo_NextLevelLogic_Active":1,)"
                R"("CrossPromo_NextLevelLogic_StartOnLevel":2})");
    // Drops the configuration loaded in SetUp; without this the file just written would not be
    // read.
    GlobalGameData::ResetForTests();
    InitGame();
    // Level 2 meets StartOnLevel exactly, so the first refusal cannot be blamed on the level.
    GlobalGameData::SetLevel(2);
    std::vector<bool> answers;
    auto ask = [&] {
        CrossPromoPopupController::ShowPopupGameNextLevel(
            CrossPromoPopupController::kGameNextLevelBefore,
            [&](bool shown) { answers.push_back(shown); });
        Run(1.f);
    };
    ask();  // the network has an ad
    noFill = true;
    ask();
    ASSERT_NE(CrossPromoScreen::Current(), nullptr);
    // Closed before the third request, so that its refusal does not come from a list still on
    // screen.
    Tap(*List().CloseBtn);
    Run(1.f);
    ask();  // later in the same run
    EXPECT_EQ(answers, (std::vector<bool>{false, true, false}));
    // Only the request that showed the list counts as an interstitial, not the two refused ones.
    EXPECT_EQ(interstitials, 1);
}

// The start/pause screen's button shows from its level on and the settings banner at once,
// each while a game is left to offer; a tap opens the list for its placement, and a game
// fully rewarded (nothing left in reward mode) hides both. Switched off, neither is built.
TEST_F(CrossPromoFlowTest, TheButtonAndTheSettingsBannerOpenTheListWhileAGameIsLeft) {
    WriteConfig(R"({"CrossPromo_Active":1,"CrossPromo_RewardMode_Active":1,)"
                R"("CrossPromo_PauseScreenBtn_Active":1,"CrossPromo_PauseScreenBtn_ShowOnLevel":3,)"
                R"("CrossPromo_SettingsBanner_Active":1})");
    GlobalGameData::ResetForTests();
    InitGame();
    using quorvane::ui::UIManager;
    auto& options = *h.popups.options;
    // Two separate panels, handed to the options popup below, let its own switch between pause and
    // settings decide which of the two is visible.
    auto& pausePlace = kit->Stretch(options.windowRt->GetNode(), "PausePlace");
    auto& settingsPlace = kit->Stretch(options.windowRt->GetNode(), "SettingsPlace");
    options.pauseOnlyPanel = &pausePlace.GetNode();
    options.settingsOnlyPanel = &settingsPlace.GetNode();
    auto* button = CrossPromoBannerBuilder::BuildPauseScreenBtn(*kit, pausePlace.GetNode(),
                                                                {0.f, 1.f}, 120.f, {36.f, -36.f});
    auto* banner = CrossPromoBannerBuilder::BuildSettingsBanner(*kit, settingsPlace.GetNode(),
                                                                {0.f, 1.f}, 120.f, {36.f, -36.f});
    ASSERT_NE(button, nullptr);
    ASSERT_NE(banner, nullptr);
    auto& buttonNode = button->GetNode();
    auto& bannerNode = banner->GetNode();
    // Taps the node's button, notes whether the list came up and closes it again, so the options
    // popup underneath is ready for the next step.
    auto open = [&](engine::Node& node) {
        EXPECT_TRUE(Tap(*node.GetBehaviour<engine::Button>()));
        Run(1.f);
        const bool listed = CrossPromoScreen::Current() != nullptr;
        if (listed) {
            Tap(*List().CloseBtn);
            Run(1.f);
        }
        return listed;
    };

    UIManager::ShowOptionsPause({});
    Run(1.f);
    EXPECT_FALSE(buttonNode.ActiveInHierarchy()) << "level 1, below the button's level";
    EXPECT_FALSE(bannerNode.ActiveInHierarchy()) << "the settings' banner, while paused";
    // The popup is already open and no frame runs before the next check, so the button has to
    // react to the level change itself.
    GlobalGameData::SetLevel(3);
    ASSERT_TRUE(buttonNode.ActiveInHierarchy());
    EXPECT_TRUE(open(buttonNode));
    EXPECT_EQ(events->Count("cross_promotion:0:1:1:::0"), 1u) << "start_window";
    Tap(*options.okBtn);
    Run(1.f);

    UIManager::ShowOptions({});
    Run(1.f);
    EXPECT_FALSE(buttonNode.ActiveInHierarchy()) << "the pause view's button, in the settings";
    ASSERT_TRUE(bannerNode.ActiveInHierarchy());
    EXPECT_TRUE(open(bannerNode));
    // The second field is 0 for the settings placement and was 1 for the start and pause button
    // above.
    EXPECT_EQ(events->Count("cross_promotion:0:0:1:::0"), 1u) << "settings";

    const auto games = CrossPromoManager::GetAllGameData();
    ASSERT_EQ(games.size(), 1u);
    // Rewards the only game directly, without store visit or claim. No frame runs before the
    // checks, so both nodes must hide as part of this call.
    CrossPromoManager::RecieveReward(games[0]);
    EXPECT_FALSE(CrossPromoManager::PromoActive());
    EXPECT_FALSE(bannerNode.ActiveSelf());
    EXPECT_FALSE(buttonNode.ActiveSelf());

    // The promotion as a whole stays on here; only the two placement switches are 0, and they
    // alone should make the builders return null.
    WriteConfig(R"({"CrossPromo_Active":1,"CrossPromo_PauseScreenBtn_Active":0,)"
                R"("CrossPromo_SettingsBanner_Active":0})");
    GlobalGameData::ResetForTests();
    InitGame();
    EXPECT_EQ(CrossPromoBannerBuilder::BuildPauseScreenBtn(*kit, pausePlace.GetNode(), {0.f, 1.f},
                                                           120.f, {}),
              nullptr);
    EXPECT_EQ(CrossPromoBannerBuilder::BuildSettingsBanner(*kit, settingsPlace.GetNode(),
                                                           {0.f, 1.f}, 120.f, {}),
              nullptr);
}

}  // namespace

// The start, pause, finish and time-up screens through the screen manager,
// pressed as a player would, and the view frames of the stage interface.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiFixture.h"
#include "engine/render/Camera.h"
#include "src/ui/AddTimeScreen.h"
#include "src/ui/EnglishTexts.h"
#include "src/ui/FinishScreen.h"
#include "src/ui/GamePrestartScreen.h"
#include "src/ui/GlobalBackground.h"
#include "src/ui/OptionsScreen.h"
#include "src/ui/StartPauseScreen.h"
#include "src/ui/TimerText.h"
#include "src/ui/UiKit.h"

namespace {

using quorvane::ui::AddTimeScreen;
using quorvane::ui::StartPauseScreen;
using quorvane::ui::UIManager;
using quorvane::ui::UiRoot;

class ScreensFlowTest : public UiFixture {
protected:
    // The handles BuildUi returns. Tests press and read the widgets through them, while the
    // screens themselves are mostly driven through the static calls of UIManager.
    quorvane::ui::UiRootHandles h;
    // Names in the order OnScreenFirstShownEvent reports them. A test compares the whole list, so
    // an extra or repeated report fails it.
    std::vector<std::string> shown;

    void SetUp() override {
        UiFixture::SetUp();
        h = BuildUi();
        UIManager::OnScreenFirstShownEvent().Add(
            this, [this](const std::string& name) { shown.push_back(name); });
    }
};

TEST_F(ScreensFlowTest, StartScreenPlayReportsOnceAndLeavesTheFaderUp) {
    GlobalGameData::SetLevel(4);
    // With the fader already up, the start screen need not wait for a fade-in before it appears.
    UIManager::ShowFaderNow();
    std::vector<StartPauseScreen::BtnTypes> choices;
    UIManager::StartPauseScreenShow(StartPauseScreen::ScreenType::Start,
                                    [&](StartPauseScreen::BtnTypes b) { choices.push_back(b); });
    // Tap alone may succeed because something else took the press. The check fails only if the tap
    // was taken and a choice was also reported.
    EXPECT_FALSE(Tap(*h.playButton) && !choices.empty()) << "not pressable while showing";
    Run(1.f);
    EXPECT_FALSE(h.fader->GetNode().ActiveSelf()) << "the start screen reveals itself";
    EXPECT_EQ(shown, (std::vector<std::string>{"start"}));
    ASSERT_TRUE(h.playButton->IsInteractable());
    EXPECT_EQ(quorvane::ui::UiKit::ButtonLabel(*h.playButton)->GetText(), "Play level 4");

    Tap(*h.playButton);
    Tap(*h.playButton);  // a second press during the hide does nothing
    Run(1.f);
    // The third press comes after the hide has finished. All three together must produce a single
    // Play.
    Tap(*h.playButton);
    EXPECT_EQ(choices, (std::vector<StartPauseScreen::BtnTypes>{StartPauseScreen::BtnTypes::Play}));
    EXPECT_FALSE(h.startPause->GetNode().ActiveSelf());
    EXPECT_TRUE(h.fader->IsCovering()) << "the receiver of the choice lowers the fader";
}

// The fader's fade-in reversed while the start screen waits to be covered: the screen
// shows all the same, and Play can be pressed.
TEST_F(ScreensFlowTest, AStartScreenWhoseCoverIsReversedStillShows) {
    // Without a ShowFaderNow first, the start screen has to wait for the fader to cover. The
    // choice callback may be null.
    UIManager::StartPauseScreenShow(StartPauseScreen::ScreenType::Start, nullptr);
    Run(0.1f);
    // At 0.1 s the fade-in is still running, so this turns it back and the screen is never
    // covered. A start screen that waited only for the cover would never appear.
    UIManager::HideFader(nullptr);
    Run(1.5f);
    EXPECT_FALSE(h.fader->GetNode().ActiveSelf());
    EXPECT_TRUE(h.startPause->GetNode().ActiveSelf());
    EXPECT_FLOAT_EQ(h.startPause->cg->Alpha(), 1.f);
    EXPECT_TRUE(h.playButton->IsInteractable());
}

TEST_F(ScreensFlowTest, StartScreenTurnsGameModeOffAndBackOnWhenLeft) {
    engine::Node& camNode = runtime.CreateNode("Cam");
    auto& cam = camNode.AddBehaviour<engine::Camera>(screen);
    // Gives the manager a camera to switch, so that game mode can be observed on both the camera
    // and the game canvas.
    h.manager->gameCameraBottom = &cam;
    UIManager::StartPauseScreenShow(StartPauseScreen::ScreenType::Start, nullptr);
    Run(1.5f);  // fader in, screen in, fader out (it takes taps until it is gone)
    EXPECT_FALSE(cam.Enabled());
    EXPECT_FALSE(h.manager->canvasGameUI->ActiveSelf());
    // No Run follows the tap: the camera and the canvas must be back on by the time the press
    // returns, not at the end of the hide.
    Tap(*h.playButton);
    EXPECT_TRUE(cam.Enabled()) << "on as soon as the hide begins";
    EXPECT_TRUE(h.manager->canvasGameUI->ActiveSelf());
}

TEST_F(ScreensFlowTest, PauseShowsWithoutTheFaderAndContinueResumes) {
    int resumed = 0;
    // Pause opens the options screen in its Pause view, not the StartPauseScreen. As there is no
    // cover to wait for, it already counts as open when the call returns.
    UIManager::ShowOptionsPause([&] { ++resumed; });
    quorvane::ui::OptionsScreen& pause = *h.popups.options;
    EXPECT_TRUE(pause.IsOpen());
    EXPECT_EQ(pause.CurrentViewType(), quorvane::ui::OptionsScreen::ViewType::Pause);
    EXPECT_FALSE(h.fader->IsShown());
    EXPECT_FALSE(h.startPause->IsShowing());
    Run(1.f);
    EXPECT_EQ(pause.btnText->GetText(), "Resume");
    EXPECT_EQ(shown, (std::vector<std::string>{"pause"}));
    // The press starts the hide, and by the end of the following second the resume callback has
    // run once and the screen is closed.
    Tap(*pause.okBtn);
    Run(1.f);
    EXPECT_EQ(resumed, 1);
    EXPECT_FALSE(pause.IsOpen());
}

TEST_F(ScreensFlowTest, HideAnimOnAHiddenStartScreenCompletesAtOnceWithoutTheFader) {
    bool done = false;
    // A screen that is not up has nothing to hide, so the completion runs inside the call and the
    // fader is not raised for it.
    UIManager::DeactivateStartScreen([&] { done = true; });
    EXPECT_TRUE(done);
    EXPECT_FALSE(h.fader->IsShown());
}

TEST_F(ScreensFlowTest, FinishScreenRevealsThenNextCallsBackOnceAndHideCovers) {
    GlobalGameData::SetLevel(7);
    int next = 0;
    UIManager::ShowFinishScreen([&] { ++next; });
    // At 0.4 s the finish screen is still revealing itself and Next is locked. About 2.9 s after
    // the call the reveal has ended and the fader is gone.
    Run(0.4f);
    EXPECT_FALSE(h.nextButton->IsInteractable());
    Run(2.5f);
    EXPECT_TRUE(h.finish->IsShown());
    EXPECT_EQ(h.finish->descrText->GetText(), "Level 7 complete!");
    EXPECT_FALSE(h.fader->GetNode().ActiveSelf());
    EXPECT_EQ(shown, (std::vector<std::string>{"finish"}));
    Tap(*h.nextButton);
    // The second press must not report again, or the caller would advance two levels.
    Tap(*h.nextButton);
    EXPECT_EQ(next, 1);
    bool hidden = false;
    // Hiding raises the fader, and its completion comes between 0.3 s and 0.7 s. By then the
    // screen is inactive and the fader covers, ready for whatever is shown next.
    UIManager::HideFinishScreen([&] { hidden = true; });
    Run(0.3f);
    EXPECT_FALSE(hidden);
    Run(0.4f);
    EXPECT_TRUE(hidden);
    EXPECT_FALSE(h.finish->GetNode().ActiveSelf());
    EXPECT_TRUE(h.fader->IsCovering());
}

// Each showing of the card gives that level's figures: the seconds left (no time after a
// level without a countdown) and the wrong taps; the banner starts once the text is in.
TEST_F(ScreensFlowTest, FinishCardShowsEachLevelsFiguresAndStartsTheBanner) {
    struct Case {
        int secondsLeft;
        int wrongTaps;
    };
    int wrong = 0;
    int bannerStarts = 0;
    // The screen asks for the figure through a function. Capturing the local by reference lets
    // each round of the loop change the answer without setting the hook again.
    h.finish->wrongTaps = [&] { return wrong; };
    h.finish->bannerStartInit = [&] { ++bannerStarts; };
    int shows = 0;
    // The same card is shown three times in a row. 75 shows the time cell, 0 must hide it and 9
    // must bring it back, so a state left over from the previous level is caught. Wrong taps are
    // shown even when they are 0.
    for (const Case& c : {Case{75, 2}, Case{0, 0}, Case{9, 13}}) {
        GlobalGameData::SetTimer(c.secondsLeft);
        wrong = c.wrongTaps;
        UIManager::ShowFinishScreen([] {});
        ++shows;
        Run(0.4f);
        // In the second round, for example, shows is 2: the count must still be 1 after 0.4 s and
        // reach 2 by 3 s.
        EXPECT_EQ(bannerStarts, shows - 1) << "not before the description";
        Run(2.6f);
        ASSERT_TRUE(h.finish->IsShown());
        EXPECT_EQ(bannerStarts, shows);
        EXPECT_EQ(h.finish->timeLeftCell->ActiveSelf(), c.secondsLeft > 0) << c.secondsLeft;
        if (c.secondsLeft > 0) {
            EXPECT_EQ(h.finish->timeLeftText->GetText(),
                      quorvane::ui::TimerText::Format(c.secondsLeft));
        }
        EXPECT_EQ(h.finish->wrongTapsText->GetText(), std::to_string(c.wrongTaps));
        // Takes the card down without an animation, so the next round starts from a hidden screen.
        UIManager::HideFinishScreenImmediate();
    }
}

TEST_F(ScreensFlowTest, TimeUpRestartHidesThenReportsOnce) {
    // The reward set here is the number the ad button offers, hence "+20 seconds" below.
    GlobalGameData::SetRewardTimeStandartMode(20);
    std::vector<AddTimeScreen::BtnTypes> choices;
    UIManager::AddTimeScreenShow([&](AddTimeScreen::BtnTypes b) { choices.push_back(b); });
    Run(0.6f);
    EXPECT_EQ(h.addTime->adsBtnText->GetText(), "+20 seconds");
    EXPECT_EQ(shown, (std::vector<std::string>{"timeup"}));
    // Restart closes the screen first and reports afterwards, so the list is still empty right
    // after the press. The second press finds the screen hidden and adds nothing.
    Tap(*h.addTimeRestartButton);
    EXPECT_TRUE(choices.empty()) << "reported once hidden";
    Run(0.6f);
    Tap(*h.addTimeRestartButton);
    EXPECT_EQ(choices, (std::vector<AddTimeScreen::BtnTypes>{AddTimeScreen::BtnTypes::RestartBtn}));
    EXPECT_FALSE(h.addTime->GetNode().ActiveSelf());
}

TEST_F(ScreensFlowTest, TimeUpAdButtonReportsAndTheOfferStaysUntilHidden) {
    std::vector<AddTimeScreen::BtnTypes> choices;
    UIManager::AddTimeScreenShow([&](AddTimeScreen::BtnTypes b) { choices.push_back(b); });
    Run(0.6f);
    // Unlike Restart, the ad button reports within the press and leaves the screen open. The
    // receiver has to close it with AddTimeScreenHide, which also takes it off the popup stack.
    Tap(*h.addTimeAdsButton);
    EXPECT_EQ(choices, (std::vector<AddTimeScreen::BtnTypes>{AddTimeScreen::BtnTypes::AdsBtn}));
    EXPECT_TRUE(h.addTime->IsOpen());
    bool hidden = false;
    UIManager::AddTimeScreenHide([&] { hidden = true; });
    Run(0.6f);
    EXPECT_TRUE(hidden);
    EXPECT_FALSE(h.addTime->GetNode().ActiveSelf());
    EXPECT_TRUE(quorvane::ui::BaseScreen::ActivePopups().empty());
}

// The word depends on how the number ends, not on its size. 21 has index 1 and reads "second"; 22
// has index 2 and 20 has index 3, and both read "seconds". 11 does not follow 21, and 12 does not
// follow 22: it has index 3.
TEST(AddTimeScreenLabel, PluralFormFollowsTheNumber) {
    struct Case {
        int seconds;
        std::string text;
    };
    for (const Case& c : {Case{20, "+20 seconds"}, Case{21, "+21 second"}, Case{22, "+22 seconds"},
                          Case{11, "+11 seconds"}}) {
        EXPECT_EQ(AddTimeScreen::AdsButtonLabel(c.seconds), c.text) << c.seconds;
    }
    EXPECT_EQ(quorvane::ui::EnglishTexts::DeclensionIndex(20), 3);
    EXPECT_EQ(quorvane::ui::EnglishTexts::DeclensionIndex(21), 1);
    EXPECT_EQ(quorvane::ui::EnglishTexts::DeclensionIndex(22), 2);
    EXPECT_EQ(quorvane::ui::EnglishTexts::DeclensionIndex(12), 3);
}

TEST_F(ScreensFlowTest, ViewFramesStackTwoWholePicturesBetweenTheBars) {
    // The frames are fractions of the screen with y growing upwards, so the checks multiply by
    // 1080 and 1920 to get pixels.
    engine::Rect bottom = h.gameFrameBottom();
    engine::Rect top = h.gameFrameTop();
    // Centred 4:3 frames above the item panel and the banner's strip.
    EXPECT_NEAR(bottom.x + bottom.width / 2.f, 0.5f, 1e-4);
    // The ratio has to be taken in pixels: equal fractions of a 1080 by 1920 screen would not be
    // equal lengths.
    EXPECT_NEAR(bottom.width * 1080.f / (bottom.height * 1920.f), 4.f / 3.f, 1e-3);
    EXPECT_NEAR(bottom.y * 1920.f, UiRoot::kBannerHeight + UiRoot::kPanelHeight, 0.1f);
    // At 4:3, a height of 700 pixels means a width of about 933 of the 1080 available.
    EXPECT_GT(bottom.height * 1920.f, 700.f) << "the pictures stay large";
    EXPECT_NEAR(top.height, bottom.height, 1e-5);
    EXPECT_GT(top.y, bottom.y + bottom.height) << "the top view above the bottom one";
    // 0.05 of the height is 96 pixels at 1920.
    EXPECT_LT(top.y + top.height, 1.f - 0.05f) << "room for the status bar";
}

TEST_F(ScreensFlowTest, StageInterfaceFadesInAndReportsTheLevelOnce) {
    // Clears the interface at once, so the fade that follows starts from alpha 0.
    UIManager::HideStageUI();
    EXPECT_FLOAT_EQ(h.manager->mainUITopContainer0->Alpha(), 0.f);
    bool done = false;
    UIManager::ShowStageUIAnim([&] { done = true; });
    Run(0.6f);
    EXPECT_TRUE(done);
    EXPECT_FLOAT_EQ(h.manager->mainUITopContainer0->Alpha(), 1.f);
    // A second showing, this time without a completion. It must not add another "level" to the
    // names.
    UIManager::ShowStageUIAnim();
    Run(0.6f);
    EXPECT_EQ(shown, (std::vector<std::string>{"level"}));
}

TEST_F(ScreensFlowTest, TimerPanelFollowsTheTimerSetting) {
    WriteConfig(R"({"TimerToggleActive": 1})");
    GlobalGameData::ResetForTests();
    // The panel is checked only after UpdateStageUI, once with the setting off and once with it
    // on. The config keeps the timer toggle active in both cases.
    GlobalGameData::SetTimerEnabled(false);
    UIManager::UpdateStageUI();
    EXPECT_FALSE(h.manager->timerTextPanel->ActiveSelf());
    GlobalGameData::SetTimerEnabled(true);
    UIManager::UpdateStageUI();
    EXPECT_TRUE(h.manager->timerTextPanel->ActiveSelf());
}

// Kept apart from ScreensFlowTest, whose SetUp builds the interface without the flag that adds a
// boot screen.
class BootScreenTest : public UiFixture {};

TEST_F(BootScreenTest, ProgressCreepsAndHideDestroysTheScreen) {
    auto h = BuildUi({}, true);
    auto* boot = h.manager->prestartScreen.Get();
    ASSERT_NE(boot, nullptr);
    // The first value is the progress reached, the second the next step to creep towards. The bar
    // is near 0.5 after 0.25 s and then moves on by itself, past 0.55 in the following 1.5 s.
    UIManager::GamePrestartScreenSetProgress(0.5f, 0.75f);
    Run(0.25f);
    EXPECT_NEAR(boot->Progress(), 0.5f, 0.02f);
    Run(1.5f);
    EXPECT_GT(boot->Progress(), 0.55f) << "creeps towards the next step";
    UIManager::GamePrestartScreenSetProgress(0.3f, 0.f);
    EXPECT_FLOAT_EQ(boot->Progress(), 0.3f) << "a lower value moves back at once";
    int hidden = 0;
    // The hide ends by destroying the screen. The manager's handle then gives null, and the raw
    // boot pointer must not be used any more.
    UIManager::HideGamePrestartScreen([&] { ++hidden; });
    UIManager::GamePrestartScreenSetProgress(0.9f, 0.f);  // ignored from now on
    Run(0.7f);
    EXPECT_EQ(hidden, 1);
    EXPECT_EQ(h.manager->prestartScreen.Get(), nullptr);
    UIManager::HideGamePrestartScreen([&] { ++hidden; });
    EXPECT_EQ(hidden, 2) << "no boot screen: at once";
}

TEST(UIManagerWithoutScreens, EverythingCompletesAtOnce) {
    // No fixture and no BuildUi here: after the reset the manager has no screens to drive, and
    // callers must still get their answers or the game would stall.
    UIManager::ResetForTests();
    int calls = 0;
    UIManager::ShowFader([&] { ++calls; });
    UIManager::HideFader([&] { ++calls; });
    UIManager::ShowFinishScreen([&] { ++calls; });
    UIManager::StartPauseScreenShow(StartPauseScreen::ScreenType::Start,
                                    [&](StartPauseScreen::BtnTypes b) {
                                        // The expected choice adds 1 and any other adds 100, so a
                                        // total of 5 proves both the number of calls and the
                                        // choices. With one wrong choice the sum would be 104.
                                        calls += b == StartPauseScreen::BtnTypes::Play ? 1 : 100;
                                    });
    UIManager::AddTimeScreenShow([&](AddTimeScreen::BtnTypes b) {
        calls += b == AddTimeScreen::BtnTypes::RestartBtn ? 1 : 100;
    });
    EXPECT_EQ(calls, 5);
}

}  // namespace

// The need-load popup (download form and offline lock) and the progress screen.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiFixture.h"
#include "src/data/DataContext.h"
#include "src/data/GlobalGameData.h"
#include "src/ui/NeedLoadLevelScreen.h"
#include "src/ui/PreloaderScreen.h"
#include "tests/support/FakeInternetChecker.h"
#include "tests/support/PlayFakes.h"

namespace {

using quorvane::ui::NeedLoadLevelScreen;
using quorvane::ui::PreloaderScreen;
using quorvane::ui::UIManager;
using Btn = NeedLoadLevelScreen::ActionBtnTypes;

// Checks when the need-load popup and the progress screen appear, answer and go away, on simulated
// time and with a fake internet checker. Build is called by the tests and not in a set-up step,
// because they need different configs and one test runs with no screens at all. It writes the
// config and table, starts the game, builds the interface and gives the popup the fake checker, so
// that a test can choose online or offline. The offline-lock tests at the end also use the clock
// and the saved data.
class LoadingScreensTest : public UiFixture {
protected:
    NeedLoadLevelScreen* needLoad = nullptr;
    PreloaderScreen* preloader = nullptr;
    test_support::FakeInternetChecker* internet = nullptr;

    // The files must be written before InitGame and the screens built after it. A failed ASSERT in
    // here leaves only this function and not the calling test, so internet may then still be null.
    void Build(const std::string& config = "{}") {
        WriteConfig(config);
        WriteTable(1, 50, 1, 3);
        InitGame();
        BuildUi();
        needLoad = UIManager::Instance()->needLoadLevelScreenUI;
        preloader = UIManager::Instance()->preloaderScreenUI;
        ASSERT_NE(needLoad, nullptr);
        ASSERT_NE(preloader, nullptr);
        // Once the screens are built, the static getters must return these very objects and no
        // longer the substitutes that answer when there is no interface.
        ASSERT_EQ(&UIManager::GetNeedLoadLevelScreen(), needLoad);
        ASSERT_EQ(&UIManager::GetPreloaderScreen(), preloader);
        internet =
            &runtime.CreateNode("internet").AddBehaviour<test_support::FakeInternetChecker>();
        needLoad->internet = internet;
    }
    // Looks at the whole chain of parents, so a button inside a hidden window counts as not
    // visible even if its own node is on. Null counts as not visible.
    bool Visible(engine::Node* node) const { return node && node->ActiveInHierarchy(); }
};

// Build is left out on purpose. The getters must still return something that answers before the
// call returns, with Ok for the popup, so that a game without screens does not hang.
TEST_F(LoadingScreensTest, WithoutScreensOkIsPressedAndPlayContinuesAtOnce) {
    std::vector<Btn> pressed;
    int done = 0;
    UIManager::GetNeedLoadLevelScreen().ShowForDLC([&](Btn b) { pressed.push_back(b); }, true);
    UIManager::GetNeedLoadLevelScreen().ShowFake([&] { ++done; });
    UIManager::GetPreloaderScreen().Hide([&] { ++done; });
    EXPECT_EQ(pressed, std::vector<Btn>{Btn::Ok});
    EXPECT_EQ(done, 2);
}

TEST_F(LoadingScreensTest, TheDownloadFormReportsTheLevelAndWhetherTheGameIsOnline) {
    Build();
    auto& events = runtime.CreateNode("events").AddBehaviour<test_support::RecordingEvents>();
    needLoad->events = &events;
    internet->online = false;
    needLoad->ShowForDLC([](Btn) {}, true);
    // The level and the connection are read at each showing: level 1 offline first, then 2 online,
    // although the popup was never closed in between.
    GlobalGameData::SetLevel(2);
    internet->online = true;
    needLoad->ShowForDLC([](Btn) {}, true);
    needLoad->ShowFake([] {});  // the offline-lock form reports nothing
    EXPECT_EQ(events.names, (std::vector<std::string>{"check_internet_popup 1 offline",
                                                      "check_internet_popup 2 online"}));
}

TEST_F(LoadingScreensTest, DownloadFormOkCallsBackOnceAndCloseButtonFollowsTheAsk) {
    Build();
    std::vector<Btn> pressed;
    // The flag decides on the close button: true shows the popup without it, false, further down,
    // with it.
    needLoad->ShowForDLC([&](Btn b) { pressed.push_back(b); }, true);
    Run(0.6f);
    EXPECT_FALSE(Visible(&needLoad->closeBtn->GetNode()));
    EXPECT_EQ(needLoad->CurPopupType(), NeedLoadLevelScreen::PopupTypes::DLC);
    EXPECT_TRUE(needLoad->WaitsForOk());
    ASSERT_TRUE(Tap(*needLoad->okBtn));
    // Whether this tap is accepted does not matter, so its result is not checked; the list must
    // hold a single Ok.
    Tap(*needLoad->okBtn);
    Run(0.1f);
    EXPECT_EQ(pressed, std::vector<Btn>{Btn::Ok}) << "a second press must not call back again";

    // The window again, now with the close button; the new callback hears the close.
    needLoad->HideWindowOnly(nullptr);
    Run(0.5f);
    EXPECT_FALSE(needLoad->WaitsForOk()) << "only the dimmed background is left";
    needLoad->ShowWindowOnly([&](Btn b) { pressed.push_back(b); }, false);
    Run(0.6f);
    EXPECT_TRUE(needLoad->WaitsForOk());
    ASSERT_TRUE(Visible(&needLoad->closeBtn->GetNode()));
    ASSERT_TRUE(Tap(*needLoad->closeBtn));
    EXPECT_EQ(pressed, (std::vector<Btn>{Btn::Ok, Btn::Close}));

    bool hidden = false;
    needLoad->Hide([&] { hidden = true; });
    Run(0.6f);
    EXPECT_TRUE(hidden);
    EXPECT_FALSE(needLoad->GetNode().ActiveSelf());
}

TEST_F(LoadingScreensTest, SpinnerShowsOnlyAfterItsDelay) {
    Build();
    bool shown = false;
    // The callback reports that the screen is up and does not wait for the spinner: it has come by
    // 1.9 s, while the spinner is due at 2 s. The negative second value means no automatic hide.
    preloader->Show(2.f, -1.f, false, [&] { shown = true; });
    EXPECT_TRUE(preloader->GetNode().ActiveSelf());
    Run(1.9f);
    EXPECT_TRUE(shown);
    EXPECT_FALSE(preloader->SpinnerShowing());
    EXPECT_FALSE(Visible(&preloader->preloader->GetNode()));
    // 1.9 + 0.5 = 2.4 s, which is past the delay and leaves 0.4 s for the spinner to fade in
    // fully.
    Run(0.5f);
    EXPECT_TRUE(preloader->SpinnerShowing());
    EXPECT_TRUE(Visible(&preloader->preloader->GetNode()));
    EXPECT_FLOAT_EQ(preloader->preloader->Alpha(), 1.f);

    // With the spinner up, the hide waits for its fade-out, then completes once.
    int hidden = 0;
    preloader->Hide([&] { ++hidden; });
    // Read before any frame has run, so a Hide that completed at once would be caught here.
    EXPECT_EQ(hidden, 0);
    Run(1.f);
    EXPECT_EQ(hidden, 1);
    EXPECT_FALSE(preloader->GetNode().ActiveSelf());
}

TEST_F(LoadingScreensTest, HideWithNoSpinnerShowingFinishesAtOnce) {
    Build();
    struct Case {
        const char* name;
        bool bar;
        float delay;
    };
    // In all three cases no spinner is up after 0.5 s, either because its delay is longer or
    // because the bar is used, so Hide has no fade to wait for.
    for (const Case& c : {Case{"spinner before its delay", false, 2.f}, Case{"bar mode", true, 0.f},
                          Case{"bar before its delay", true, 1.f}}) {
        SCOPED_TRACE(c.name);
        if (c.bar) {
            preloader->ShowProgress(c.delay, -1.f);
        } else {
            preloader->Show(c.delay, -1.f, false, nullptr);
        }
        Run(0.5f);
        int hidden = 0;
        preloader->Hide([&] { ++hidden; });
        EXPECT_EQ(hidden, 1);
        EXPECT_FALSE(preloader->GetNode().ActiveSelf());
        // Runs past the longest delay, 2 s. A delay that survived the hide would bring the screen
        // back or call back a second time.
        Run(3.f);
        EXPECT_EQ(hidden, 1);
        EXPECT_FALSE(preloader->SpinnerShowing()) << "a hidden screen never starts its spinner";
        EXPECT_FALSE(preloader->GetNode().ActiveSelf());
    }
    int inactive = 0;
    // Hiding a screen that is already off must still answer, or the caller would wait for ever.
    preloader->Hide([&] { ++inactive; });
    EXPECT_EQ(inactive, 1);
}

TEST_F(LoadingScreensTest, BarModeShowsWholePercent) {
    Build();
    preloader->ShowProgress(0.f, -1.f);
    EXPECT_TRUE(preloader->ProgressShowing());
    EXPECT_FALSE(preloader->SpinnerShowing());
    EXPECT_EQ(preloader->progressText->GetText(), "0%");
    struct Case {
        int in;
        int shown;
        const char* text;
    };
    // Values are held within 0 and 100 before use: 140 gives 100, "100%" and a fill of 1; -5 gives
    // 0, "0%" and an empty bar.
    for (const Case& c :
         {Case{37, 37, "37%"}, Case{100, 100, "100%"}, Case{140, 100, "100%"}, Case{-5, 0, "0%"}}) {
        preloader->SetProgressValue(c.in);
        EXPECT_EQ(preloader->ProgressValue(), c.shown);
        EXPECT_EQ(preloader->progressText->GetText(), c.text);
        EXPECT_FLOAT_EQ(preloader->progressFill->FillAmount(), static_cast<float>(c.shown) * 0.01f);
    }
}

TEST_F(LoadingScreensTest, NegativeAutoHideNeverHidesAndZeroOrMoreDoes) {
    Build();
    // Values other than -1 show that the sign decides and not one special number.
    for (float never : {-1.f, -0.5f, -30.f}) {
        SCOPED_TRACE(never);
        preloader->Show(0.f, never, false, nullptr);
        Run(5.f);
        EXPECT_TRUE(preloader->GetNode().ActiveSelf());
        preloader->HideImmediate();
        EXPECT_FALSE(preloader->GetNode().ActiveSelf());
    }
    // With 1 s the screen must still be there at 0.8 s and be gone at 1.2 s.
    preloader->ShowProgress(0.f, 1.f);
    Run(0.8f);
    EXPECT_TRUE(preloader->GetNode().ActiveSelf());
    Run(0.4f);
    EXPECT_FALSE(preloader->GetNode().ActiveSelf());
}

TEST_F(LoadingScreensTest, AdLoadingTextOnlyWithTheAdSpinner) {
    Build();
    bool shown = false;
    preloader->ShowAd([&] { shown = true; });
    EXPECT_TRUE(Visible(preloader->m_AdLoadingTextGO));
    EXPECT_TRUE(preloader->SpinnerShowing()) << "no delay for the ad spinner";
    Run(0.6f);
    EXPECT_TRUE(shown);
    // The plain spinner is shown on the still open ad screen, so the ad text must be taken away
    // and not carried over.
    preloader->Show(0.f, -1.f, true, nullptr);
    EXPECT_FALSE(Visible(preloader->m_AdLoadingTextGO));
    preloader->HideImmediate();
}

// The lock needs all of this at once: the feature active, 60 s since install and two levels
// finished in the session. The tests below miss one condition at a time.
constexpr const char* kLockConfig =
    R"({"LockGameIfNoInternetFeature": {"Active": 1, "StartAfterSeconds": 60,
        "AvailableLevelsCountPerSession": 2}})";

class OfflineLockTest : public LoadingScreensTest {
protected:
    // ShowFake offline with `levelsFinished` done this run, `seconds` after install.
    void ExpectContinuesAtOnce(const char* config, int levelsFinished, double seconds) {
        Build(config);
        internet->online = false;
        GlobalGameData::LevelsPerSessionFinished = levelsFinished;
        // Moves only the clock and runs no frames, so the answer checked below must come from
        // within ShowFake itself.
        clock.Advance(seconds);
        int done = 0;
        needLoad->ShowFake([&] { ++done; });
        EXPECT_EQ(done, 1);
        EXPECT_FALSE(needLoad->GetNode().ActiveSelf());
        // Going on freely must leave no stored flag, because the flag alone would lock the next
        // run.
        EXPECT_FALSE(DataContext::Current().HasKey(NeedLoadLevelScreen::SAVEDATA_WAS_LOCKED));
    }
};

TEST_F(OfflineLockTest, FeatureOffContinuesAtOnce) {
    // Five levels and 3600 s would lock under kLockConfig, so only the absent feature lets play go
    // on.
    ExpectContinuesAtOnce("{}", 5, 3600.);
}

TEST_F(OfflineLockTest, AllowanceLeftContinuesAtOnce) {
    // One finished level is below the allowance of 2, although the time limit is long past.
    ExpectContinuesAtOnce(kLockConfig, 1, 3600.);
}

TEST_F(OfflineLockTest, TooSoonAfterInstallContinuesAtOnce) {
    // 30 s is below the 60 s limit, although five levels are more than the allowance.
    ExpectContinuesAtOnce(kLockConfig, 5, 30.);
}

TEST_F(OfflineLockTest, HoldsAcrossRunsUntilACheckSucceeds) {
    Build(kLockConfig);
    internet->online = false;
    bool spinnerDuringCheck = false;
    // Notes the spinner's state at the moment of the check. Once the time below has run, the
    // spinner is gone again and could not be seen.
    internet->onProbe = [&] { spinnerDuringCheck = preloader->SpinnerShowing(); };
    // Exactly the allowance, which is already enough to lock.
    GlobalGameData::LevelsPerSessionFinished = 2;
    clock.Advance(120.);
    int done = 0;
    needLoad->ShowFake([&] { ++done; });
    Run(0.6f);
    EXPECT_EQ(done, 0);
    EXPECT_TRUE(needLoad->GetNode().ActiveSelf());
    EXPECT_FALSE(Visible(&needLoad->closeBtn->GetNode()));
    EXPECT_EQ(DataContext::Current().GetInt(NeedLoadLevelScreen::SAVEDATA_WAS_LOCKED, 0), 1);

    // Still offline: the check fails and the popup comes back.
    ASSERT_TRUE(Tap(*needLoad->okBtn));
    EXPECT_FALSE(needLoad->okBtn->Interactable()) << "one check at a time";
    Run(1.5f);
    EXPECT_TRUE(spinnerDuringCheck) << "the spinner covers the check";
    EXPECT_EQ(done, 0);
    EXPECT_FALSE(preloader->GetNode().ActiveSelf());
    EXPECT_TRUE(needLoad->okBtn->Interactable());

    // A later run with the allowance fresh is still locked by the stored flag.
    GlobalGameData::LevelsPerSessionFinished = 0;
    int second = 0;
    needLoad->Hide(nullptr);
    Run(0.6f);
    needLoad->ShowFake([&] { ++second; });
    Run(0.6f);
    EXPECT_EQ(second, 0);

    // The successful check must do three things: call back, close the popup and delete the flag,
    // without which the next run would be locked again.
    internet->online = true;
    ASSERT_TRUE(Tap(*needLoad->okBtn));
    Run(2.f);
    EXPECT_EQ(second, 1);
    EXPECT_FALSE(needLoad->GetNode().ActiveSelf());
    EXPECT_FALSE(DataContext::Current().HasKey(NeedLoadLevelScreen::SAVEDATA_WAS_LOCKED));
}

}  // namespace

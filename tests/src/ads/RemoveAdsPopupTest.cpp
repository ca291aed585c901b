// The watch-to-remove-ads period and popup: N watched ads start a period and
// reset the count, the bar in floating point with ties to even, N ≤ 0 switches
// the feature off, a fresh install has no period, Watch pressed twice asks once,
// the popup opens by itself at most once per run, the internet checker withdraws Watch
// while offline and carries the no-video warning.

#include "AdsFixture.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/UiSystem.h"
#include "src/ads/NoAdsWarning.h"
#include "src/ads/RemoveAdsPopupView.h"
#include "src/localization/LocalizationManager.h"
#include "src/ui/UiKit.h"
#include "tests/support/PlayFakes.h"

using namespace ads_test;
using quorvane::modules::rempveadspopup::RemoveAdsPopupController;

namespace {

engine::Screen ReferenceScreen() {
    engine::Screen s;
    s.SetWindowSize(engine::Screen::kReferenceWidth, engine::Screen::kReferenceHeight);
    return s;
}

// Fixture for the popup with the real AdsManager over a scripted provider. Setup wires the
// controller through its static SetupDI; tests open the popup, press its buttons, end shows with
// factory.made->Finish, and move the period on with clock.
class RemoveAdsPopupTest : public AdsFixture {
protected:
    // Declared before ui, which is built from it.
    engine::Screen screen = ReferenceScreen();
    engine::UiSystem ui{screen, nullptr, {.fontsDir = "/usr/share/fonts/truetype/dejavu"}};
    quorvane::ui::UiKit kit{nullptr};
    ScriptedFactory factory;
    AdsManager* ads = nullptr;
    engine::Node* container = nullptr;
    int warnings = 0;
    test_support::ScriptedInternet* net = nullptr;  // null: no checker

    // May be called after Setup, because the controller gets the checker through a lambda that
    // reads net at each call. The scene node owns the behaviour; net only points to it.
    void AddChecker() {
        net = &runtime.CreateNode("InternetChecker").AddBehaviour<test_support::ScriptedInternet>();
    }
    void Setup(const std::string& config) {
        Config(config);
        auto& canvas = runtime.CreateNode("Canvas");
        canvas.AddBehaviour<engine::Canvas>(ui, 0);
        container = &canvas;
        ads = &runtime.CreateNode("Ads").AddBehaviour<AdsManager>(
            AdsManagerDeps{.factory = &factory, .events = &events});
        // The warning is given both routes: the checker, if Internet() returns one, and otherwise
        // the callback that counts in warnings.
        RemoveAdsPopupController::SetupDI(
            {.ads = ads,
             .events = &events,
             .kit = &kit,
             .showNoAdsWarning = quorvane::ads::MakeNoAdsWarning([this] { return Internet(); },
                                                                 [this] { ++warnings; }),
             .internet = [this] { return Internet(); },
             .container = [this] { return container; }});
        Frame();
    }
    quorvane::IInternetButtons* Internet() { return net; }
    // Three watched ads give a 600 s period, and the popup may open by itself from level 4 after
    // two levels in the session. This is a list of JSON members without the outer braces.
    static constexpr const char* kOn =
        R"("RemoveAdsPopup_Active": 1, "RemoveAdsPopup_RewardWatchCount": 3,
           "RemoveAdsPopup_RewardWatchTimerSecs": 600, "RemoveAdspopup_StartAutoShowOnLevel": 4,
           "RemoveAdspopup_AutoShowLevelCountForSession": 2)";

    // Needs a config with the feature on; otherwise OnNoAdClick opens nothing and Current() stays
    // null. The 0.6 s lets the popup finish opening.
    RemoveAdsPopupController& Open() {
        RemoveAdsPopupController::OnNoAdClick();
        Run(0.6f);
        auto* popup = RemoveAdsPopupController::Current();
        EXPECT_NE(popup, nullptr);
        return *popup;
    }
    // The frame between the press and Finish lets the request reach the provider, so there is a
    // show to end; the 0.3 s lets the result travel back to the popup. A rewarded ad must be
    // ready.
    void WatchOne(RemoveAdsPopupController& popup, AdShowResTypes result) {
        popup.PressWatch();
        Frame();
        factory.made->Finish(result);
        Run(0.3f);
    }
};

}  // namespace

TEST_F(RemoveAdsPopupTest, AFreshInstallHasNoPeriod) {
    Setup(kOn);
    EXPECT_FALSE(RemoveAdsPopupController::IsInTimerNow());
    EXPECT_EQ(RemoveAdsPopupController::ProgressPercent(), 0);
}

TEST_F(RemoveAdsPopupTest, ThirdWatchedAdStartsThePeriodAndResetsTheCount) {
    Setup(kOn);
    auto& popup = Open();
    WatchOne(popup, AdShowResTypes::Watched);
    // 1 of 3 is 33.3, shown as 33; after the second counted ad 2 of 3 is 66.7, shown as 67.
    EXPECT_EQ(popup.View()->ProgressSlider()->CurPercent(), 33);
    WatchOne(popup, AdShowResTypes::Canceled);  // counts nothing
    EXPECT_EQ(RemoveAdsPopupController::StoredWatchCount(), 1);
    WatchOne(popup, AdShowResTypes::ClickAndWatch);
    EXPECT_EQ(popup.View()->ProgressSlider()->CurPercent(), 67);
    // Earlier hides may already be counted, so only the increase caused by the third ad is
    // checked.
    int hidden = factory.made->bannerHides;
    WatchOne(popup, AdShowResTypes::Watched);
    EXPECT_TRUE(RemoveAdsPopupController::IsInTimerNow());
    EXPECT_EQ(RemoveAdsPopupController::StoredWatchCount(), 0);
    // The stored count is back at 0, yet the bar stays full while the period runs, so it can't be
    // drawn from the count alone.
    EXPECT_EQ(popup.View()->ProgressSlider()->CurPercent(), 100);
    EXPECT_FALSE(popup.View()->AdsBtn()->IsInteractable());
    // The 600 s of the config, written as hours, minutes and seconds.
    EXPECT_EQ(popup.View()->AdsBtnText()->GetText(), "00:10:00");
    EXPECT_EQ(factory.made->bannerHides, hidden + 1);  // the banner goes as the period starts
    // 601 s passes the end of the 600 s period. The popup is still open, and the frames that
    // follow give it time to notice and offer Watch again.
    clock.Advance(601.0);
    Run(1.1f);
    EXPECT_FALSE(RemoveAdsPopupController::IsInTimerNow());
    EXPECT_TRUE(popup.View()->AdsBtn()->IsInteractable());
}

TEST_F(RemoveAdsPopupTest, ProgressIsComputedInFloatingPointWithTiesToEven) {
    Setup(R"("RemoveAdsPopup_Active": 1, "RemoveAdsPopup_RewardWatchCount": 8)");
    // Eighths give exact halves: 12.5, 37.5, 62.5 and 87.5 go to the even neighbours 12, 38, 62
    // and 88. Rounding halves up would give 13 and 63, and integer division 37 and 87.
    const std::pair<int, int> cases[] = {{1, 12}, {3, 38}, {5, 62}, {7, 88}};
    for (auto [count, percent] : cases) {
        store->SetInt(RemoveAdsPopupController::SAVEDATA_WATCH_COUNT, count);
        EXPECT_EQ(RemoveAdsPopupController::ProgressPercent(), percent) << count << " of 8";
    }
}

TEST_F(RemoveAdsPopupTest, NoAdsToWatchMeansTheFeatureIsOff) {
    Setup(R"("RemoveAdsPopup_Active": 1, "RemoveAdsPopup_RewardWatchCount": 0)");
    // A stored count of 2 against a target of 0 must neither be divided by zero nor be taken as a
    // target already reached.
    store->SetInt(RemoveAdsPopupController::SAVEDATA_WATCH_COUNT, 2);
    EXPECT_EQ(RemoveAdsPopupController::ProgressPercent(), 0);
    EXPECT_FALSE(RemoveAdsPopupController::AddWatchedAd());
    EXPECT_FALSE(RemoveAdsPopupController::IsInTimerNow());
    RemoveAdsPopupController::OnNoAdClick();
    EXPECT_EQ(RemoveAdsPopupController::Current(), nullptr);
    bool done = false;
    GlobalGameData::SetLevel(50);
    GlobalGameData::LevelsPerSessionFinished = 10;
    // The callback must run even though nothing opens, and within the call, since no frame follows
    // before the check.
    RemoveAdsPopupController::CheckAutoShow([&] { done = true; });
    EXPECT_TRUE(done);
}

TEST_F(RemoveAdsPopupTest, WatchPressedTwiceAsksForOneAd) {
    Setup(kOn);
    auto& popup = Open();
    popup.PressWatch();
    // The second press comes before any frame, so the first must mark the popup as busy at once.
    popup.PressWatch();
    Frame();
    EXPECT_EQ(factory.made->shows, 1);
    EXPECT_TRUE(popup.View()->CirclePreloaderAds()->Spinning());
    popup.PressClose();  // closing waits for the running request
    EXPECT_NE(RemoveAdsPopupController::Current(), nullptr);
    factory.made->Finish(AdShowResTypes::Watched);
    Run(0.3f);
    EXPECT_FALSE(popup.NowWatch());
    // One show gives one counted ad, despite the two presses.
    EXPECT_EQ(RemoveAdsPopupController::StoredWatchCount(), 1);
}

TEST_F(RemoveAdsPopupTest, NoFillTellsThePlayerAndKeepsThePopupOpen) {
    Setup(kOn);
    factory.made->readyRewarded = false;
    auto& popup = Open();
    popup.PressWatch();
    // Longer than the four seconds for which a missing ad is waited for, so the request has ended
    // with no ad.
    Run(4.2f);
    EXPECT_EQ(warnings, 1);
    EXPECT_FALSE(popup.NowWatch());
    EXPECT_TRUE(popup.View()->AdsBtn()->IsInteractable());
    EXPECT_EQ(RemoveAdsPopupController::Current(), &popup);
}

TEST_F(RemoveAdsPopupTest, OpensByItselfOncePerRunAndReportsAfterClosing) {
    Setup(kOn);
    // Level 5 meets the limit of 4, so at first only the one finished level, against the two
    // required, holds the popup back.
    GlobalGameData::SetLevel(5);
    GlobalGameData::LevelsPerSessionFinished = 1;
    bool done = false;
    RemoveAdsPopupController::CheckAutoShow([&] { done = true; });
    EXPECT_TRUE(done);  // too few levels this session
    GlobalGameData::LevelsPerSessionFinished = 2;
    done = false;
    RemoveAdsPopupController::CheckAutoShow([&] { done = true; });
    Run(0.6f);
    ASSERT_NE(RemoveAdsPopupController::Current(), nullptr);
    // Once the popup opens, the callback is held until it has closed, so whoever waits for it
    // doesn't go on underneath.
    EXPECT_FALSE(done);
    EXPECT_EQ(events.Count("removeads 0 autoshow"), 1);
    RemoveAdsPopupController::Current()->PressClose();
    Run(0.8f);
    EXPECT_TRUE(done);
    EXPECT_EQ(RemoveAdsPopupController::Current(), nullptr);
    EXPECT_EQ(events.Count("removeads 0 close"), 1);
    done = false;
    // The level and session conditions still hold; only the earlier opening in this run stops it,
    // and the callback is again answered at once.
    RemoveAdsPopupController::CheckAutoShow([&] { done = true; });
    EXPECT_TRUE(done);
    EXPECT_EQ(RemoveAdsPopupController::Current(), nullptr);
}

TEST_F(RemoveAdsPopupTest, WatchIsWithdrawnWhileOfflineAsLongAsItIsOffered) {
    Setup(kOn);
    // Added before the popup opens, so that its Watch button can be registered with the checker.
    AddChecker();
    net->SetOnline(false);
    auto& popup = Open();
    engine::Button& watch = *popup.View()->AdsBtn();
    EXPECT_FALSE(watch.IsInteractable());  // opened offline
    net->SetOnline(true);
    EXPECT_TRUE(watch.IsInteractable());

    popup.PressWatch();
    Frame();
    // Coming back online normally enables the button, but not while a show is running.
    net->SetOnline(false);
    net->SetOnline(true);  // back online mid-show: still no second request
    EXPECT_FALSE(watch.IsInteractable());
    factory.made->Finish(AdShowResTypes::Watched);
    Run(0.3f);
    // One ad of three is counted, so Watch is on offer again and under the checker's control.
    EXPECT_TRUE(net->Registered(watch));
    net->SetOnline(false);
    EXPECT_FALSE(watch.IsInteractable());
    net->SetOnline(true);

    // With the one above these make three, which starts the period.
    WatchOne(popup, AdShowResTypes::Watched);
    WatchOne(popup, AdShowResTypes::Watched);  // the period starts: nothing to offer
    ASSERT_TRUE(RemoveAdsPopupController::IsInTimerNow());
    EXPECT_FALSE(net->Registered(watch));
    // The button is no longer registered, so going online can't enable it during the period.
    net->SetOnline(true);
    EXPECT_FALSE(watch.IsInteractable());
    clock.Advance(601.0);
    Run(1.1f);
    EXPECT_TRUE(net->Registered(watch));

    // Registration ends with the press itself, before the closing frames, so the checker isn't
    // left holding a button of a popup that is going away.
    popup.PressClose();
    EXPECT_FALSE(net->Registered(watch));
}

// Without a checker the notice tells it (NoFillTellsThePlayerAndKeepsThePopupOpen).
TEST_F(RemoveAdsPopupTest, NoVideoIsToldOnTheCheckersStripWhenThereIsOne) {
    Setup(kOn);
    AddChecker();
    factory.made->readyRewarded = false;
    auto& popup = Open();
    popup.PressWatch();
    Run(4.2f);
    // Exactly one message, in the localized text; the zero count below shows that the player isn't
    // told a second time by the notice.
    EXPECT_EQ(net->warnings,
              std::vector<std::string>{quorvane::localization::LocalizationManager::GetLoca(
                  quorvane::ads::kNoAdsTextKey)});
    EXPECT_EQ(warnings, 0);
    EXPECT_TRUE(popup.View()->AdsBtn()->IsInteractable());
}

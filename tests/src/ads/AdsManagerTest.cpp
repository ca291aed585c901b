// Ad pacing: level thresholds, minimum intervals on the monotonic clock, the
// remove-ads period, counted views and milestones, one show at a time.

#include "AdsFixture.h"

#include "engine/core/Completion.h"

using namespace ads_test;
using quorvane::modules::rempveadspopup::RemoveAdsPopupController;

namespace {

// Has no outer braces, as Config adds them, so a test can append fields of its own. The four level
// thresholds all differ, which shows which of them a placement follows.
constexpr const char* kPacing =
    R"("AdShowIntervalInterstitial": 60, "AdShowIntervalInterstitialByRewarded": 30,
       "BannerAdsShowAtLevel": 3, "RemoveAdsPopup_Active": 1,
       "RemoveAdsPopup_RewardWatchCount": 3, "RemoveAdsPopup_RewardWatchTimerSecs": 600,
       "InterstitialsLevelStart": {"ADStartShowOnLevel_PauseResumeRestart": 4,
         "ADStartShowOnLevel_GameNextLevel": 3, "ADStartShowOnLevel_GameRestart": 2,
         "ADStartShowOnLevel_StartLevelStart": 5})";

class AdsManagerTest : public AdsFixture {
protected:
    ScriptedFactory factory;
    // Moves only when a test changes it. Stepped frames and the wall clock leave it alone, so the
    // frames inside Show use up none of an interval.
    double now = 5000.0;  // the monotonic clock the manager reads
    int warnings = 0;
    int preloaderShows = 0;
    int preloaderHides = 0;
    AdsManager* ads = nullptr;

    void SetUp() override {
        AdsFixture::SetUp();
        // The pacing values are in place before the manager is created and initialised.
        Config(kPacing);
        ads = &runtime.CreateNode("AdsManager")
                   .AddBehaviour<AdsManager>(
                       AdsManagerDeps{.factory = &factory,
                                      .events = &events,
                                      .targeting = &events,
                                      .showNoAdsWarning = [this] { ++warnings; },
                                      .showPreloader =
                                          [this](std::function<void()> done) {
                                              ++preloaderShows;
                                              // Answers at once, so any wait seen in a test comes
                                              // from the manager's own delay and not from the
                                              // preloader.
                                              done();
                                          },
                                      .hidePreloaderImmediate = [this] { ++preloaderHides; },
                                      .monotonicSeconds = [this] { return now; }});
        runtime.Tasks().Start(ads->InitService({}));
        Frame();
        // The tests use factory.made without checking it; a fatal failure in SetUp keeps their
        // bodies from running.
        ASSERT_NE(factory.made, nullptr);
    }

    // Takes one show from request to result. Half a second of frames lets the request reach the
    // provider, and the frame after Finish lets the result reach the caller. If no result came,
    // the test fails and NotReady is returned instead of reading a missing value.
    AdShowResTypes Show(PlacementId p, AdShowResTypes outcome) {
        engine::Completion<AdShowResTypes> done;
        ads->ShowAd(p, done.Callback());
        Run(0.5f);
        factory.made->Finish(outcome);
        Frame();
        EXPECT_TRUE(done.Done());
        return done.Done() ? done.Value() : AdShowResTypes::NotReady;
    }
};

}  // namespace

TEST_F(AdsManagerTest, LevelThresholdsGateEachInterstitialPlacement) {
    struct Case {
        PlacementId placement;
        int level;
        bool ready;
    };
    // Thresholds are checked on both sides: start_level_start is refused at 4 and ready at 5. The
    // _before placement shares the threshold of game_next_level, and pause_restart that of
    // pause_resume. Hint and RemoveAdPopup are ready even at level 1.
    const Case cases[] = {
        {PlacementId::start_level_start, 4, false},
        {PlacementId::start_level_start, 5, true},
        {PlacementId::game_restart, 1, false},
        {PlacementId::game_restart, 2, true},
        {PlacementId::game_next_level, 2, false},
        {PlacementId::game_next_level_before, 3, true},
        {PlacementId::pause_resume, 3, false},
        {PlacementId::pause_restart, 4, true},
        {PlacementId::Hint, 1, true},
        {PlacementId::RemoveAdPopup, 1, true},
    };
    for (const Case& c : cases) {
        // Cleared for each case so that the count of 1 belongs to this call alone.
        events.Clear();
        GlobalGameData::SetLevel(c.level);
        EXPECT_EQ(ads->AdIsReady(c.placement, false), c.ready)
            << PlacementName(c.placement) << " at level " << c.level;
        std::string expected = "available " + std::string(PlacementName(c.placement)) +
                               (c.ready ? " success" : " game_design");
        EXPECT_EQ(events.Count(expected), 1) << expected;
    }
}

TEST_F(AdsManagerTest, IntervalsHoldInterstitialsUntilPastTheLimit) {
    GlobalGameData::SetLevel(10);
    EXPECT_EQ(Show(PlacementId::game_restart, AdShowResTypes::Watched), AdShowResTypes::Watched);
    now += 60.0;  // exactly at the limit: still refused
    events.Clear();
    EXPECT_FALSE(ads->AdIsReady(PlacementId::game_next_level, false));
    EXPECT_EQ(events.Count("available game_next_level min_interval_interstitital"), 1);
    // Now 61 s have passed, and the limit of 60 must be exceeded, not just met.
    now += 1.0;
    EXPECT_TRUE(ads->AdIsReady(PlacementId::game_next_level, false));

    // A rewarded ad holds the next interstitial for its own interval, whatever the other says.
    EXPECT_EQ(Show(PlacementId::Hint, AdShowResTypes::Canceled), AdShowResTypes::Canceled);
    // The interstitial is 71 s old and past its 60, so only the rewarded ad, 10 s old, can refuse
    // this. That ad was canceled, so an unfinished one starts the interval too.
    now += 10.0;
    events.Clear();
    EXPECT_FALSE(ads->AdIsReady(PlacementId::game_next_level, false));
    EXPECT_EQ(events.Count("available game_next_level min_interval_rewarded"), 1);
    EXPECT_TRUE(ads->AdIsReady(PlacementId::Add_Time, false));  // rewarded: no interval
    // The rewarded ad is now 31 s old, just past its limit of 30.
    now += 21.0;
    EXPECT_TRUE(ads->AdIsReady(PlacementId::game_next_level, false));
}

TEST_F(AdsManagerTest, WallClockJumpsDoNotMoveTheIntervals) {
    GlobalGameData::SetLevel(10);
    Show(PlacementId::game_restart, AdShowResTypes::Watched);
    // Only the wall clock moves, so the interval since the show is still zero.
    clock.Advance(3600.0);  // the device clock jumps an hour ahead
    EXPECT_FALSE(ads->AdIsReady(PlacementId::game_restart, true));
    now += 61.0;
    // The wall clock is now an hour behind where it began, yet the 61 monotonic seconds alone
    // decide.
    clock.Advance(-7200.0);
    EXPECT_TRUE(ads->AdIsReady(PlacementId::game_restart, true));
}

TEST_F(AdsManagerTest, RemoveAdsPeriodRefusesInterstitialsSilentlyAndHidesTheBanner) {
    GlobalGameData::SetLevel(10);
    ads->ShowBannerAd();
    EXPECT_EQ(factory.made->bannerShows, 1);
    // Earlier hides are noted, so the check below sees just the one caused by the period's start.
    int hides = factory.made->bannerHides;
    // Three watched ads reach RemoveAdsPopup_RewardWatchCount and start the period.
    for (int i = 0; i < 3; ++i) {
        RemoveAdsPopupController::AddWatchedAd();
    }
    EXPECT_TRUE(RemoveAdsPopupController::IsInTimerNow());
    EXPECT_EQ(factory.made->bannerHides, hides + 1);  // hidden as the period starts
    events.Clear();
    EXPECT_FALSE(ads->AdIsReady(PlacementId::game_next_level, false));
    // Even a call that asks for reports sends no event in this period, unlike refusals by level or
    // interval.
    EXPECT_EQ(events.CountPrefix("available"), 0);
    EXPECT_TRUE(ads->AdIsReady(PlacementId::Hint, false));
    ads->ShowBannerAd();
    EXPECT_EQ(factory.made->bannerShows, 1);
    // This period runs on the wall clock, unlike the ad intervals: 601 s pass its 600 while now
    // stands still.
    clock.Advance(601.0);
    EXPECT_TRUE(ads->AdIsReady(PlacementId::game_next_level, false));
    ads->ShowBannerAd();
    EXPECT_EQ(factory.made->bannerShows, 2);
}

TEST_F(AdsManagerTest, BannerOnlyFromItsLevel) {
    GlobalGameData::SetLevel(2);
    ads->ShowBannerAd();
    EXPECT_EQ(factory.made->bannerShows, 0);
    GlobalGameData::SetLevel(3);
    ads->ShowBannerAd();
    EXPECT_EQ(factory.made->bannerShows, 1);
}

TEST_F(AdsManagerTest, OnlyCompletedViewsCountWithMilestonesOnce) {
    GlobalGameData::SetLevel(10);
    // A click without a full view is not counted, whereas ClickAndWatch in the next loop is.
    for (AdShowResTypes r :
         {AdShowResTypes::Canceled, AdShowResTypes::NotReady, AdShowResTypes::Clicked}) {
        Show(PlacementId::Hint, r);
    }
    EXPECT_EQ(AdsManager::AdsViewsCount(), 0);
    // Hint has no interval, so six shows can follow each other with now unchanged. The fifth view
    // sends views_5 and the sixth must not send it again.
    for (int i = 0; i < 6; ++i) {
        Show(PlacementId::Hint, i % 2 ? AdShowResTypes::Watched : AdShowResTypes::ClickAndWatch);
    }
    EXPECT_EQ(AdsManager::AdsViewsCount(), 6);
    EXPECT_EQ(events.Count("views_5"), 1);
    EXPECT_EQ(events.Count("view 6"), 1);
    EXPECT_EQ(store->GetInt(AdsManager::ADS_VIEWS_COUNT_PLAYER_PREFS), 6);
    // The click from the first loop was still reported as a watch event, although it added no
    // view.
    EXPECT_EQ(events.Count("watch Hint Clicked"), 1);
}

TEST_F(AdsManagerTest, SecondShowIsCanceledAtOnceAndTheFirstGoesOn) {
    GlobalGameData::SetLevel(10);
    engine::Completion<AdShowResTypes> first, second;
    int started = 0, finished = 0;
    // These handlers refer to locals of this test, so the show has to end before the test returns.
    AdsManager::OnAdStartedEvent().Add(this, [&] { ++started; });
    AdsManager::OnAdFinishedEvent().Add(this, [&] { ++finished; });
    ads->ShowAd(PlacementId::Add_Time, first.Callback());
    Frame();
    EXPECT_TRUE(ads->NowShow());
    EXPECT_FALSE(ads->AdIsReady(PlacementId::Hint, true));
    ads->ShowAd(PlacementId::Hint, second.Callback());
    // No frame runs after the second request, so its answer must come from within ShowAd.
    ASSERT_TRUE(second.Done());
    EXPECT_EQ(second.Value(), AdShowResTypes::Canceled);
    EXPECT_FALSE(first.Done());
    factory.made->Finish(AdShowResTypes::Watched);
    Frame();
    EXPECT_EQ(first.Value(), AdShowResTypes::Watched);
    EXPECT_FALSE(ads->NowShow());
    EXPECT_EQ(started, 1);
    EXPECT_EQ(finished, 1);
    // The second request never reached the provider, where it would have replaced the first show's
    // callback.
    EXPECT_EQ(factory.made->shows, 1);
}

TEST_F(AdsManagerTest, NoWarningOrEventWhenAskedQuietlyButPacingStillReports) {
    GlobalGameData::SetLevel(1);
    factory.made->readyRewarded = false;
    EXPECT_FALSE(ads->AdIsReady(PlacementId::Hint, true));
    EXPECT_EQ(warnings, 0);
    EXPECT_EQ(events.CountPrefix("available"), 0);
    // The quiet flag holds back the warning and the not_available event, but a refusal by level is
    // reported all the same.
    EXPECT_FALSE(ads->AdIsReady(PlacementId::game_restart, true));
    EXPECT_EQ(events.Count("available game_restart game_design"), 1);
    EXPECT_FALSE(ads->AdIsReady(PlacementId::Hint, false));
    EXPECT_EQ(warnings, 1);
    EXPECT_EQ(events.Count("available Hint not_available"), 1);
}

TEST_F(AdsManagerTest, PreloaderOnlyBeforeThePauseResumeInterstitial) {
    Config(
        std::string(kPacing) +
        R"(, "ShowPreloaderBeforeInterstitial": 1, "ShowPreloaderBeforeInterstitial_DurationSecs": 1.0)");
    // Set after Config, which resets the game data.
    GlobalGameData::SetLevel(10);
    Show(PlacementId::game_restart, AdShowResTypes::Watched);
    EXPECT_EQ(preloaderShows, 0);
    engine::Completion<AdShowResTypes> done;
    // The clock has not moved since the last interstitial, so this also shows that ShowAd does not
    // apply the interval itself; AdIsReady does.
    ads->ShowAd(PlacementId::pause_resume, done.Callback());
    Run(0.5f);
    EXPECT_EQ(preloaderShows, 1);
    EXPECT_EQ(factory.made->shows, 1);  // still waiting out the preloader's second
    // The total is now 1.1 s, past the configured 1.0, so the provider is asked for the second
    // show.
    Run(0.6f);
    EXPECT_EQ(factory.made->shows, 2);
    factory.made->Finish(AdShowResTypes::Watched);
    Frame();
    EXPECT_EQ(preloaderHides, 1);
    EXPECT_FALSE(ads->PreloaderShowed());
}

TEST_F(AdsManagerTest, FocusLostDuringAShowStoresALateCanceledWatch) {
    GlobalGameData::SetLevel(10);
    engine::Completion<AdShowResTypes> done;
    ads->ShowAd(PlacementId::Hint, done.Callback());
    Frame();
    runtime.PostFocus(false);
    // The focus change is posted and takes effect with this frame. The show is never finished, so
    // the canceled watch comes from losing focus and not from a result.
    Frame();
    EXPECT_EQ(events.Count("late_watch Hint Canceled"), 1);
}

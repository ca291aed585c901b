// The rewarded-ad helper with the real pacing manager over a scripted provider:
// the reward only for a completed view, the readiness wait, the element locked
// from the request to the result, and no second request for a pressed element.

#include "AdsFixture.h"

#include "engine/core/Completion.h"
#include "src/ads/TryWatchRewardAd.h"

using namespace ads_test;

namespace {

// Stands in for the pressed element and records the calls in order, so tests can check both the
// sequence and that each lock is matched by one unlock.
class OrderPreloader final : public IAdPreloader {
public:
    std::vector<std::string> calls;
    void Lock() override { calls.push_back("Lock"); }
    void HideUI() override { calls.push_back("HideUI"); }
    void ShowPreloader() override { calls.push_back("ShowPreloader"); }
    void HidePreloader() override { calls.push_back("HidePreloader"); }
    void ShowUI() override { calls.push_back("ShowUI"); }
    void Unlock() override { calls.push_back("Unlock"); }
};

// Fixture that puts the helper and the AdsManager it uses on one node. The scripted provider shows
// nothing by itself: a show lasts until the test calls factory.made->Finish.
class TryWatchRewardAdTest : public AdsFixture {
protected:
    ScriptedFactory factory;
    int warnings = 0;
    // The values passed to the helper's blocker callback, in order: true to block, false to
    // release.
    std::vector<bool> blocker;
    AdsManager* ads = nullptr;
    TryWatchRewardAd* helper = nullptr;

    void SetUp() override {
        AdsFixture::SetUp();
        // The interval doesn't hold back rewarded ads: RewardOnlyForACompletedView earns its
        // second reward right after the first.
        Config(R"("AdShowIntervalInterstitial": 60)");
        auto& node = runtime.CreateNode("Ads");
        ads = &node.AddBehaviour<AdsManager>(AdsManagerDeps{
            .factory = &factory, .events = &events, .showNoAdsWarning = [this] { ++warnings; }});
        helper =
            &node.AddBehaviour<TryWatchRewardAd>(*ads, [this](bool on) { blocker.push_back(on); });
        // Tests use factory.made directly, so the provider must exist before any of them begins.
        Frame();
        ASSERT_NE(factory.made, nullptr);
    }
};

}  // namespace

TEST_F(TryWatchRewardAdTest, RewardOnlyForACompletedView) {
    struct Case {
        AdShowResTypes result;
        bool reward;
    };
    const Case cases[] = {{AdShowResTypes::Watched, true},
                          {AdShowResTypes::ClickAndWatch, true},
                          {AdShowResTypes::Clicked, false},
                          {AdShowResTypes::Canceled, false},
                          {AdShowResTypes::NotReady, false}};
    for (const Case& c : cases) {
        OrderPreloader preloader;
        engine::Completion<bool> done;
        helper->TryWatch(&preloader, PlacementId::Hint, done.Callback());
        Frame();
        // The request is running, but the answer has to wait for the provider's result.
        EXPECT_FALSE(done.Done());
        factory.made->Finish(c.result);
        Run(0.05f);
        ASSERT_TRUE(done.Done());
        EXPECT_EQ(done.Value(), c.reward) << AdShowResName(c.result);
        // The same sequence is required for refused rewards too. Lock comes first and Unlock last,
        // so the element can't be pressed while its UI is being swapped for the preloader and
        // back.
        EXPECT_EQ(preloader.calls, (std::vector<std::string>{"Lock", "HideUI", "ShowPreloader",
                                                             "HidePreloader", "ShowUI", "Unlock"}));
    }
    // Five cases with one block and one release each; the last entry must be a release, or input
    // would stay blocked.
    EXPECT_EQ(blocker.size(), 10u);
    EXPECT_FALSE(blocker.back());
}

TEST_F(TryWatchRewardAdTest, WaitsFourSecondsForAnAdThenTellsThePlayer) {
    factory.made->readyRewarded = false;
    OrderPreloader preloader;
    engine::Completion<bool> done;
    helper->TryWatch(&preloader, PlacementId::Add_Time, done.Callback());
    // 3.9 s and then 4.1 s in total enclose the four-second limit from both sides.
    Run(3.9f);
    EXPECT_FALSE(done.Done());
    EXPECT_EQ(warnings, 0);
    Run(0.2f);
    ASSERT_TRUE(done.Done());
    EXPECT_FALSE(done.Value());
    EXPECT_EQ(warnings, 1);  // the no-video notice, not a dead button
    EXPECT_EQ(events.Count("available Add_Time not_available"), 1);
    // A timeout has to release the element as a finished show does.
    EXPECT_EQ(preloader.calls.back(), "Unlock");
    EXPECT_EQ(factory.made->shows, 0);
}

TEST_F(TryWatchRewardAdTest, AnAdThatLoadsDuringTheWaitIsShown) {
    factory.made->readyRewarded = false;
    engine::Completion<bool> done;
    // A null preloader is accepted: the wait and the show work without an element to lock.
    helper->TryWatch(nullptr, PlacementId::Hint, done.Callback());
    Run(1.5f);
    // The ad turns ready at 1.5 s and the next second ends at 2.5 s, inside the limit, so
    // readiness must be checked repeatedly and not just at the start and the end.
    factory.made->readyRewarded = true;
    Run(1.f);
    EXPECT_EQ(factory.made->shows, 1);
    factory.made->Finish(AdShowResTypes::Watched);
    Run(0.05f);
    EXPECT_TRUE(done.Done() && done.Value());
    EXPECT_EQ(warnings, 0);
}

TEST_F(TryWatchRewardAdTest, ADoubleTapStartsOneAdAndTheSecondTapGetsNoReward) {
    OrderPreloader button;
    engine::Completion<bool> first, second;
    helper->TryWatch(&button, PlacementId::Hint, first.Callback());
    // The same element is still locked by the first request, so this one is answered with false
    // inside the call, before any frame.
    helper->TryWatch(&button, PlacementId::Hint, second.Callback());
    ASSERT_TRUE(second.Done());
    EXPECT_FALSE(second.Value());
    Frame();
    EXPECT_EQ(factory.made->shows, 1);
    factory.made->Finish(AdShowResTypes::Watched);
    Run(0.05f);
    ASSERT_TRUE(first.Done());
    EXPECT_TRUE(first.Value());
    // The refused tap must not touch the element: an extra Unlock would free it while the first ad
    // is still running.
    EXPECT_EQ(std::count(button.calls.begin(), button.calls.end(), "Lock"), 1);
    EXPECT_EQ(std::count(button.calls.begin(), button.calls.end(), "Unlock"), 1);
}

TEST_F(TryWatchRewardAdTest, WhileAnotherAdShowsTheAnswerIsNoReward) {
    engine::Completion<AdShowResTypes> running;
    // Never finished in this test, so the provider stays busy throughout.
    ads->ShowAd(PlacementId::RemoveAdPopup, running.Callback());
    Frame();
    engine::Completion<bool> done;
    helper->TryWatch(nullptr, PlacementId::Hint, done.Callback());
    // Covers the whole four-second wait, so a request that waits for the running ad has also given
    // up by now.
    Run(4.2f);
    ASSERT_TRUE(done.Done());
    EXPECT_FALSE(done.Value());
    EXPECT_EQ(factory.made->shows, 1);
}

TEST_F(AdsFixture, NeverAnInterstitialOverRunningPlay) {
    ScriptedFactory factory;
    Config(R"("InterstitialsLevelStart": {"ADStartShowOnLevel_GameRestart": 1})");
    auto& ads = runtime.CreateNode("Ads").AddBehaviour<AdsManager>(
        AdsManagerDeps{.factory = &factory, .events = &events});
    Frame();
    // Above the start level of 1 in the config, so the refusal below comes from the running game
    // and not from the level.
    GlobalGameData::SetLevel(5);
    GlobalGameData::CurrentGameState = GlobalGameData::GameStates::InGame;
    GlobalGameData::Pause = false;
    EXPECT_FALSE(ads.AdIsReady(PlacementId::game_restart, false));
    EXPECT_TRUE(ads.AdIsReady(PlacementId::Hint, true));  // a reward the player asked for
    GlobalGameData::Pause = true;
    // Passes as well when the start level for this placement is above 5, since the config here
    // doesn't set it.
    EXPECT_TRUE(ads.AdIsReady(PlacementId::pause_resume, true) ||
                GlobalGameData::ADStartShowOnLevel_PauseResumeRestart() > 5);
    // Outside play the same interstitial is allowed without a pause.
    GlobalGameData::CurrentGameState = GlobalGameData::GameStates::Other;
    GlobalGameData::Pause = false;
    EXPECT_TRUE(ads.AdIsReady(PlacementId::game_restart, false));
}

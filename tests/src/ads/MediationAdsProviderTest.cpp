// The mediation provider over the simulated service, on virtual time: start-up,
// retries after no fill, results of clicks, rewards and dismissals, the banner
// before start-up, the bid step, consent, a lost result, revenue on the main thread.

#include "AdsFixture.h"

#include <cmath>

#include "engine/core/Completion.h"
#include "sdk/ads/AdsSdkPump.h"
#include "src/ads/AdsProviderFactory.h"
#include "src/ads/MediationAdBanner.h"
#include "src/ads/MediationAdsFactory.h"

using namespace ads_test;

namespace {

// Fixture for the mediation provider: Start wires the simulated SDK, the bidder, the pump that
// steps them and the factory that makes the provider. A test then moves virtual time with Frame or
// Run, plays the user through sdk (ClickAd, CloseAd, SkipAd), and reads the outcome from a
// Completion, from the provider or from the recorded SDK events.
class MediationAdsProviderTest : public AdsFixture {
protected:
    std::vector<std::pair<std::string, double>> sdkEvents;  // (event, virtual time)
    // Declared ahead of pump and factory, which are given raw pointers to the SDK objects; members
    // are destroyed in reverse order, so those users go first.
    std::unique_ptr<sdk::ads::MediationSdk> sdk;
    std::unique_ptr<sdk::ads::BiddingSdk> bidder;
    std::unique_ptr<sdk::ads::AdsSdkPump> pump;
    std::unique_ptr<AdsProviderFactory> factory;
    // Not owned here. The factory creates it on the "Ads" node, and the cast in Start relies on
    // AdsProviderTypes::Mediation yielding this type.
    MediationAdsProvider* provider = nullptr;
    MediationAdsSettings settings;

    // Takes the simulation's behaviour as comma-separated key=value flags, for example
    // "fill=1,latency=0.5". No frame is run here, so a test can still act before start-up
    // finishes; inited completes only later, once frames have run.
    void Start(const std::string& adsFlag, bool init = true) {
        auto s = sdk::ads::AdsSdkSettings::Parse(adsFlag).value();
        // Events are stamped with the runtime's unscaled virtual time, so intervals between them
        // can be checked without real waiting; the JSON payload is dropped.
        auto sink = [this](const std::string& e, const nlohmann::json&) {
            sdkEvents.emplace_back(e, runtime.GetTime().UnscaledTotalTime());
        };
        sdk = std::make_unique<sdk::ads::MediationSdk>(s, sink);
        bidder = std::make_unique<sdk::ads::BiddingSdk>(s, sink);
        pump = std::make_unique<sdk::ads::AdsSdkPump>(sdk.get(), bidder.get());
        runtime.AddSystem(*pump);
        factory = std::make_unique<AdsProviderFactory>(
            std::make_unique<MediationAdsFactory>(MediationUnitDeps{.sdk = sdk.get(),
                                                                    .events = &events,
                                                                    .targeting = &events,
                                                                    .settings = settings},
                                                  true),
            MediationAdsProvider::Deps{
                .sdk = sdk.get(), .bidder = bidder.get(), .settings = settings});
        auto& root = runtime.CreateNode("Ads");
        provider = static_cast<MediationAdsProvider*>(
            factory->CreateAdsProvider(AdsProviderTypes::Mediation, root));
        // A failed ASSERT leaves Start only, not the calling test; Init is then skipped.
        ASSERT_NE(provider, nullptr);
        if (init) {
            provider->Init(inited.Callback());
        }
    }
    engine::Completion<> inited;

    // Returns the times in the order of arrival. Equal values stay in the list, since two units
    // can raise the same event in one frame.
    std::vector<double> Times(const std::string& event) const {
        std::vector<double> t;
        for (const auto& [e, at] : sdkEvents) {
            if (e == event) {
                t.push_back(at);
            }
        }
        return t;
    }

    // Shows an ad and returns its result. One frame lets the request get going, then the during
    // callback plays the user and has to end the ad itself; after that up to 600 frames are
    // allowed for the result to arrive.
    AdShowResTypes ShowAndThen(AdTypes kind, const std::function<void()>& during) {
        engine::Completion<AdShowResTypes> done;
        provider->ShowAd(kind == AdTypes::Rewarded ? PlacementId::Hint : PlacementId::game_restart,
                         kind, done.Callback());
        Frame();
        during();
        for (int i = 0; i < 600 && !done.Done(); ++i) {
            Frame();
        }
        EXPECT_TRUE(done.Done());
        // Value is read only when there is one. After a timeout the NotReady returned here also
        // differs from the results the callers compare with.
        return done.Done() ? done.Value() : AdShowResTypes::NotReady;
    }
    // Polls for at most 600 frames instead of a fixed time, so it also serves for the reload after
    // a show.
    void WaitReady(AdTypes kind) {
        for (int i = 0; i < 600 && !provider->AdIsReady(PlacementId::Hint, kind); ++i) {
            Frame();
        }
        ASSERT_TRUE(provider->AdIsReady(PlacementId::Hint, kind));
    }
    // Runs just past the ad's countdown: with show=1 that is 1.05 s. The 0.05 s margin keeps the
    // close from landing on the boundary.
    void PassCountdown() { Run(static_cast<float>(sdk->Settings().showSecs) + 0.05f); }
};

}  // namespace

TEST_F(MediationAdsProviderTest, NotReadyBeforeStartUpThenLoadsBothUnits) {
    Start("fill=1,latency=0.5");
    EXPECT_FALSE(provider->AdIsReady(PlacementId::Hint, AdTypes::Rewarded));
    engine::Completion<AdShowResTypes> early;
    // No frame has run since Start, so the request must be answered inside the call itself, not
    // left waiting for start-up.
    provider->ShowAd(PlacementId::Hint, AdTypes::Rewarded, early.Callback());
    ASSERT_TRUE(early.Done());
    EXPECT_EQ(early.Value(), AdShowResTypes::NotReady);
    Run(2.f);
    EXPECT_TRUE(inited.Done());
    EXPECT_TRUE(provider->AdIsReady(PlacementId::Hint, AdTypes::Rewarded));
    EXPECT_TRUE(provider->AdIsReady(PlacementId::game_restart, AdTypes::Interstitial));
    EXPECT_FALSE(provider->GetNetworkName(AdTypes::Rewarded).empty());
    EXPECT_TRUE(provider->GetNetworkName(AdTypes::Banner).empty());
}

TEST_F(MediationAdsProviderTest, NoFillRetriesAfterDoublingDelaysCappedAt64) {
    // With zero latencies the gaps between requests consist of the retry delay alone.
    Start("fill=0,latency=0,bidlatency=0");
    // The seven delays checked below add up to 2+4+8+16+32+64+64 = 190 s, so the eighth request
    // falls inside the 260 s.
    Run(260.f);
    // Load requests of the interstitial unit: the first, then after each failure.
    std::vector<double> requests;
    double last = -1.0;
    // The interstitial and rewarded units fail and retry in step, so their requests carry the same
    // time. Dropping repeats leaves one entry per round; -1 can't equal a real time, so the first
    // is kept.
    for (double t : Times("load_request")) {
        if (t != last) {
            requests.push_back(t);
        }
        last = t;
    }
    ASSERT_GE(requests.size(), 8u);
    const double expected[] = {2, 4, 8, 16, 32, 64, 64};
    // The sixth delay reaches 64 s and the seventh stays there instead of growing to 128 s.
    for (size_t i = 0; i < 7; ++i) {
        EXPECT_NEAR(requests[i + 1] - requests[i], expected[i], 0.05) << "retry " << i + 1;
    }
    // Seven failed rounds for each of two units make at least 14 errors.
    EXPECT_GE(events.CountPrefix("load_error 204 NO_FILL"), 14);  // both units fail alike
}

TEST_F(MediationAdsProviderTest, InterstitialResultsAndAClickNeverMarksTheNextAd) {
    Start("fill=1,latency=0,show=1");
    WaitReady(AdTypes::Interstitial);
    EXPECT_EQ(ShowAndThen(AdTypes::Interstitial,
                          [&] {
                              sdk->ClickAd();
                              PassCountdown();
                              sdk->CloseAd();
                          }),
              AdShowResTypes::ClickAndWatch);
    // The second show has no click. A click flag left over from the first would turn its result
    // into ClickAndWatch.
    WaitReady(AdTypes::Interstitial);
    EXPECT_EQ(ShowAndThen(AdTypes::Interstitial,
                          [&] {
                              PassCountdown();
                              sdk->CloseAd();
                          }),
              AdShowResTypes::Watched);
}

TEST_F(MediationAdsProviderTest, RewardedResultsFollowClickAndReward) {
    Start("fill=1,latency=0,show=2");
    struct Case {
        bool click;
        bool toTheEnd;  // false: leaves early (back key), before the reward
        AdShowResTypes expected;
    };
    // The order matters, as all rows share one provider: row two follows a click without a reward,
    // and row four follows a click with a reward, so state carried over from the previous show
    // would change their results.
    const Case cases[] = {
        {true, false, AdShowResTypes::Clicked},
        {false, true, AdShowResTypes::Watched},
        {true, true, AdShowResTypes::ClickAndWatch},
        {false, false, AdShowResTypes::Canceled},
    };
    for (const Case& c : cases) {
        WaitReady(AdTypes::Rewarded);
        auto result = ShowAndThen(AdTypes::Rewarded, [&] {
            if (c.click) {
                sdk->ClickAd();
            }
            if (c.toTheEnd) {
                PassCountdown();
                sdk->CloseAd();
            } else {
                // Half a second is well inside the 2 s countdown, so the skip comes before the
                // reward.
                Run(0.5f);
                sdk->SkipAd();
            }
        });
        EXPECT_EQ(result, c.expected) << "click " << c.click << " to the end " << c.toTheEnd;
    }
}

TEST_F(MediationAdsProviderTest, LostResultEndsAsCanceledSoonAfterTheAdLeaves) {
    Start("fill=1,latency=0,show=1,lost=1");
    WaitReady(AdTypes::Interstitial);
    double closedAt = 0.0;
    engine::Completion<AdShowResTypes> done;
    provider->ShowAd(PlacementId::game_restart, AdTypes::Interstitial, done.Callback());
    PassCountdown();
    sdk->CloseAd();
    // Taken right after the close, so the limit below measures only how long the provider waits
    // for the missing result.
    closedAt = runtime.GetTime().UnscaledTotalTime();
    for (int i = 0; i < 600 && !done.Done(); ++i) {
        Frame();
    }
    ASSERT_TRUE(done.Done());
    EXPECT_EQ(done.Value(), AdShowResTypes::Canceled);
    EXPECT_LE(runtime.GetTime().UnscaledTotalTime() - closedAt, 3.1);
    // Giving up on the result must also free the unit for its next load.
    WaitReady(AdTypes::Interstitial);  // and it loads again
}

TEST_F(MediationAdsProviderTest, BannerAskedBeforeStartUpAppearsOnceUnitsExist) {
    Start("fill=1,latency=0.5");
    provider->ShowBanner();
    // 0.1 s is shorter than the 0.5 s latency, so the wish has to be remembered, not carried out.
    Run(0.1f);
    EXPECT_FALSE(sdk->BannerShown(settings.bannerUnitId));
    Run(3.f);
    EXPECT_TRUE(sdk->BannerShown(settings.bannerUnitId));
    EXPECT_EQ(sdk->LocalExtraParameter(settings.bannerUnitId, "x"), "");
}

TEST_F(MediationAdsProviderTest, HideBeforeStartUpCancelsTheWishedBanner) {
    Start("fill=1,latency=0.5");
    provider->ShowBanner();
    provider->HideBanner();
    // The same flags bring the banner up within about this time in the test above, so its absence
    // is due to the hide.
    Run(3.f);
    EXPECT_FALSE(sdk->BannerShown(settings.bannerUnitId));
}

TEST_F(MediationAdsProviderTest, BannerShownBeforeItIsCreatedKeepsTheShow) {
    // After 1 s start-up is done but the 2 s bid is still out: the banner object exists while its
    // SDK banner doesn't. A show in that gap must be kept as pending and applied on creation.
    Start("fill=1,latency=0.5,bidlatency=2");  // the banner waits for its bid
    Run(1.f);
    ASSERT_TRUE(inited.Done());
    auto* banner = static_cast<MediationAdBanner*>(provider->Banner());
    EXPECT_FALSE(banner->Created());
    provider->ShowBanner();
    EXPECT_TRUE(banner->ShowPending());
    Run(3.f);
    EXPECT_TRUE(banner->Created());
    EXPECT_TRUE(sdk->BannerShown(settings.bannerUnitId));
}

TEST_F(MediationAdsProviderTest, OnlyTheFirstLoadOfEachKindAsksTheBidder) {
    Start("fill=1,latency=0,show=1,bidfill=1");
    WaitReady(AdTypes::Interstitial);
    ShowAndThen(AdTypes::Interstitial, [&] {
        PassCountdown();
        sdk->CloseAd();
    });
    WaitReady(AdTypes::Interstitial);
    // One request per kind; the interstitial's reload after the show leaves the count at 3.
    EXPECT_EQ(bidder->RequestsMade(), 3);  // interstitial, rewarded, banner; no new one
    EXPECT_FALSE(
        sdk->LocalExtraParameter(settings.interstitialUnitId, sdk::ads::kBidResponseKey).empty());
}

TEST_F(MediationAdsProviderTest, ConsentIsPassedOnce) {
    Start("fill=1");
    Run(1.f);
    MediationAdsProvider::SetConsent(true);
    int writes = sdk->ConsentFlagWrites();
    EXPECT_EQ(writes, 3);
    // The second call has the opposite value and still writes nothing: the first answer stands.
    MediationAdsProvider::SetConsent(false);
    EXPECT_EQ(sdk->ConsentFlagWrites(), writes);
}

TEST_F(MediationAdsProviderTest, RevenueIsReportedOnTheMainThreadWithTheCountry) {
    Start("fill=1,latency=0,show=1,country=DE");
    WaitReady(AdTypes::Rewarded);
    ShowAndThen(AdTypes::Rewarded, [&] {
        PassCountdown();
        sdk->CloseAd();
    });
    // The event text holds the currency, the country from the country=DE flag and the thread. The
    // pair of counts shows one report on the main thread and none elsewhere.
    EXPECT_EQ(events.Count("revenue USD DE main"), 1);
    EXPECT_EQ(events.Count("revenue USD DE other"), 0);
}

// The mediation and bidding stand-ins on a virtual clock: latency, fill,
// callbacks on the SDK's own thread, the countdown before reward and close,
// lost results, and the settings the command line gives.

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "sdk/ads/AdsSdkSettings.h"
#include "sdk/ads/BiddingSdk.h"
#include "sdk/ads/MediationSdk.h"

using namespace sdk::ads;

namespace {

// Keeps the SDK's events as text, with the result appended when there is one, as in
// "load_result:loaded". The mutex lets the sink run on one thread while the test counts on
// another. The sink holds a pointer to the recorder, so the tests that use one declare it before
// the SDK, which makes it outlive the SDK.
struct Recorder {
    std::mutex mutex;
    std::vector<std::string> events;
    EventSink Sink() {
        return [this](const std::string& e, const nlohmann::json& p) {
            std::lock_guard lock(mutex);
            events.push_back(e +
                             (p.contains("result") ? ":" + p["result"].get<std::string>() : ""));
        };
    }
    // Matches the whole string, so an event that carries a result is not counted under its bare
    // name.
    int Count(const std::string& e) {
        std::lock_guard lock(mutex);
        return static_cast<int>(std::count(events.begin(), events.end(), e));
    }
};

// What a game unit records from its callbacks (any thread).
struct UnitLog {
    // Atomic because the callbacks raise these on another thread while the test reads them.
    std::atomic<int> loaded{0}, failed{0}, displayed{0}, hidden{0}, reward{0}, revenue{0},
        clicked{0}, displayFailed{0};
    std::atomic<bool> onMainThread{false};
    // Taken when the log is built, so a UnitLog has to be created on the test's own thread.
    std::thread::id main = std::this_thread::get_id();

    FullscreenAdCallbacks Callbacks() {
        // Sets the flag and never clears it, so one callback on the test's thread is enough to be
        // noticed later. Each callback runs this before raising its counter, so a test that sees
        // the new count also sees the flag. The lambdas hold copies of it because it is a local.
        auto mark = [this] {
            if (std::this_thread::get_id() == main) {
                onMainThread = true;
            }
        };
        return {
            .onLoaded = [this, mark](const AdInfo&) { mark(), ++loaded; },
            .onLoadFailed = [this, mark](const std::string&,
                                         const ErrorInfo&) { mark(), ++failed; },
            .onDisplayed = [this, mark](const AdInfo&) { mark(), ++displayed; },
            .onClicked = [this, mark](const AdInfo&) { mark(), ++clicked; },
            .onHidden = [this, mark](const AdInfo&) { mark(), ++hidden; },
            .onDisplayFailed = [this, mark](const ErrorInfo&,
                                            const AdInfo&) { mark(), ++displayFailed; },
            .onRevenuePaid = [this, mark](const AdInfo&) { mark(), ++revenue; },
            .onRewardReceived = [this, mark](const AdInfo&) { mark(), ++reward; },
        };
    }
};

// A failed parse marks the test as failed but still returns default settings, so the caller goes
// on without reading an empty result.
AdsSdkSettings Settings(std::string_view adsFlag) {
    auto s = AdsSdkSettings::Parse(adsFlag);
    EXPECT_TRUE(s.has_value()) << (s ? "" : s.error().message);
    return s ? *s : AdsSdkSettings{};
}

}  // namespace

TEST(AdsSdkSettingsTest, ParsesTheCommandLineForm) {
    // The space after the first comma is part of the check: the key behind it must still be
    // recognised.
    auto s =
        Settings("fill=0.8, latency=1.5,show=3,fail=0.1,click=0.25,lost=0.5,seed=9,country=DE");
    EXPECT_DOUBLE_EQ(s.fillRate, 0.8);
    EXPECT_DOUBLE_EQ(s.latencySecs, 1.5);
    EXPECT_DOUBLE_EQ(s.showSecs, 3.0);
    EXPECT_DOUBLE_EQ(s.failRate, 0.1);
    EXPECT_DOUBLE_EQ(s.clickRate, 0.25);
    EXPECT_DOUBLE_EQ(s.lostRate, 0.5);
    EXPECT_EQ(s.seed, 9u);
    EXPECT_EQ(s.country, "DE");
    EXPECT_FALSE(s.fake);
    EXPECT_TRUE(Settings("fake").fake);
    // Empty text is accepted and leaves the fill rate at 1.
    EXPECT_TRUE(Settings("").fillRate == 1.0);
}

TEST(AdsSdkSettingsTest, RefusesWhatItCannotHonour) {
    // Covers rates outside 0 to 1, text that is no number, a key without a value, an unknown key
    // and a country code of three letters. The "nan" case matters because NaN compares false with
    // both bounds, so a check written as "below 0 or above 1" would let it through.
    for (const char* bad : {"fill=1.5", "fill=-0.1", "fill=abc", "latency", "speed=2", "fill=nan",
                            "country=DEU", "fail=2"}) {
        EXPECT_FALSE(AdsSdkSettings::Parse(bad).has_value()) << bad;
    }
}

TEST(MediationSdkTest, LoadAnswersAfterTheLatencyOnTheSdkThread) {
    Recorder rec;
    MediationSdk sdk(Settings("fill=1,latency=1.5"), rec.Sink());
    UnitLog log;
    sdk.SetFullscreenCallbacks("inter", AdFormat::Interstitial, log.Callbacks());
    sdk.Pump(0.0);
    sdk.LoadAd("inter");
    sdk.LoadAd("inter");  // a second request while loading is ignored
    // Pump takes the absolute virtual time, not a step. The load was requested at 0.0 and is due
    // at 1.5, so 1.4 must still deliver nothing.
    sdk.Pump(1.4);
    EXPECT_EQ(log.loaded, 0);
    EXPECT_FALSE(sdk.IsAdReady("inter"));
    sdk.Pump(1.5);
    EXPECT_EQ(log.loaded, 1);  // delivered before Pump returned
    EXPECT_TRUE(sdk.IsAdReady("inter"));
    EXPECT_FALSE(log.onMainThread);
    EXPECT_NE(sdk.CallbackThreadId(), std::this_thread::get_id());
    // One request and one result for two LoadAd calls show that the second was dropped, not
    // queued.
    EXPECT_EQ(rec.Count("load_request"), 1);
    EXPECT_EQ(rec.Count("load_result:loaded"), 1);
}

TEST(MediationSdkTest, NoFillFailsEveryLoadAndShowFailsToDisplay) {
    Recorder rec;
    MediationSdk sdk(Settings("fill=0,latency=0.5"), rec.Sink());
    UnitLog log;
    sdk.SetFullscreenCallbacks("rew", AdFormat::Rewarded, log.Callbacks());
    for (int i = 0; i < 3; ++i) {
        sdk.LoadAd("rew");
        // Each pass moves the clock to 0.5, 1.0 and then 1.5, one full latency after the load was
        // requested, so each load is answered before the next begins.
        sdk.Pump(0.5 * (i + 1));
    }
    EXPECT_EQ(log.failed, 3);
    EXPECT_EQ(log.loaded, 0);
    // Nothing was ever loaded, so showing must end in the display-failed callback and leave no ad
    // up.
    sdk.ShowAd("rew", "Hint");
    sdk.Pump(2.0);
    EXPECT_EQ(log.displayFailed, 1);
    EXPECT_FALSE(sdk.IsFullscreenAdShowing());
}

TEST(MediationSdkTest, RewardOnlyAfterTheCountdownAndCloseOnlyThen) {
    Recorder rec;
    MediationSdk sdk(Settings("fill=1,latency=0,show=5"), rec.Sink());
    UnitLog log;
    std::vector<bool> paused;
    sdk.SetPauseHook([&](bool p) { paused.push_back(p); });
    sdk.SetFullscreenCallbacks("rew", AdFormat::Rewarded, log.Callbacks());
    sdk.LoadAd("rew");
    sdk.Pump(0.0);
    sdk.ShowAd("rew", "Add_Time");
    // The ad went up at 0.0, so its countdown of 5 ends at 5.0. Display and revenue are reported
    // early on, while the reward has to wait for the end.
    sdk.Pump(0.1);
    EXPECT_EQ(log.displayed, 1);
    EXPECT_EQ(log.revenue, 1);
    EXPECT_TRUE(sdk.IsFullscreenAdShowing());
    EXPECT_FALSE(sdk.IsAdReady("rew"));  // the shown ad is used up
    sdk.Pump(4.9);
    sdk.CloseAd();  // too early: the close button is not there yet
    EXPECT_TRUE(sdk.IsFullscreenAdShowing());
    EXPECT_EQ(log.reward, 0);
    // The reward comes from the countdown running out, before any successful close.
    sdk.Pump(5.0);
    EXPECT_EQ(log.reward, 1);
    sdk.CloseAd();
    sdk.Pump(5.1);
    EXPECT_EQ(log.hidden, 1);
    // Exactly one pause and one resume: the refused early close must not have resumed the game.
    EXPECT_EQ(paused, (std::vector<bool>{true, false}));
}

TEST(MediationSdkTest, LostResultClosesTheAdWithoutAHiddenCallback) {
    // With lost=1 the loss is certain whatever the seed draws. The null sink also shows that the
    // SDK runs without an event listener.
    MediationSdk sdk(Settings("fill=1,latency=0,show=1,lost=1"), nullptr);
    UnitLog log;
    sdk.SetFullscreenCallbacks("inter", AdFormat::Interstitial, log.Callbacks());
    sdk.LoadAd("inter");
    sdk.Pump(0.0);
    sdk.ShowAd("inter", "game_restart");
    sdk.Pump(1.0);
    sdk.CloseAd();
    sdk.Pump(2.0);
    // The ad has to leave the screen even though the game is never told, so game code cannot count
    // on the hidden callback to resume.
    EXPECT_FALSE(sdk.IsFullscreenAdShowing());
    EXPECT_EQ(log.hidden, 0);
}

TEST(MediationSdkTest, BannerShownBeforeItLoadedAppearsOnceLoaded) {
    Recorder rec;
    MediationSdk sdk(Settings("latency=1"), rec.Sink());
    std::atomic<int> revenue{0};
    sdk.SetBannerCallbacks("banner", {.onRevenuePaid = [&](const AdInfo&) { ++revenue; }});
    // Leaves no trace: the single "banner_show" counted at the end belongs to the later call.
    sdk.ShowBanner("banner");  // not created: nothing
    sdk.CreateBanner("banner", BannerPosition::BottomCenter);
    sdk.ShowBanner("banner");
    // The show request is remembered while the load is pending, and takes effect at 1.0 without a
    // second call.
    EXPECT_FALSE(sdk.BannerShown("banner"));
    sdk.Pump(1.0);
    EXPECT_TRUE(sdk.BannerShown("banner"));
    EXPECT_EQ(revenue, 1);
    sdk.HideBanner("banner");
    EXPECT_FALSE(sdk.BannerShown("banner"));
    EXPECT_EQ(rec.Count("banner_show"), 1);
    EXPECT_EQ(rec.Count("banner_hide"), 1);
}

TEST(MediationSdkTest, SameSeedSameDraws) {
    // Each run builds a new SDK, so its draws start again from the seed. The outcome is a string
    // of 20 characters, 'L' where the ad was ready and '-' where it was not.
    auto run = [] {
        Recorder rec;
        MediationSdk sdk(Settings("fill=0.5,latency=0.1,seed=3"), rec.Sink());
        UnitLog log;
        sdk.SetFullscreenCallbacks("u", AdFormat::Interstitial, log.Callbacks());
        std::string outcome;
        for (int i = 0; i < 20; ++i) {
            sdk.LoadAd("u");
            sdk.Pump(0.1 * (i + 1));
            outcome += sdk.IsAdReady("u") ? 'L' : '-';
            if (sdk.IsAdReady("u")) {
                sdk.ShowAd("u", "p");  // fails to display (no surface needed) or shows
                sdk.Pump(0.1 * (i + 1) + 0.05);
                while (sdk.IsFullscreenAdShowing()) {
                    // A close during the countdown has no effect, so the time is set far beyond it
                    // first.
                    sdk.Pump(1000.0);
                    sdk.CloseAd();
                }
            }
        }
        return outcome;
    };
    std::string first = run();
    EXPECT_EQ(first, run());
    // Both outcomes must occur, or the comparison above would prove little: 20 equal characters
    // would match between runs whatever the seed did.
    EXPECT_NE(first.find('L'), std::string::npos);
    EXPECT_NE(first.find('-'), std::string::npos);
}

TEST(BiddingSdkTest, AnswersEachRequestOnceAfterItsLatency) {
    Recorder rec;
    BiddingSdk bidder(Settings("bidfill=1,bidlatency=0.3"), rec.Sink());
    bidder.Initialize("app-key");
    std::atomic<int> ok{0};
    std::atomic<bool> offMain{false};
    auto main = std::this_thread::get_id();
    bidder.RequestBid(BidAdKind::Video, "slot", 320, 480, [&](const BidResult& r) {
        // Stored before the counter goes up, so once the test sees the count, this value is set as
        // well.
        offMain = std::this_thread::get_id() != main;
        ok += r.ok ? 1 : 0;
    });
    bidder.Pump(0.2);
    EXPECT_EQ(ok, 0);
    bidder.Pump(0.3);
    // Pumping again after the answer checks that the callback is not run a second time.
    bidder.Pump(0.4);
    EXPECT_EQ(ok, 1);
    EXPECT_TRUE(offMain);
}

// The overlay reads the countdown while it is being shown and hidden.
TEST(MediationSdkTest, SurfaceMayAskAboutTheAdWhileShowingIt) {
    // Calls back into the SDK from inside the SDK's own calls. If the SDK held a non-recursive
    // lock while calling its surface, these questions would deadlock.
    struct AskingSurface final : IAdSurface {
        MediationSdk* sdk = nullptr;
        // Negative at first, so a surface that was never called cannot pass for one that saw a
        // countdown of 0.
        double seen = -1.0;
        void ShowFullscreen(const AdInfo&, double) override { seen = sdk->CountdownLeft(); }
        void HideFullscreen() override { seen = sdk->CountdownLeft(); }
        void ShowBanner(const AdInfo&) override { sdk->IsFullscreenAdShowing(); }
        void HideBanner() override {}
    } surface;
    MediationSdk sdk(Settings("fill=1,latency=0,show=2"), nullptr);
    surface.sdk = &sdk;
    sdk.SetSurface(&surface);
    UnitLog log;
    sdk.SetFullscreenCallbacks("u", AdFormat::Interstitial, log.Callbacks());
    sdk.LoadAd("u");
    sdk.Pump(0.0);
    sdk.ShowAd("u", "p");
    // No Pump lies between ShowAd and this check, so the surface is called within ShowAd itself,
    // with the full 2 seconds still to run.
    EXPECT_DOUBLE_EQ(surface.seen, 2.0);
    sdk.Pump(2.0);
    sdk.CloseAd();
    // Overwritten by HideFullscreen during CloseAd, at the moment the countdown has just run out.
    EXPECT_DOUBLE_EQ(surface.seen, 0.0);
    sdk.CreateBanner("b", BannerPosition::BottomCenter);
    sdk.ShowBanner("b");
    // Lets the banner load, so that the surface's ShowBanner asks its question too.
    sdk.Pump(3.0);
    EXPECT_TRUE(sdk.BannerShown("b"));
}

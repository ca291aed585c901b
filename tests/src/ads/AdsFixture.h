/*
 * Turns ad behaviour into lines of text that a test can count. A test sets its configuration, lets
 * the manager obtain the scripted provider from the factory, steps frames by hand and ends a show
 * with Finish. The ad classes hold static state, so it is reset both before and after each test.
 */
#pragma once
// A headless runtime on virtual time with the saved-state world, a recorder of
// every ad event, and a provider whose loads and results the test scripts.

#include <gtest/gtest.h>

#include <algorithm>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "DataFixture.h"
#include "engine/core/Node.h"
#include "engine/core/Runtime.h"
#include "src/ads/AdsManager.h"
#include "src/ads/AdsTypeNames.h"
#include "src/ads/HeaderBidAds.h"
#include "src/ads/IAdsGameEvents.h"
#include "src/ads/IAdsProviderFactory.h"
#include "src/ads/MediationAdsProvider.h"
#include "src/ads/RemoveAdsPopupController.h"

namespace ads_test {

using namespace quorvane::ads;

inline std::string Name(VideoAdsAvailableResultTypes r) {
    switch (r) {
        case VideoAdsAvailableResultTypes::success:
            return "success";
        case VideoAdsAvailableResultTypes::not_available:
            return "not_available";
        case VideoAdsAvailableResultTypes::no_internet:
            return "no_internet";
        case VideoAdsAvailableResultTypes::game_design:
            return "game_design";
        case VideoAdsAvailableResultTypes::min_interval_interstitital:
            return "min_interval_interstitital";
        case VideoAdsAvailableResultTypes::min_interval_rewarded:
            return "min_interval_rewarded";
    }
    // Reached only by a value outside the listed ones; the switch has no default, so compilers can
    // warn when a new result is not handled.
    return "?";
}

// Every event as one line: "available game_restart game_design", "watch Hint Watched",
// "view 5", "views_5", "revenue 0.002 main".
class RecordingAdsEvents final : public IAdsGameEvents, public IAdsTargetingEvents {
public:
    // Other threads may add lines, so use Count and CountPrefix, which take the lock, unless no
    // event can arrive any more.
    std::vector<std::string> lines;
    // Taken when the recorder is constructed, so it has to be built on the thread that counts as
    // main.
    std::thread::id main = std::this_thread::get_id();

    void SendEvent__video_ads_available(AdTypes, PlacementId p, VideoAdsAvailableResultTypes r,
                                        const std::string&, const std::string&, bool) override {
        Add("available " + std::string(PlacementName(p)) + " " + std::string(Name(r)));
    }
    void SendEvent__video_ads_started(AdTypes, PlacementId p, const std::string&,
                                      const std::string&, bool) override {
        Add("started " + std::string(PlacementName(p)));
    }
    void SendEvent__video_ads_watch(const VideoAdsWatchParams& w) override {
        Add("watch " + std::string(PlacementName(w.placement)) + " " +
            std::string(AdShowResName(w.result)));
    }
    void SendEventLate__video_ads_watch(const VideoAdsWatchParams& w) override {
        Add("late_watch " + std::string(PlacementName(w.placement)) + " " +
            std::string(AdShowResName(w.result)));
    }
    void SendEvent__ads_error(AdsError_AdType, AdsError_Type t, int code, const std::string& name,
                              const std::string&, const std::string&) override {
        // Whatever is not LoadError is written as a show error.
        Add(std::string(t == AdsError_Type::LoadError ? "load_error " : "show_error ") +
            std::to_string(code) + " " + name);
    }
    void SendEvent__remove_ads_popup_show(int watched, PopupShowStatus s) override {
        const char* n = s == PopupShowStatus::show       ? "show"
                        : s == PopupShowStatus::autoshow ? "autoshow"
                                                         : "close";
        Add("removeads " + std::to_string(watched) + " " + n);
    }
    void LOG_EVENT_ADS_VIEW(int cnt) override { Add("view " + std::to_string(cnt)); }
    void LOG_EVENT_ADS_VIEWS_COUNT_5() override { Add("views_5"); }
    void LOG_EVENT_ADS_VIEWS_COUNT_10() override { Add("views_10"); }
    void LOG_EVENT_ADS_VIEWS_COUNT_20() override { Add("views_20"); }
    void LOG_EVENT_ADS_VIEWS_COUNT_40() override { Add("views_40"); }
    void LOG_EVENT_AD_REVENUE(double revenue, const std::string& currency, const std::string&,
                              const std::string&, const std::string& country) override {
        // The amount itself is left out, and only zero or less is marked. A positive amount in USD
        // for US on the main thread gives "revenue USD US main".
        Add("revenue " + currency + " " + country +
            (std::this_thread::get_id() == main ? " main" : " other") +
            (revenue > 0 ? "" : " zero"));
    }

    int Count(const std::string& line) const {
        std::lock_guard lock(mutex_);
        // Whole lines are compared, so "view 5" does not count "view 50".
        return static_cast<int>(std::count(lines.begin(), lines.end(), line));
    }
    int CountPrefix(const std::string& prefix) const {
        std::lock_guard lock(mutex_);
        // rfind with position 0 can match only at the start of the line, which makes it a prefix
        // test. The prefix "view" would also count "views_5".
        return static_cast<int>(std::count_if(
            lines.begin(), lines.end(), [&](const auto& l) { return l.rfind(prefix, 0) == 0; }));
    }
    void Clear() {
        std::lock_guard lock(mutex_);
        lines.clear();
    }

private:
    void Add(std::string line) {
        std::lock_guard lock(mutex_);
        lines.push_back(std::move(line));
    }
    // Mutable so that the const counting methods can lock it.
    mutable std::mutex mutex_;
};

// A provider that is ready when told and ends a show when the test says so.
class ScriptedAdsProvider final : public engine::Behaviour, public IAdsProvider {
public:
    bool readyRewarded = true;
    bool readyInterstitial = true;
    int shows = 0;
    int bannerShows = 0;
    int bannerHides = 0;
    // Callback of the show in progress. Another ShowAd before Finish would overwrite it, and the
    // first caller would never be answered.
    std::function<void(AdShowResTypes)> pending;

    // Completes inside the call, so initialisation never waits on the provider.
    void Init(std::function<void()> complete) override { complete(); }
    void ShowDebug() override {}
    std::string GetNetworkName(AdTypes) override { return "net"; }
    std::string GetCreativeID(AdTypes) override { return "cr"; }
    bool AdIsReady(PlacementId, AdTypes t) override {
        // The placement plays no part, and every type but Rewarded follows the interstitial flag.
        return t == AdTypes::Rewarded ? readyRewarded : readyInterstitial;
    }
    void ShowAd(PlacementId, AdTypes, std::function<void(AdShowResTypes)> cb) override {
        ++shows;
        pending = std::move(cb);
    }
    void ShowBanner() override { ++bannerShows; }
    void HideBanner() override { ++bannerHides; }
    void Finish(AdShowResTypes r) {
        // The callback is moved out and pending cleared before the call, because the callback may
        // start another show that stores its own. Clearing afterwards would wipe that one. With
        // nothing pending, Finish does nothing.
        auto cb = std::move(pending);
        pending = nullptr;
        if (cb) {
            cb(r);
        }
    }
};

class ScriptedFactory final : public IAdsProviderFactory {
public:
    // Null until the manager asks for a provider; the node it is added to owns it.
    ScriptedAdsProvider* made = nullptr;
    IAdsProvider* CreateAdsProvider(AdsProviderTypes, engine::Node& parent) override {
        made = &parent.AddChild("AdsProvider_Scripted").AddBehaviour<ScriptedAdsProvider>();
        return made;
    }
};

class AdsFixture : public DataFixture {
protected:
    engine::Runtime runtime{engine::RuntimeDef{.headless = true}};
    RecordingAdsEvents events;

    void SetUp() override {
        DataFixture::SetUp();
        ResetAds();
    }
    void TearDown() override {
        // Tasks stop first so that none of them runs on against ad state that has been reset.
        runtime.Tasks().StopAll();
        ResetAds();
        DataFixture::TearDown();
    }
    static void ResetAds() {
        AdsManager::ResetForTests();
        HeaderBidAds::ResetForTests();
        MediationAdsProvider::ResetForTests();
        quorvane::modules::rempveadspopup::RemoveAdsPopupController::ResetForTests();
    }
    // A configuration with the ad values under test (others at their defaults).
    void Config(const std::string& fields) {
        // Pass the fields without the outer braces, separated by commas. Game data is reset next,
        // so set the level after calling this, not before.
        WriteConfig("{" + fields + "}");
        GlobalGameData::ResetForTests();
    }
    void Run(float seconds) {
        // Sums of 1/60 are not exact and may end just short of the target, which would add a
        // frame. The small margin prevents it: 0.5 s is 30 frames.
        for (float t = 0.f; t < seconds - 1e-4f; t += 1.f / 60.f) {
            runtime.Step(1.f / 60.f);
        }
    }
    void Frame() { runtime.Step(1.f / 60.f); }
};

}  // namespace ads_test

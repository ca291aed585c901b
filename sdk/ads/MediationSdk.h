#pragma once
// The ad-mediation service as the game sees it, simulated. Loads take the
// configured latency and fill at the configured rate; a shown ad is drawn by
// the host's IAdSurface as a full-screen overlay with a countdown, then a close
// button; it pauses the host (play, sound, music) while on screen, pays revenue
// on display and grants a reward when the countdown of a rewarded ad ends.
//
// Time: the simulated clock is the one passed to Pump (the host's monotonic,
// unscaled seconds); nothing reads the wall clock, so runs repeat.
// Threads: every call is made on the main thread. Callbacks are delivered on
// the SDK's own thread (CallbackThread) during Pump, which returns after they
// ran; callers must only record what they receive.
// Reports: every request, load, show and result goes to the event sink.

#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <random>
#include <string>
#include <thread>

#include "sdk/ads/AdsSdkSettings.h"
#include "sdk/ads/CallbackThread.h"
#include "sdk/ads/EventSink.h"
#include "sdk/ads/MediationTypes.h"

namespace sdk::ads {

enum class BannerPosition { BottomCenter, TopCenter };

class MediationSdk {
public:
    MediationSdk(AdsSdkSettings settings, EventSink sink);
    ~MediationSdk();
    MediationSdk(const MediationSdk&) = delete;
    MediationSdk& operator=(const MediationSdk&) = delete;

    // --- host
    void SetSurface(IAdSurface* surface) { surface_ = surface; }
    // Called with true when a full-screen ad covers the app and false when it is gone.
    void SetPauseHook(std::function<void(bool)> hook) { pauseHook_ = std::move(hook); }
    // Advances the simulation to `nowSecs` and delivers the callbacks due.
    void Pump(double nowSecs);
    const AdsSdkSettings& Settings() const { return settings_; }
    std::thread::id CallbackThreadId() const { return callbacks_.Id(); }

    // --- service
    void SetSdkInitializedCallback(std::function<void(const SdkConfiguration&)> callback);
    void SetVerboseLogging(bool on);
    void SetSdkKey(std::string key);
    void InitializeSdk();
    bool IsInitialized() const;
    void SetHasUserConsent(bool consent);
    void SetIsAgeRestrictedUser(bool restricted);
    void SetDoNotSell(bool doNotSell);
    int ConsentFlagWrites() const;
    void ShowMediationDebugger();

    // --- interstitial and rewarded units
    void SetFullscreenCallbacks(const std::string& adUnitId, AdFormat format,
                                FullscreenAdCallbacks callbacks);
    void LoadAd(const std::string& adUnitId);
    bool IsAdReady(const std::string& adUnitId) const;
    void ShowAd(const std::string& adUnitId, const std::string& placement);
    void SetLocalExtraParameter(const std::string& adUnitId, const std::string& key,
                                const std::string& value);
    std::string LocalExtraParameter(const std::string& adUnitId, const std::string& key) const;

    // --- banner units
    void SetBannerCallbacks(const std::string& adUnitId, BannerCallbacks callbacks);
    void CreateBanner(const std::string& adUnitId, BannerPosition position);
    void SetBannerExtraParameter(const std::string& adUnitId, const std::string& key,
                                 const std::string& value);
    void SetBannerBackgroundColor(const std::string& adUnitId, std::uint32_t rgba);
    void ShowBanner(const std::string& adUnitId);
    void HideBanner(const std::string& adUnitId);
    bool BannerShown(const std::string& adUnitId) const;

    // --- the ad on screen: the overlay's buttons (tests press them directly)
    bool IsFullscreenAdShowing() const;
    double CountdownLeft() const;
    bool CanClose() const;
    void CloseAd();
    // Leaves before the end (the back key): no reward, the ad is dismissed.
    void SkipAd();
    void ClickAd();

private:
    enum class UnitState { Idle, Loading, Ready };
    struct Unit {
        AdFormat format = AdFormat::Interstitial;
        FullscreenAdCallbacks callbacks;
        UnitState state = UnitState::Idle;
        double dueAt = 0.0;
        AdInfo loaded;
        std::map<std::string, std::string> extras;
    };
    struct Banner {
        BannerCallbacks callbacks;
        bool created = false;
        bool loaded = false;
        bool wantShown = false;
        bool shown = false;
        double dueAt = 0.0;
        AdInfo info;
        std::map<std::string, std::string> extras;
    };
    struct Showing {
        std::string adUnitId;
        AdInfo info;
        FullscreenAdCallbacks callbacks;
        double startedAt = 0.0;
        bool rewarded = false;
        bool rewardGiven = false;
        bool lost = false;
    };

    double Draw();
    AdInfo MakeAd(const std::string& adUnitId, AdFormat format);
    void Report(const std::string& event, nlohmann::json params) const;
    void Dismiss();
    void ShowBannerNow(const std::string& adUnitId, Banner& banner);

    AdsSdkSettings settings_;
    EventSink sink_;
    IAdSurface* surface_ = nullptr;
    std::function<void(bool)> pauseHook_;
    // Units and banners may be read from callbacks; recursive because the surface and
    // the pause hook, called with it held, may ask about the ad on screen.
    mutable std::recursive_mutex mutex_;
    std::mt19937 random_;
    double now_ = 0.0;
    bool initializing_ = false;
    bool initialized_ = false;
    double initDueAt_ = 0.0;
    std::function<void(const SdkConfiguration&)> onInitialized_;
    std::string sdkKey_;
    int consentWrites_ = 0;
    int creativeCounter_ = 0;
    std::map<std::string, Unit> units_;
    std::map<std::string, Banner> banners_;
    std::optional<Showing> showing_;
    CallbackThread callbacks_;  // last: joined before the state above goes
};

}  // namespace sdk::ads

#pragma once
// Everything the ads need in one run of the game, made by the composition
// root: the mediation and bidding stand-ins (settings from the command line,
// reports to "<data>/events/ads.jsonl"), their per-frame pump, the ad overlay,
// the provider factory, the ad manager and the rewarded-ad helper on the game
// tree, the no-video notice, the fake ads' container and the remove-ads popup.

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Clock.h"
#include "engine/core/Error.h"
#include "engine/core/Node.h"
#include "engine/core/Runtime.h"
#include "engine/ui/UiSystem.h"
#include "sdk/ads/AdsSdkSettings.h"
#include "src/ads/IAdsGameEvents.h"
#include "src/services/IInternetButtons.h"

namespace engine {
class AudioSystem;
}
namespace sdk {
class EventLog;
}
namespace sdk::ads {
class AdOverlayView;
class AdsSdkPump;
class BiddingSdk;
class MediationSdk;
}  // namespace sdk::ads
namespace quorvane::ui {
class UiKit;
}

namespace quorvane::ads {

class AdsManager;
class AdsProviderFactory;
class NoVideoToast;
class TryWatchRewardAd;

struct AdsServicesDeps {
    engine::Runtime* runtime = nullptr;  // required
    engine::UiSystem* ui = nullptr;      // null: no overlay (ads still load and "show")
    const ui::UiKit* kit = nullptr;      // null: no notice and no popup
    std::filesystem::path dataDir;       // events go to <dataDir>/events/ads.jsonl
    const engine::IClock* clock = nullptr;
    std::shared_ptr<engine::AudioSystem> audio;  // paused while an ad covers the game
    IAdsGameEvents* events = nullptr;
    IAdsTargetingEvents* targeting = nullptr;
    std::string adsFlag;  // the --ads value
    // Whether the internet is reachable now; empty: online.
    std::function<bool()> internetAvailable;
    // The internet checker while it lives: its strip says that no video can be shown, and it
    // withdraws the remove-ads Watch button while offline. Empty or null: the no-video notice.
    std::function<IInternetButtons*()> internet;
    // Whether consent must be asked, once the mediation service knows (main thread).
    std::function<void(bool needConsent)> onConsentState;
};

class AdsServices {
public:
    static engine::Result<std::unique_ptr<AdsServices>> Create(AdsServicesDeps deps);
    ~AdsServices();

    // Adds the ad manager and the rewarded-ad helper under the game root (before it wakes).
    void AddTo(engine::Node& root);

    AdsManager* Manager() const { return manager_; }
    TryWatchRewardAd* RewardAd() const { return rewardAd_; }
    sdk::ads::AdOverlayView* Overlay() const { return overlay_; }
    sdk::ads::MediationSdk* Mediation() const { return mediation_.get(); }
    NoVideoToast* Toast() const { return toast_; }
    const sdk::ads::AdsSdkSettings& Settings() const { return settings_; }

private:
    AdsServices() = default;
    void SetPaused(bool paused);

    AdsServicesDeps deps_;
    sdk::ads::AdsSdkSettings settings_;
    std::unique_ptr<sdk::EventLog> log_;
    std::unique_ptr<sdk::ads::MediationSdk> mediation_;
    std::unique_ptr<sdk::ads::BiddingSdk> bidder_;
    std::unique_ptr<sdk::ads::AdsSdkPump> pump_;
    std::unique_ptr<AdsProviderFactory> factory_;
    sdk::ads::AdOverlayView* overlay_ = nullptr;
    NoVideoToast* toast_ = nullptr;
    AdsManager* manager_ = nullptr;
    TryWatchRewardAd* rewardAd_ = nullptr;
    float pausedTimeScale_ = 1.f;
    bool paused_ = false;
};

}  // namespace quorvane::ads

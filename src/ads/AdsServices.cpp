/*
 * Builds the ads stack in two steps and ties it to the runtime. Create parses the settings, then
 * makes the event log, the two ad services, their pump, the overlay and the provider factory, each
 * from the ones before it. AddTo comes second and hangs the manager and the rewarded-ad helper on
 * the game tree; until then both of their pointers are null. While it runs, the mediation service
 * calls back into SetPaused, which freezes game time and sound, and the destructor cuts that link
 * first.
 */
#include "src/ads/AdsServices.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "sdk/ads/AdOverlayView.h"
#include "sdk/ads/AdsSdkPump.h"
#include "sdk/ads/BiddingSdk.h"
#include "sdk/ads/MediationSdk.h"
#include "sdk/core/EventLog.h"
#include "src/ads/AdsManager.h"
#include "src/ads/AdsProviderFactory.h"
#include "src/ads/MediationAdsFactory.h"
#include "src/ads/NoAdsWarning.h"
#include "src/ads/NoVideoToast.h"
#include "src/ads/RemoveAdsPopupController.h"
#include "src/ads/TryWatchRewardAd.h"
#include "src/data/GlobalGameData.h"
#include "src/ui/UIManager.h"

namespace quorvane::ads {

namespace {
// Above every game canvas, below the ad overlay itself.
constexpr int kAdsUiCanvasOrder = 40;
}  // namespace

engine::Result<std::unique_ptr<AdsServices>> AdsServices::Create(AdsServicesDeps deps) {
    // Parsed before deps is moved from, and before anything touches the runtime, so bad settings
    // return an error with nothing to undo.
    auto settings = sdk::ads::AdsSdkSettings::Parse(deps.adsFlag);
    if (!settings) {
        return std::unexpected(settings.error());
    }
    std::unique_ptr<AdsServices> s(new AdsServices());
    s->deps_ = std::move(deps);
    s->settings_ = *settings;
    engine::Runtime& runtime = *s->deps_.runtime;
    // Without a clock or a data directory there is no log, and the sink below stays an empty
    // function.
    if (s->deps_.clock && !s->deps_.dataDir.empty()) {
        s->log_ = std::make_unique<sdk::EventLog>(s->deps_.dataDir, "ads", *s->deps_.clock);
    }
    sdk::ads::EventSink sink;
    if (s->log_) {
        // The sink holds a raw pointer to the log. That works because log_ is declared before both
        // services, so it is destroyed after them.
        sink = [log = s->log_.get()](const std::string& event, const nlohmann::json& params) {
            log->Append(event, params);
        };
    }
    s->mediation_ = std::make_unique<sdk::ads::MediationSdk>(s->settings_, sink);
    s->bidder_ = std::make_unique<sdk::ads::BiddingSdk>(s->settings_, sink);
    s->pump_ = std::make_unique<sdk::ads::AdsSdkPump>(s->mediation_.get(), s->bidder_.get());
    runtime.AddSystem(*s->pump_);
    s->mediation_->SetPauseHook([self = s.get()](bool paused) { self->SetPaused(paused); });

    // Without a UI system the overlay and toast pointers stay null and no FakeAdsContainer is made
    // here. The toast needs the kit as well.
    if (s->deps_.ui) {
        s->overlay_ = &sdk::ads::AdOverlayView::Build(runtime.Root(), *s->deps_.ui, *s->mediation_);
        s->mediation_->SetSurface(s->overlay_);
        auto& canvas = runtime.Root().AddChild("CanvasAds");
        canvas.AddBehaviour<engine::Canvas>(*s->deps_.ui, kAdsUiCanvasOrder);
        auto& fake = canvas.AddChild("FakeAdsContainer").AddBehaviour<engine::RectTransform>();
        fake.SetStretch();
        if (s->deps_.kit) {
            s->toast_ = &NoVideoToast::Build(*s->deps_.kit, canvas);
        }
    }

    // One set of settings is copied to both the ad units and the provider, so the two agree.
    MediationAdsSettings adsSettings;
    // The adaptive banner switch is read once, here; a later change of the config does not reach
    // this factory.
    s->factory_ = std::make_unique<AdsProviderFactory>(
        std::make_unique<MediationAdsFactory>(MediationUnitDeps{.sdk = s->mediation_.get(),
                                                                .events = s->deps_.events,
                                                                .targeting = s->deps_.targeting,
                                                                .settings = adsSettings},
                                              GlobalGameData::cfg().Ads_AdaptiveBannerActive == 1),
        MediationAdsProvider::Deps{.sdk = s->mediation_.get(),
                                   .bidder = s->bidder_.get(),
                                   .settings = adsSettings,
                                   .onConsentState = s->deps_.onConsentState});
    engine::Log::Info("[AdsServices] provider {}, fill {}, latency {} s",
                      s->settings_.fake ? "fake" : "mediation", s->settings_.fillRate,
                      s->settings_.latencySecs);
    return s;
}

AdsServices::~AdsServices() {
    // The pause hook captures this object as a raw pointer and the overlay belongs to the node
    // tree, so both are detached while the service still exists.
    if (mediation_) {
        mediation_->SetSurface(nullptr);
        mediation_->SetPauseHook(nullptr);
    }
    if (log_) {
        log_->Flush();
    }
}

void AdsServices::SetPaused(bool paused) {
    // Repeated calls must stop here. A second pause would save the already zeroed time scale, and
    // resuming would then leave the game frozen.
    if (paused == paused_) {
        return;
    }
    paused_ = paused;
    engine::Time& time = deps_.runtime->GetTime();
    if (paused) {
        // The scale is saved, not assumed to be 1: a game running at 0.5 goes to 0 and returns to
        // 0.5.
        pausedTimeScale_ = time.TimeScale();
        time.SetTimeScale(0.f);
        if (deps_.audio) {
            deps_.audio->PauseAll();
        }
    } else {
        time.SetTimeScale(pausedTimeScale_);
        if (deps_.audio) {
            deps_.audio->ResumeAll();
        }
    }
}

void AdsServices::AddTo(engine::Node& root) {
    // One warning action, copied to both the manager and the popup. The reference is tested at
    // call time, so a toast that was never built is skipped.
    auto showToast = MakeNoAdsWarning(deps_.internet, [toast = engine::Ref<NoVideoToast>(toast_)] {
        if (toast) {
            toast->Show();
        }
    });
    // The manager is made first, since the reward helper takes a reference to it and the popup
    // setup takes its pointer.
    manager_ = &root.AddChild("AdsManager")
                    .AddBehaviour<AdsManager>(AdsManagerDeps{
                        .factory = factory_.get(),
                        .providerType =
                            settings_.fake ? AdsProviderTypes::Fake : AdsProviderTypes::Mediation,
                        .events = deps_.events,
                        .targeting = deps_.targeting,
                        .internetAvailable = deps_.internetAvailable,
                        .showNoAdsWarning = showToast,
                        .showPreloader =
                            [](std::function<void()> complete) {
                                ui::UIManager::GetPreloaderScreen().ShowAd(std::move(complete));
                            },
                        .hidePreloaderImmediate =
                            [] { ui::UIManager::GetPreloaderScreen().HideImmediate(); },
                        // Started by the start-up order with the other outside services.
                        .initOnStart = false});
    rewardAd_ =
        &root.AddChild("TryWatchRewardAd").AddBehaviour<TryWatchRewardAd>(*manager_, [](bool on) {
            ui::UIManager::ScreenBlockerEnable(on);
        });
    modules::rempveadspopup::RemoveAdsPopupController::SetupDI({.ads = manager_,
                                                                .events = deps_.events,
                                                                .kit = deps_.kit,
                                                                .showNoAdsWarning = showToast,
                                                                .internet = deps_.internet});
}

}  // namespace quorvane::ads

/*
 * Builds four event logs with an SDK object over each, hangs the analytics components in the scene
 * and starts them in a fixed order. AddTo hands the components pointers to the SDK members here,
 * so this object must outlive them. It also fills the pointers in components_, which the service
 * turns use without a null check, so it has to run before any of them.
 */
#include "src/analytics/AnalyticsServices.h"

#include <fmt/format.h>

#include <random>

#include "engine/core/Behaviour.h"
#include "src/analytics/adstargeting/AdsTargetingAnalyticsManager.h"
#include "src/analytics/adstargeting/custom/AttributionCustomEventSender.h"
#include "src/analytics/adstargeting/custom/BackendCustomEventSender.h"
#include "src/analytics/adstargeting/custom/CustomEventsHandlerManager.h"
#include "src/analytics/gameevents/GameEventsAnalytics.h"
#include "src/analytics/gameevents/GameEventsAnalyticsManager.h"
#include "src/analytics/gameevents/MetricsServiceManager.h"

namespace quorvane::analytics {
namespace {

// A stored id is returned as it is. With a null store nothing is remembered, and each call makes a
// new id.
std::string LoadOrMakeInstallId(engine::KeyValueStore* store) {
    if (store && store->HasKey(AnalyticsServices::kInstallIdKey)) {
        return store->GetString(AnalyticsServices::kInstallIdKey);
    }
    std::random_device device;
    std::string id;
    for (int i = 0; i < 4; ++i) {
        // Each draw is padded to eight hex digits, so 255 gives 000000ff and four draws make 32
        // characters.
        id += fmt::format("{:08x}", device());
    }
    if (store) {
        (void)store->SetString(AnalyticsServices::kInstallIdKey, id);
    }
    return id;
}

}  // namespace

// An app in the background can be ended without its destructors running, so buffered events are
// written as soon as focus is lost.
class AnalyticsServices::FocusFlusher final : public engine::Behaviour {
public:
    explicit FocusFlusher(AnalyticsServices& owner) : owner_(owner) {}

protected:
    void OnApplicationFocus(bool focused) override {
        if (!focused) {
            owner_.Flush();
        }
    }

private:
    AnalyticsServices& owner_;
};

// Plain pointers that stay null until AddTo sets them; destroying this struct leaves the
// behaviours alone.
struct AnalyticsServices::Components {
    gameevents::GameEventsAnalyticsManager* manager = nullptr;
    gameevents::MetricsServiceManager* metrics = nullptr;
    AttributionController* attribution = nullptr;
    adstargeting::AdsTargetingAnalyticsManager* adsTargeting = nullptr;
    adstargeting::custom::CustomEventsHandlerManager* customEvents = nullptr;
};

// Members are built in the order the header declares them, and this relies on it: def_ comes first
// because the id and logs read it, and each log precedes the SDK that takes it. def_.clock is
// dereferenced here and must not be null, while store may be.
AnalyticsServices::AnalyticsServices(AnalyticsServicesDef def)
    : def_(std::move(def)),
      installId_(LoadOrMakeInstallId(def_.store)),
      metricsLog_(def_.dataDir, "metrics", *def_.clock),
      socialLog_(def_.dataDir, "social", *def_.clock),
      backendLog_(def_.dataDir, "analytics", *def_.clock),
      attributionLog_(def_.dataDir, "attribution", *def_.clock),
      metrics_(metricsLog_, installId_),
      social_(socialLog_),
      backend_(backendLog_),
      attribution_(attributionLog_),
      components_(std::make_unique<Components>()) {
    // A default that answers yes at once lets AddTo pass the check on without testing for null.
    if (!def_.checkCanUseBackend) {
        def_.checkCanUseBackend = [](std::function<void(bool)> answer) { answer(true); };
    }
}

AnalyticsServices::~AnalyticsServices() {
    // Runs before any member is destroyed, so the SDKs and logs are still usable.
    Flush();
}

void AnalyticsServices::AddTo(engine::Node& root) {
    auto& node = root.AddChild("Analytics");
    auto& metricsNode = node.AddChild("MetricsServiceManager");
    components_->metrics = &metricsNode.AddBehaviour<gameevents::MetricsServiceManager>();
    components_->metrics->SetupDI(&metrics_);

    auto& eventsNode = node.AddChild("GameEventsAnalyticsManager");
    components_->manager = &eventsNode.AddBehaviour<gameevents::GameEventsAnalyticsManager>();
    // Takes the metrics component by pointer, so that one has to be created first.
    components_->manager->SetupDI({components_->metrics});
    events_ = &eventsNode.AddBehaviour<gameevents::GameEventsAnalytics>();

    components_->attribution =
        &node.AddChild("AttributionController").AddBehaviour<AttributionController>();
    components_->attribution->SetupDI(&attribution_, def_.attribution);

    components_->adsTargeting = &node.AddChild("AdsTargetingAnalyticsManager")
                                     .AddBehaviour<adstargeting::AdsTargetingAnalyticsManager>();
    components_->adsTargeting->SetupDI(
        {.social = &social_, .backend = &backend_, .checkCanUseBackend = def_.checkCanUseBackend});

    components_->customEvents =
        &node.AddChild("CustomEventsHandlerManager")
             .AddBehaviour<adstargeting::custom::CustomEventsHandlerManager>();
    // The senders are made when this function is called, not here. It captures this, so the object
    // must still exist at that moment.
    components_->customEvents->SetupDI([this] {
        std::vector<std::unique_ptr<adstargeting::custom::ICustomEventSender>> senders;
        senders.push_back(std::make_unique<adstargeting::custom::BackendCustomEventSender>(
            &backend_, def_.checkCanUseBackend));
        senders.push_back(
            std::make_unique<adstargeting::custom::AttributionCustomEventSender>(&attribution_));
        return senders;
    });
    node.AddBehaviour<FocusFlusher>(*this);
}

// Each turn finishes before the next begins. One token serves them all, and nothing here cancels
// it.
engine::Task AnalyticsServices::InitServices() {
    const engine::CancellationToken token;
    co_await components_->attribution->InitService(token);
    co_await components_->metrics->InitService(token);
    co_await components_->manager->InitService(token);
    co_await components_->adsTargeting->InitService(token);
    co_await components_->customEvents->InitService(token);
}

// The functions hold the raw Components pointer and read its fields only when started, so they
// must not be called after this object is gone. Keep the order in step with InitServices.
std::vector<AnalyticsServices::ServiceStart> AnalyticsServices::ServiceStarts() {
    auto* c = components_.get();
    return {
        {"AttributionController",
         [c](engine::CancellationToken t) { return c->attribution->InitService(t); }},
        {"MetricsServiceManager",
         [c](engine::CancellationToken t) { return c->metrics->InitService(t); }},
        {"GameEventsAnalyticsManager",
         [c](engine::CancellationToken t) { return c->manager->InitService(t); }},
        {"AdsTargetingAnalyticsManager",
         [c](engine::CancellationToken t) { return c->adsTargeting->InitService(t); }},
        {"CustomEventsHandlerManager",
         [c](engine::CancellationToken t) { return c->customEvents->InitService(t); }},
    };
}

void AnalyticsServices::Flush() {
    // Metrics is flushed through its SDK, the other three directly at their logs.
    metrics_.Flush();
    socialLog_.Flush();
    backendLog_.Flush();
    attributionLog_.Flush();
}

}  // namespace quorvane::analytics

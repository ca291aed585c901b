#pragma once
// The analytics side of the composition root: one event log per outside
// service under "<data>/events/" (metrics, social, analytics, attribution), the
// SDK stand-ins over them, and the game's analytics components added to the
// scene. Logs are flushed when the app loses focus and when this object goes,
// which must be after the runtime (declare it before the runtime).
// The install id the SDKs identify this installation by is random, made once
// and kept in the store; nothing else about the player or device is sent.

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/CancellationToken.h"
#include "engine/core/Clock.h"
#include "engine/core/Node.h"
#include "engine/core/Task.h"
#include "engine/store/KeyValueStore.h"
#include "sdk/analytics/AnalyticsBackendSdk.h"
#include "sdk/analytics/AttributionSdk.h"
#include "sdk/analytics/MetricsSdk.h"
#include "sdk/analytics/SocialSdk.h"
#include "sdk/core/EventLog.h"
#include "src/analytics/AttributionController.h"
#include "src/analytics/CheckCanUseBackend.h"
#include "src/analytics/IGameEventsAnalytics.h"

namespace quorvane::analytics {

struct AnalyticsServicesDef {
    std::filesystem::path dataDir;
    const engine::IClock* clock = nullptr;
    engine::KeyValueStore* store = nullptr;
    AttributionController::Settings attribution;
    // Null: the back-end may always be used.
    CheckCanUseBackend checkCanUseBackend;
};

class AnalyticsServices {
public:
    static constexpr const char* kInstallIdKey = "sdk_install_id";

    explicit AnalyticsServices(AnalyticsServicesDef def);
    ~AnalyticsServices();
    AnalyticsServices(const AnalyticsServices&) = delete;
    AnalyticsServices& operator=(const AnalyticsServices&) = delete;

    // Adds the analytics components under root, before it is wired.
    void AddTo(engine::Node& root);
    // The builders the game's callers are handed (valid after AddTo).
    IGameEventsAnalytics* Events() const { return events_; }
    // Each component's service turn, one after another.
    engine::Task InitServices();
    // The same turns, each on its own, in that order (valid after AddTo).
    struct ServiceStart {
        std::string name;
        std::function<engine::Task(engine::CancellationToken)> start;
    };
    std::vector<ServiceStart> ServiceStarts();
    // The SDKs the start-up order starts (they outlive the runtime with this object).
    sdk::SocialSdk& Social() { return social_; }
    sdk::AnalyticsBackendSdk& Backend() { return backend_; }
    // Writes what the SDKs buffer and waits for the logs to reach the disk.
    void Flush();

    const std::string& InstallId() const { return installId_; }

private:
    class FocusFlusher;
    struct Components;

    AnalyticsServicesDef def_;
    std::string installId_;
    sdk::EventLog metricsLog_, socialLog_, backendLog_, attributionLog_;
    sdk::MetricsSdk metrics_;
    sdk::SocialSdk social_;
    sdk::AnalyticsBackendSdk backend_;
    sdk::AttributionSdk attribution_;
    std::unique_ptr<Components> components_;
    IGameEventsAnalytics* events_ = nullptr;
};

}  // namespace quorvane::analytics

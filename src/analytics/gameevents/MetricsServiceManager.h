#pragma once
// The one game-events provider: reports every dispatched game event to the
// metrics SDK, with the additional parameters merged in (an event parameter
// wins over an additional one of the same key), and has the SDK send its
// buffer at once after the events that matter most. The SDK is started at this
// service's turn, not with the scene. Main thread only.

#include "engine/core/Behaviour.h"
#include "engine/core/CancellationToken.h"
#include "engine/core/Task.h"
#include "sdk/analytics/MetricsSdk.h"
#include "src/analytics/gameevents/IGameEventsAnalyticsProvider.h"

namespace quorvane::analytics::gameevents {

class MetricsServiceManager final : public engine::Behaviour, public IGameEventsAnalyticsProvider {
public:
    void SetupDI(sdk::MetricsSdk* sdk) { mLifeCycleModule = sdk; }
    engine::Task InitService(engine::CancellationToken token);

    void SendEvent(GameEventsNames eventName, const nlohmann::json& parameters,
                   const nlohmann::json& additionalParameters) override;

private:
    sdk::MetricsSdk* mLifeCycleModule = nullptr;
};

}  // namespace quorvane::analytics::gameevents

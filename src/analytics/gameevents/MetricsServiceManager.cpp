/*
 * Starts the metrics SDK and turns each game event, with its two parameter maps, into one SDK
 * report. SetupDI has to supply the SDK first; until then InitService only waits a frame and
 * SendEvent drops the event after logging. Nothing is queued here for a later start.
 */
#include "src/analytics/gameevents/MetricsServiceManager.h"

#include "engine/core/Log.h"

namespace quorvane::analytics::gameevents {

engine::Task MetricsServiceManager::InitService(engine::CancellationToken token) {
    if (mLifeCycleModule && !token.IsCancellationRequested()) {
        mLifeCycleModule->Activate();
    }
    // Awaited even when nothing was activated, so the task never finishes within the call that
    // starts it.
    co_await engine::NextFrame();
}

void MetricsServiceManager::SendEvent(GameEventsNames eventName, const nlohmann::json& parameters,
                                      const nlohmann::json& additionalParameters) {
    nlohmann::json map = parameters.is_object() ? parameters : nlohmann::json::object();
    if (additionalParameters.is_object()) {
        for (const auto& [key, value] : additionalParameters.items()) {
            if (!map.contains(key)) {
                map[key] = value;
            }
        }
    }
    if (auto it = map.find("ab_group_main"); it != map.end()) {
        engine::Log::Info("[MetricsServiceManager::SendEvent] ab_group_main:{}", it->dump());
    }
    if (!mLifeCycleModule) {
        return;
    }
    // Reported before the switch, so that the flush below includes this event.
    mLifeCycleModule->ReportEvent(GameEventName(eventName), map);
    switch (eventName) {
        case GameEventsNames::video_ads_watch:
        case GameEventsNames::level_start:
        case GameEventsNames::level_finish:
        case GameEventsNames::tutorial_level:
        case GameEventsNames::game_started:
            mLifeCycleModule->SendBufferedEvents();
            break;
        default:
            break;
    }
}

}  // namespace quorvane::analytics::gameevents

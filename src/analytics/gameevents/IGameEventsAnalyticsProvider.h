#pragma once
// An analytics service that receives every game event that passes the
// dispatch filter, already normalised: keys and string values lower-case,
// the cohort group among the additional parameters. Called on the main thread,
// in the order the events were raised.

#include <nlohmann/json.hpp>

#include "src/analytics/gameevents/GameEventsNames.h"

namespace quorvane::analytics::gameevents {

class IGameEventsAnalyticsProvider {
public:
    virtual ~IGameEventsAnalyticsProvider() = default;
    // Both maps are JSON objects (possibly empty).
    virtual void SendEvent(GameEventsNames eventName, const nlohmann::json& parameters,
                           const nlohmann::json& additionalParameters) = 0;
};

}  // namespace quorvane::analytics::gameevents

/*
 * Turns a queued event into one SDK call, choosing the form by which fields are set. A parameter
 * list wins over a single value, and an empty paramName sends the name alone. The info line
 * follows the SDK call, so a dropped event logs nothing here.
 */
#include "src/analytics/AnalyticsBackendEvent.h"

#include <cstdint>
#include <limits>

#include "engine/core/Log.h"

namespace quorvane::analytics {

void AnalyticsBackendEvent::Log(sdk::AnalyticsBackendSdk& sdk) const {
    using Parameter = sdk::AnalyticsBackendSdk::Parameter;
    if (parameters) {
        sdk.LogEvent(eventName, *parameters);
        engine::Log::Info("[AnalyticsBackendEvent] {}", eventName);
        return;
    }
    if (paramName.empty()) {
        sdk.LogEvent(eventName);
        engine::Log::Info("[AnalyticsBackendEvent] {}", eventName);
        return;
    }
    Parameter parameter{.name = paramName, .value = 0.0};
    if (paramValue.is_number_float()) {
        parameter.value = paramValue.get<double>();
    } else if (paramValue.is_number_integer()) {
        const auto v = paramValue.get<std::int64_t>();
        // Integers that fit 32 bits go as int32 and larger ones as int64: 2147483647 stays narrow,
        // 2147483648 goes wide.
        if (v >= std::numeric_limits<std::int32_t>::min() &&
            v <= std::numeric_limits<std::int32_t>::max()) {
            parameter.value = static_cast<std::int32_t>(v);
        } else {
            parameter.value = v;
        }
    } else if (paramValue.is_string()) {
        parameter.value = paramValue.get<std::string>();
    } else {
        return;  // missing, or a kind the SDK has no parameter for
    }
    sdk.LogEvent(eventName, parameter);
    engine::Log::Info("[AnalyticsBackendEvent] {} {}:{}", eventName, paramName, paramValue.dump());
}

}  // namespace quorvane::analytics

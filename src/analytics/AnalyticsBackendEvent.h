#pragma once
// One queued event for the analytics back-end: a name alone, a name with one
// value, or a name with a list of typed SDK parameters.

#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "sdk/analytics/AnalyticsBackendSdk.h"

namespace quorvane::analytics {

struct AnalyticsBackendEvent {
    std::string eventName;
    std::string paramName;
    nlohmann::json paramValue;  // null: missing
    std::optional<std::vector<sdk::AnalyticsBackendSdk::Parameter>> parameters;

    explicit AnalyticsBackendEvent(std::string name) : eventName(std::move(name)) {}
    AnalyticsBackendEvent(std::string name, std::string param, nlohmann::json value)
        : eventName(std::move(name)), paramName(std::move(param)), paramValue(std::move(value)) {}
    AnalyticsBackendEvent(std::string name, std::vector<sdk::AnalyticsBackendSdk::Parameter> params)
        : eventName(std::move(name)), parameters(std::move(params)) {}

    // Logs the event to the SDK, or drops it when its one value is missing or of a
    // type the SDK does not take (double, 32- and 64-bit integers, text).
    void Log(sdk::AnalyticsBackendSdk& sdk) const;
};

}  // namespace quorvane::analytics

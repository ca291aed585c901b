#include "sdk/analytics/AnalyticsBackendSdk.h"

namespace sdk {

void AnalyticsBackendSdk::SetAnalyticsCollectionEnabled(bool enabled) {
    if (enabled_.exchange(enabled) != enabled) {
        log_.Append("sdk_collection", {{"enabled", enabled}});
    }
}

void AnalyticsBackendSdk::LogEvent(std::string_view name) {
    LogEvent(name, std::vector<Parameter>{});
}

void AnalyticsBackendSdk::LogEvent(std::string_view name, const Parameter& parameter) {
    LogEvent(name, std::vector<Parameter>{parameter});
}

void AnalyticsBackendSdk::LogEvent(std::string_view name,
                                   const std::vector<Parameter>& parameters) {
    if (!enabled_.load()) {
        return;
    }
    nlohmann::json p = nlohmann::json::object();
    for (const auto& parameter : parameters) {
        std::visit([&](const auto& v) { p[parameter.name] = v; }, parameter.value);
    }
    log_.Append(name, p);
}

}  // namespace sdk

#pragma once
// Stand-in for the analytics back-end SDK: named events with typed parameters,
// written to the "analytics" event log while collection is switched on (off at
// start, as the game switches it on only once the back-end may be used).
// Threads: any.

#include <atomic>
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "sdk/core/EventLog.h"

namespace sdk {

class AnalyticsBackendSdk {
public:
    // The SDK's standard names.
    static constexpr std::string_view kEventPurchase = "purchase";
    static constexpr std::string_view kParameterValue = "value";
    static constexpr std::string_view kParameterCurrency = "currency";

    struct Parameter {
        std::string name;
        std::variant<double, std::int32_t, std::int64_t, std::string> value;
    };

    explicit AnalyticsBackendSdk(EventLog& log) : log_(log) {}

    void SetAnalyticsCollectionEnabled(bool enabled);
    bool CollectionEnabled() const { return enabled_.load(); }

    void LogEvent(std::string_view name);
    void LogEvent(std::string_view name, const Parameter& parameter);
    void LogEvent(std::string_view name, const std::vector<Parameter>& parameters);

private:
    EventLog& log_;
    std::atomic<bool> enabled_{false};
};

}  // namespace sdk

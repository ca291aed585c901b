#pragma once
// Stand-in for the analytics back-end SDK: named events with typed parameters,
// written to the "analytics" event log while collection is switched on (off at
// start, as the game switches it on only once the back-end may be used).
// The dependency check answers on a thread of its own (scripted: available, missing, or
// never).
// Threads: any. The destructor joins the answering threads.

#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <variant>
#include <vector>

#include "engine/core/WorkTracker.h"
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

    struct DependencyScript {
        bool answers = true;    // false: the check never calls back
        bool available = true;  // what it answers
    };

    explicit AnalyticsBackendSdk(EventLog& log) : log_(log) {}
    ~AnalyticsBackendSdk();
    AnalyticsBackendSdk(const AnalyticsBackendSdk&) = delete;
    AnalyticsBackendSdk& operator=(const AnalyticsBackendSdk&) = delete;

    void SetDependencyScript(DependencyScript script);
    // Checks (and where it can, fixes) what the SDK needs on the device; `done(available)`
    // once, on the SDK's thread.
    void CheckAndFixDependenciesAsync(std::function<void(bool available)> done);
    int DependencyChecks() const { return checks_.load(); }
    // Each answer holds a ticket of `work` until it has been given, so a headless frame
    // waits for it. Null: none.
    void TrackWork(engine::WorkTracker* work) { work_ = work; }

    void SetAnalyticsCollectionEnabled(bool enabled);
    bool CollectionEnabled() const { return enabled_.load(); }

    void LogEvent(std::string_view name);
    void LogEvent(std::string_view name, const Parameter& parameter);
    void LogEvent(std::string_view name, const std::vector<Parameter>& parameters);

private:
    EventLog& log_;
    std::atomic<bool> enabled_{false};
    std::atomic<int> checks_{0};
    engine::WorkTracker* work_ = nullptr;
    std::mutex mutex_;
    DependencyScript script_;
    std::vector<std::thread> threads_;
};

}  // namespace sdk

/*
 * Writes named events to the log while collection is on, and answers a scripted dependency check
 * from a new thread per call. The two paths are independent: the switch is an atomic, while mutex_
 * guards the script and the thread list. Set the script before the check, which copies it.
 */
#include "sdk/analytics/AnalyticsBackendSdk.h"

namespace sdk {

AnalyticsBackendSdk::~AnalyticsBackendSdk() {
    std::vector<std::thread> threads;
    {
        std::lock_guard lock(mutex_);
        threads.swap(threads_);
    }
    // Joined without the lock, so a callback that needs mutex_ can still finish.
    for (auto& t : threads) {
        t.join();
    }
}

void AnalyticsBackendSdk::SetDependencyScript(DependencyScript script) {
    std::lock_guard lock(mutex_);
    script_ = script;
}

void AnalyticsBackendSdk::CheckAndFixDependenciesAsync(std::function<void(bool)> done) {
    ++checks_;
    std::lock_guard lock(mutex_);
    const DependencyScript script = script_;
    if (!script.answers) {
        return;
    }
    // Taken before the thread starts, so the work counts as pending from this call until done has
    // returned.
    auto ticket = work_ ? work_->Begin() : engine::WorkTracker::Ticket{};
    threads_.emplace_back([available = script.available, done = std::move(done),
                           ticket = std::move(ticket)]() mutable {
        if (done) {
            done(available);
        }
        ticket.End();
    });
}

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
        // A repeated name keeps its last value.
        std::visit([&](const auto& v) { p[parameter.name] = v; }, parameter.value);
    }
    log_.Append(name, p);
}

}  // namespace sdk

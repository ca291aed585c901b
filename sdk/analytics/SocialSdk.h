#pragma once
// Stand-in for the social network's SDK: app events and purchases, written to
// the "social" event log. Calls before Initialize are written too (the real SDK
// buffers them); IsInitialized tells the game whether start-up has run.
// Threads: any (the log is thread-safe); the flag is atomic.

#include <atomic>
#include <optional>
#include <string_view>

#include <nlohmann/json.hpp>

#include "sdk/core/EventLog.h"

namespace sdk {

class SocialSdk {
public:
    explicit SocialSdk(EventLog& log) : log_(log) {}

    void Initialize();
    bool IsInitialized() const { return initialized_.load(); }

    void LogAppEvent(std::string_view name, std::optional<float> valueToSum,
                     const std::optional<nlohmann::json>& parameters);
    void LogPurchase(float amount, std::string_view currency, const nlohmann::json& parameters);

private:
    EventLog& log_;
    std::atomic<bool> initialized_{false};
};

}  // namespace sdk

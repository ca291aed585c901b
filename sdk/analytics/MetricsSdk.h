#pragma once
// Stand-in for the mobile metrics SDK. Reported events are buffered and written
// to the "metrics" event log in batches: when asked (SendBufferedEvents), when
// the buffer holds kBatchSize events, and on Flush (focus loss, exit).
// Events reported before Activate are kept and go out after it, as the SDK
// starts with its life-cycle component.
// Threads: main thread only.

#include <cstddef>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "sdk/core/EventLog.h"

namespace sdk {

class MetricsSdk {
public:
    static constexpr std::size_t kBatchSize = 20;

    // installId: what the SDK identifies this installation by.
    explicit MetricsSdk(EventLog& log, std::string installId = {})
        : log_(log), installId_(std::move(installId)) {}

    void Activate();
    bool Active() const { return active_; }
    void ReportEvent(std::string_view name, const nlohmann::json& params);
    // Writes the buffered events now (once active).
    void SendBufferedEvents();
    // Writes what is buffered and waits until the log has it on disk.
    void Flush();

    std::size_t Buffered() const { return buffer_.size(); }

private:
    struct Pending {
        std::string name;
        nlohmann::json params;
    };
    EventLog& log_;
    std::string installId_;
    bool active_ = false;
    std::vector<Pending> buffer_;
};

}  // namespace sdk

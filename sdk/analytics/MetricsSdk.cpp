/*
 * Buffers events and writes them in reporting order once active; Activate, ReportEvent and Flush
 * all send through SendBufferedEvents.
 */
#include "sdk/analytics/MetricsSdk.h"

namespace sdk {

void MetricsSdk::Activate() {
    if (active_) {
        return;
    }
    active_ = true;
    log_.Append("sdk_activate", {{"install_id", installId_}});
    // A backlog of 20 or more goes out now; 19 wait for the next event or a flush.
    if (buffer_.size() >= kBatchSize) {
        SendBufferedEvents();
    }
}

void MetricsSdk::ReportEvent(std::string_view name, const nlohmann::json& params) {
    buffer_.push_back({std::string(name), params});
    if (active_ && buffer_.size() >= kBatchSize) {
        SendBufferedEvents();
    }
}

void MetricsSdk::SendBufferedEvents() {
    if (!active_) {
        return;
    }
    for (const auto& e : buffer_) {
        log_.Append(e.name, e.params);
    }
    buffer_.clear();
}

void MetricsSdk::Flush() {
    SendBufferedEvents();
    log_.Flush();
}

}  // namespace sdk

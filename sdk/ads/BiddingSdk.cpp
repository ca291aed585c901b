/*
 * Simulates a bidding service: RequestBid queues a request with a due time, and Pump answers those
 * that are due with a bid or an error. The clock moves only in Pump, so latency counts from the
 * last pumped time. Answers go through the callback thread, and Pump returns once they have run.
 */
#include "sdk/ads/BiddingSdk.h"

#include <fmt/format.h>

namespace sdk::ads {

// The seed is offset so that these draws do not repeat the sequence MediationSdk gets from the
// same setting. settings_ is declared before random_, so its seed is ready here.
BiddingSdk::BiddingSdk(AdsSdkSettings settings, EventSink sink)
    : settings_(std::move(settings)), sink_(std::move(sink)), random_(settings_.seed + 7919u) {}

BiddingSdk::~BiddingSdk() = default;

void BiddingSdk::Report(const std::string& event, nlohmann::json params) const {
    if (sink_) {
        sink_(event, params);
    }
}

void BiddingSdk::Initialize(const std::string& appKey) {
    // An empty key leaves the service uninitialised, and its requests are then answered with an
    // error.
    initialized_ = !appKey.empty();
    Report("bidder_init", {{"ok", initialized_}});
}

void BiddingSdk::SetTesting(bool on) {
    Report("bidder_testing", {{"on", on}});
}

void BiddingSdk::SetLogging(bool on) {
    Report("bidder_logging", {{"on", on}});
}

void BiddingSdk::SetMediationNetwork(const std::string& name) {
    Report("bidder_mediation", {{"network", name}});
}

void BiddingSdk::SetRichMediaPolicy(const std::vector<std::string>& supportedVersions) {
    Report("bidder_rich_media", {{"versions", supportedVersions}});
}

void BiddingSdk::RequestBid(BidAdKind kind, const std::string& slotId, int width, int height,
                            std::function<void(const BidResult&)> done) {
    ++requests_;
    Report("bid_request", {{"kind", kind == BidAdKind::Banner ? "banner" : "video"},
                           {"slot", slotId},
                           {"size", fmt::format("{}x{}", width, height)}});
    // With now_ at 2.0 and a latency of 0.3 the answer comes in the first pump at 2.3 or later.
    pending_.push_back({kind, slotId, now_ + settings_.bidLatencySecs, std::move(done)});
}

void BiddingSdk::Pump(double nowSecs) {
    // Time never runs backwards, even if the caller's clock does.
    now_ = std::max(now_, nowSecs);
    // Answered in request order; a request made by an answer waits for the next pump.
    std::vector<Pending> due;
    for (auto it = pending_.begin(); it != pending_.end();) {
        if (it->dueAt <= now_) {
            due.push_back(std::move(*it));
            it = pending_.erase(it);
        } else {
            ++it;
        }
    }
    for (auto& p : due) {
        BidResult result;
        // Tested before the draw, so an uninitialised request uses up no random number.
        if (!initialized_) {
            result.error = "not initialised";
        } else if (std::uniform_real_distribution<double>(0.0, 1.0)(random_) <
                   settings_.bidFillRate) {
            result.ok = true;
            // The first bid at the default revenue reads "bid-00001:0.0020".
            result.response = fmt::format("bid-{:05}:{:.4f}", ++bidCounter_, settings_.revenue);
        } else {
            result.error = "no bid";
        }
        Report("bid_result", {{"slot", p.slotId},
                              {"ok", result.ok},
                              {"detail", result.ok ? result.response : result.error}});
        if (p.done) {
            callbacks_.Post([done = std::move(p.done), result] { done(result); });
        }
    }
    callbacks_.Deliver();
}

}  // namespace sdk::ads

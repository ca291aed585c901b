#pragma once
// The second ad network's bidding service, simulated: a bid request is
// answered after the configured latency with a bid (at the configured rate) or
// an error. Same time and thread rules as MediationSdk: Pump on the main
// thread, answers delivered on the stand-in's own thread during Pump.

#include <functional>
#include <random>
#include <string>
#include <vector>

#include "sdk/ads/AdsSdkSettings.h"
#include "sdk/ads/CallbackThread.h"
#include "sdk/ads/EventSink.h"

namespace sdk::ads {

enum class BidAdKind { Banner, Video };

struct BidResult {
    bool ok = false;
    std::string response;  // the bid, when ok
    std::string error;     // why not, otherwise
};

class BiddingSdk {
public:
    BiddingSdk(AdsSdkSettings settings, EventSink sink);
    ~BiddingSdk();
    BiddingSdk(const BiddingSdk&) = delete;
    BiddingSdk& operator=(const BiddingSdk&) = delete;

    void Pump(double nowSecs);

    void Initialize(const std::string& appKey);
    bool Initialized() const { return initialized_; }
    void SetTesting(bool on);
    void SetLogging(bool on);
    void SetMediationNetwork(const std::string& name);
    void SetRichMediaPolicy(const std::vector<std::string>& supportedVersions);

    // One request; `done` once, on the callback thread.
    void RequestBid(BidAdKind kind, const std::string& slotId, int width, int height,
                    std::function<void(const BidResult&)> done);
    int RequestsMade() const { return requests_; }
    std::thread::id CallbackThreadId() const { return callbacks_.Id(); }

private:
    struct Pending {
        BidAdKind kind;
        std::string slotId;
        double dueAt;
        std::function<void(const BidResult&)> done;
    };

    void Report(const std::string& event, nlohmann::json params) const;

    AdsSdkSettings settings_;
    EventSink sink_;
    std::mt19937 random_;
    double now_ = 0.0;
    bool initialized_ = false;
    int requests_ = 0;
    int bidCounter_ = 0;
    std::vector<Pending> pending_;
    CallbackThread callbacks_;
};

}  // namespace sdk::ads

#pragma once
// Stand-in for the attribution SDK: start-up, plain events and ad-revenue
// reports, written to the "attribution" event log. The developer key is only
// checked for presence; it is never written anywhere.
// Once started it answers the conversion-data query through the listener, on
// the calling thread.
// Threads: any for events; start-up on the main thread.

#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "sdk/core/EventLog.h"

namespace sdk {

class AttributionSdk {
public:
    struct ConversionListener {
        std::function<void(const std::string& conversionData)> onConversionDataSuccess;
        std::function<void(const std::string& error)> onConversionDataFail;
    };

    // The ad-revenue module's code for the ad-mediation platform.
    static constexpr std::string_view kMediationNetworkStandIn = "mediation_standin";

    explicit AttributionSdk(EventLog& log) : log_(log) {}

    void SetIsDebug(bool debug) { debug_ = debug; }
    void InitSdk(std::string_view devKey, std::string_view appId, ConversionListener listener);
    void StartSdk();
    void StartAdRevenue();
    bool Started() const { return started_; }

    void SendEvent(std::string_view name, const std::map<std::string, std::string>& values);
    void LogAdRevenue(std::string_view networkName, std::string_view mediationNetwork,
                      std::string_view currency, double revenue,
                      const std::map<std::string, std::string>& additionalParameters);

private:
    EventLog& log_;
    bool debug_ = false;
    bool hasKey_ = false;
    bool started_ = false;
    std::string appId_;
    ConversionListener listener_;
};

}  // namespace sdk

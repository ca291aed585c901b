/*
 * Records start-up, events and ad revenue in the log, and answers the conversion query from inside
 * StartSdk. InitSdk must come first: it stores the key's presence and the listener that StartSdk
 * uses. Events and revenue are written whether or not start-up has run.
 */
#include "sdk/analytics/AttributionSdk.h"

namespace sdk {

void AttributionSdk::InitSdk(std::string_view devKey, std::string_view appId,
                             ConversionListener listener) {
    hasKey_ = !devKey.empty();
    appId_ = appId;
    listener_ = std::move(listener);
    // The debug value is read here, so SetIsDebug has to come earlier to show in this record.
    log_.Append("sdk_init", {{"app_id", appId_}, {"debug", debug_}, {"has_key", hasKey_}});
}

void AttributionSdk::StartSdk() {
    if (started_) {
        return;
    }
    // Set before the listener runs, so a StartSdk call from inside it returns at once.
    started_ = true;
    log_.Append("sdk_start");
    // The real SDK answers with the install's campaign data, or an error without a key.
    if (hasKey_ && listener_.onConversionDataSuccess) {
        listener_.onConversionDataSuccess(R"({"af_status":"Organic","install_time":"stand-in"})");
    } else if (!hasKey_ && listener_.onConversionDataFail) {
        listener_.onConversionDataFail("no developer key");
    }
}

void AttributionSdk::StartAdRevenue() {
    log_.Append("sdk_start_ad_revenue");
}

void AttributionSdk::SendEvent(std::string_view name,
                               const std::map<std::string, std::string>& values) {
    log_.Append(name, {{"values", values}});
}

void AttributionSdk::LogAdRevenue(std::string_view networkName, std::string_view mediationNetwork,
                                  std::string_view currency, double revenue,
                                  const std::map<std::string, std::string>& additionalParameters) {
    log_.Append("ad_revenue", {{"network", networkName},
                               {"mediation", mediationNetwork},
                               {"currency", currency},
                               {"revenue", revenue},
                               {"additional", additionalParameters}});
}

}  // namespace sdk

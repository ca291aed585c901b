#include "sdk/analytics/SocialSdk.h"

namespace sdk {

void SocialSdk::Initialize() {
    if (!initialized_.exchange(true)) {
        log_.Append("sdk_initialize");
    }
}

void SocialSdk::LogAppEvent(std::string_view name, std::optional<float> valueToSum,
                            const std::optional<nlohmann::json>& parameters) {
    nlohmann::json p = nlohmann::json::object();
    if (valueToSum) {
        p["value_to_sum"] = *valueToSum;
    }
    if (parameters) {
        p["parameters"] = *parameters;
    }
    log_.Append(name, p);
}

void SocialSdk::LogPurchase(float amount, std::string_view currency,
                            const nlohmann::json& parameters) {
    log_.Append("purchase",
                {{"amount", amount}, {"currency", currency}, {"parameters", parameters}});
}

}  // namespace sdk

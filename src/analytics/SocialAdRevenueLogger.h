#pragma once
// Reports one ad's revenue to the social network as a purchase in USD.

#include <string>

#include "sdk/analytics/SocialSdk.h"

namespace quorvane::analytics {

class SocialAdRevenueLogger {
public:
    // Only networkName and value are reported; a value above 0 and below 0.01 is
    // raised to 0.01 so that the network keeps it.
    static void LogAdRevenue(sdk::SocialSdk& sdk, const std::string& adUnitIdentifier,
                             const std::string& networkName, double value,
                             const std::string& location);
};

}  // namespace quorvane::analytics

/*
 * Turns one ad's revenue into a purchase whose content id is the ad network's name.
 */
#include "src/analytics/SocialAdRevenueLogger.h"

namespace quorvane::analytics {

void SocialAdRevenueLogger::LogAdRevenue(sdk::SocialSdk& sdk,
                                         const std::string& /*adUnitIdentifier*/,
                                         const std::string& networkName, double value,
                                         const std::string& /*location*/) {
    // 0.004 becomes 0.01, while 0.01, 0 and negative amounts pass through unchanged.
    const double amount = value > 0.0 && value < 0.01 ? 0.01 : value;
    sdk.LogPurchase(
        static_cast<float>(amount), "USD",
        {{"fb_num_items", 1}, {"fb_content_type", "ad_revenue"}, {"fb_content_id", networkName}});
}

}  // namespace quorvane::analytics

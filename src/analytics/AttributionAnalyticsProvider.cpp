/*
 * Passes ad revenue on to AttributionController with the network name moved to first place,
 * dropping the ad unit and country.
 */
#include "src/analytics/AttributionAnalyticsProvider.h"

#include "src/analytics/AttributionController.h"

namespace quorvane::analytics {

void AttributionAnalyticsProvider::LOG_EVENT_AD_REVENUE(double revenue,
                                                        const std::string& currencyCode,
                                                        const std::string& /*adUnitIdentifier*/,
                                                        const std::string& networkName,
                                                        const std::string& /*countryCode*/) {
    // The static call finds the controller itself and ignores the revenue when there is none.
    AttributionController::LogAdRevenue(networkName, revenue, currencyCode);
}

}  // namespace quorvane::analytics

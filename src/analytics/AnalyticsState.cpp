/*
 * Clears the process-wide analytics state by calling the reset of each class listed here, so one
 * test's leftovers do not reach the next.
 */
#include "src/analytics/AnalyticsState.h"

#include "src/analytics/AttributionController.h"
#include "src/analytics/adstargeting/AdsTargetingAnalyticsManager.h"
#include "src/analytics/gameevents/GameEventsAnalyticsManager.h"

namespace quorvane::analytics {

void ResetAnalyticsStateForTests() {
    gameevents::GameEventsAnalyticsManager::ResetForTests();
    AttributionController::ResetForTests();
    adstargeting::AdsTargetingAnalyticsManager::ResetForTests();
}

}  // namespace quorvane::analytics

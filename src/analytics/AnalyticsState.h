#pragma once
// The analytics' process-wide state (the game-event queue and instance, the
// availability throttle, the attribution start, the ad-targeting instance and the
// back-end queue) back to first use, for tests.

namespace quorvane::analytics {

void ResetAnalyticsStateForTests();

}  // namespace quorvane::analytics

#pragma once
// What every mediation ad unit is given at creation.

#include <functional>
#include <string>

#include "sdk/ads/MediationSdk.h"
#include "src/ads/IAdsGameEvents.h"
#include "src/ads/MediationAdsSettings.h"

namespace quorvane::ads {

struct MediationUnitDeps {
    sdk::ads::MediationSdk* sdk = nullptr;     // required
    IAdsGameEvents* events = nullptr;          // null: none sent
    IAdsTargetingEvents* targeting = nullptr;  // null: revenue not reported
    std::function<std::string()> countryCode;  // of the service's configuration
    MediationAdsSettings settings;
    // Seconds a show may wait for its result once no ad is on screen any more.
    float lostResultSecs = 3.f;
};

}  // namespace quorvane::ads

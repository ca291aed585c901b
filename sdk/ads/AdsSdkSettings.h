#pragma once
// How the ad stand-ins behave: load latency, fill rate, display failures, the
// length of a shown ad, clicks, revenue, lost results. Read from the command
// line form "fill=0.8,latency=1.5,show=5" ("fake" selects the game's fake
// provider instead of the mediation stand-in). Unknown keys and values out of
// range are errors, so a typo never silently runs with defaults.

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/Error.h"

namespace sdk::ads {

struct AdsSdkSettings {
    bool fake = false;            // "fake": no mediation, the game's own test dialog
    double fillRate = 1.0;        // fill: share of loads that deliver an ad, 0..1
    double latencySecs = 1.0;     // latency: seconds from a load request to its answer
    double failRate = 0.0;        // fail: share of shows that fail to display, 0..1
    double showSecs = 5.0;        // show: countdown before the close button appears
    double clickRate = 0.0;       // click: share of shown ads the simulated player clicks
    double lostRate = 0.0;        // lost: share of shows whose hidden callback never comes
    double revenue = 0.002;       // revenue: USD paid per impression
    double bidFillRate = 0.7;     // bidfill: share of bid requests answered with a bid
    double bidLatencySecs = 0.3;  // bidlatency
    std::uint32_t seed = 1;       // seed: draws of fill, failures and clicks
    std::string country = "US";   // country: reported with the SDK configuration

    static engine::Result<AdsSdkSettings> Parse(std::string_view adsFlag);
};

}  // namespace sdk::ads

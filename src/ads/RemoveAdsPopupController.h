#pragma once
// The watch-to-remove-ads popup: watching the configured number of rewarded
// ads starts a period (UTC start and end, stored as tick text) during which
// no interstitial is shown and the banner is hidden. Only one popup at a time;
// it opens itself at most once per run of the application.
//
// N ≤ 0 ads to watch means the feature is off (no popup, no period).

#include <functional>

#include "engine/core/Behaviour.h"
#include "engine/core/Clock.h"
#include "engine/core/Event.h"

namespace quorvane::modules::rempveadspopup {

class RemoveAdsPopupController final : public engine::Behaviour {
public:
    static constexpr const char* SAVEDATA_WATCH_COUNT = "savedata_removeadspopup_watchcount";
    static constexpr const char* SAVEDATA_WATCH_NEXT_DT = "savedata_removeadspopup_watchnextdt";
    static constexpr const char* SAVEDATA_WATCH_START_DT = "savedata_removeadspopup_watchstartdt";

    static engine::Event<>& OnTimerStartedEvent();
    // A remove-ads period runs now (UTC, start inclusive, end exclusive).
    static bool IsInTimerNow();
    static engine::DateTime PeriodStart();
    static engine::DateTime PeriodEnd();
    static int StoredWatchCount();
    // Counts one watched ad; the N-th starts a period and resets the count.
    // Returns true when a period started.
    static bool AddWatchedAd();
    // The bar's percent for c of N watched (ties to even); 100 while a period runs.
    static int ProgressPercent();

    static void ResetForTests();
};

}  // namespace quorvane::modules::rempveadspopup

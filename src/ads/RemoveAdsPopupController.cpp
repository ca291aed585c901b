#include "src/ads/RemoveAdsPopupController.h"

#include <cmath>

#include "src/data/DataContext.h"
#include "src/data/GlobalGameData.h"

namespace quorvane::modules::rempveadspopup {

namespace {

engine::DateTime UtcNow() {
    const auto* clock = DataContext::Current().clock;
    return clock ? clock->UtcNow() : engine::SystemClock{}.UtcNow();
}

// A stored time, or `fallback` when absent or not tick text.
engine::DateTime ReadTicks(const char* key, engine::DateTime fallback) {
    const DataContext& ctx = DataContext::Current();
    if (!ctx.HasKey(key)) {
        return fallback;
    }
    auto parsed = engine::DateTime::ParseTicks(ctx.GetString(key, ""));
    return parsed ? *parsed : fallback;
}

int WatchTarget() {
    return GlobalGameData::cfg().RemoveAdsPopup_RewardWatchCount;
}

}  // namespace

engine::Event<>& RemoveAdsPopupController::OnTimerStartedEvent() {
    static engine::Event<> e;
    return e;
}

engine::DateTime RemoveAdsPopupController::PeriodStart() {
    return ReadTicks(SAVEDATA_WATCH_START_DT, UtcNow());
}

engine::DateTime RemoveAdsPopupController::PeriodEnd() {
    return ReadTicks(SAVEDATA_WATCH_NEXT_DT, UtcNow().AddSeconds(-100.0));
}

bool RemoveAdsPopupController::IsInTimerNow() {
    engine::DateTime now = UtcNow();
    return now < PeriodEnd() && !(now < PeriodStart());
}

int RemoveAdsPopupController::StoredWatchCount() {
    return DataContext::Current().GetInt(SAVEDATA_WATCH_COUNT, 0);
}

bool RemoveAdsPopupController::AddWatchedAd() {
    int target = WatchTarget();
    if (target <= 0) {
        return false;  // the feature is off
    }
    const DataContext& ctx = DataContext::Current();
    int count = StoredWatchCount() + 1;
    bool started = false;
    if (count >= target) {
        engine::DateTime now = UtcNow();
        ctx.SetString(SAVEDATA_WATCH_START_DT, now.ToTicksString());
        ctx.SetString(SAVEDATA_WATCH_NEXT_DT,
                      now.AddSeconds(GlobalGameData::cfg().RemoveAdsPopup_RewardWatchTimerSecs)
                          .ToTicksString());
        count = 0;
        started = true;
    }
    ctx.SetInt(SAVEDATA_WATCH_COUNT, count);
    ctx.Save();
    if (started) {
        OnTimerStartedEvent().Raise();
    }
    return started;
}

int RemoveAdsPopupController::ProgressPercent() {
    if (IsInTimerNow()) {
        return 100;
    }
    int target = WatchTarget();
    if (target <= 0) {
        return 0;
    }
    double percent = static_cast<double>(StoredWatchCount()) / target * 100.0;
    return static_cast<int>(std::nearbyint(percent));  // default rounding: ties to even
}

void RemoveAdsPopupController::ResetForTests() {
    OnTimerStartedEvent().Clear();
}

}  // namespace quorvane::modules::rempveadspopup

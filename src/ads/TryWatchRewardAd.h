#pragma once
// The rewarded-ad helper: the asking element locks itself and shows a spinner,
// the screen blocker goes up, up to four readiness checks one second apart
// (unscaled time) wait for an ad, one more check may tell the player there is
// no video, then the ad is shown. Reports true exactly for a completed view.
//
// Runs on this behaviour's own tasks (a node that lives as long as the game),
// so it survives the screens and controllers that asked for it. A second
// request for the same element while one runs is answered false at once and
// leaves the running one alone.

#include <functional>
#include <vector>

#include "engine/core/Behaviour.h"
#include "src/ads/IAdPreloader.h"
#include "src/ads/IAdsManager.h"
#include "src/ads/ITryWatchRewardAd.h"

namespace quorvane::ads {

class TryWatchRewardAd final : public engine::Behaviour, public ITryWatchRewardAd {
public:
    static constexpr int kReadyChecks = 4;

    // `screenBlocker(true/false)`: the full-screen input blocker; may be empty.
    TryWatchRewardAd(IAdsManager& ads, std::function<void(bool)> screenBlocker)
        : ads_(ads), screenBlocker_(std::move(screenBlocker)) {}

    void TryWatch(IAdPreloader* preloader, PlacementId needPlacement,
                  std::function<void(bool)> complete) override;
    // The frame-stepped form, for a caller that awaits it inside its own task.
    engine::Task TryWatchCoroutine(IAdPreloader* preloader, PlacementId needPlacement,
                                   std::function<void(bool)> complete);
    bool Running() const { return !running_.empty() || nullRunning_ > 0; }

private:
    IAdsManager& ads_;
    std::function<void(bool)> screenBlocker_;
    std::vector<IAdPreloader*> running_;  // elements with a request in flight
    int nullRunning_ = 0;
};

}  // namespace quorvane::ads

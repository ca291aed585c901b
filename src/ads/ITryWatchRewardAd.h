#pragma once
// Waits a little for a rewarded ad while the caller shows a spinner, shows it,
// and tells whether the player earned the reward.

#include <functional>

#include "src/ads/AdsTypes.h"

namespace quorvane::ads {

class IAdPreloader;

class ITryWatchRewardAd {
public:
    virtual ~ITryWatchRewardAd() = default;
    // complete(true) exactly once when the reward was earned, complete(false) exactly once
    // otherwise; never inside another thread. The preloader (may be null) must outlive the
    // call's completion.
    virtual void TryWatch(IAdPreloader* preloader, PlacementId placement,
                          std::function<void(bool)> complete) = 0;
};

}  // namespace quorvane::ads

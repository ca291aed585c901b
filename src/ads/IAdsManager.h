#pragma once
// The one gate through which the game asks for ads. Main thread only; an SDK
// callback from another thread is turned into a frame-polled result inside.

#include <functional>

#include "src/ads/AdsTypes.h"

namespace quorvane::ads {

class IAdsManager {
public:
    virtual ~IAdsManager() = default;
    // May this placement show an ad now (pacing) and is one loaded? A rewarded placement
    // that is not loaded while online shows the no-ads warning unless dontShowWarning.
    virtual bool AdIsReady(PlacementId placement, bool dontShowWarning) = 0;
    // Shows an ad; `complete` is called exactly once, when the show has ended (NotReady at once
    // when nothing can be shown). Callers ask AdIsReady first.
    virtual void ShowAd(PlacementId placement, std::function<void(AdShowResTypes)> complete) = 0;
    // A show sequence runs: focus changes caused by the ad are not the player leaving.
    virtual bool NowShow() const = 0;
    virtual void ShowBannerAd() = 0;
    virtual void HideBannerAd() = 0;
};

}  // namespace quorvane::ads

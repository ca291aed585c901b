#pragma once
// An ad service as the ad pacing sees it. Main thread. Before Init has
// completed every query answers "not ready" and every show NotReady.

#include <functional>
#include <string>

#include "src/ads/AdsTypes.h"

namespace quorvane::ads {

class IAdsProvider {
public:
    virtual ~IAdsProvider() = default;
    // `complete` once, when the provider can answer queries.
    virtual void Init(std::function<void()> complete) = 0;
    virtual void ShowDebug() = 0;
    // Of the loaded ad of that kind; empty when none is loaded.
    virtual std::string GetNetworkName(AdTypes needAdType) = 0;
    virtual std::string GetCreativeID(AdTypes needAdType) = 0;
    virtual bool AdIsReady(PlacementId needPlacement, AdTypes needAdType) = 0;
    // `completeShowCallback` once, when the ad has ended.
    virtual void ShowAd(PlacementId needPlacement, AdTypes needAdType,
                        std::function<void(AdShowResTypes)> completeShowCallback) = 0;
    virtual void ShowBanner() = 0;
    virtual void HideBanner() = 0;
};

}  // namespace quorvane::ads

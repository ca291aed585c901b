#pragma once
// One ad unit of the mediation service (interstitial, rewarded or banner).

#include <functional>
#include <string>

#include "src/ads/AdsTypes.h"

namespace quorvane::ads {

class IMediationAd {
public:
    virtual ~IMediationAd() = default;
    virtual std::string NetworkName() const = 0;
    virtual std::string CreativeID() const = 0;
    virtual bool CanShow() const = 0;
    // `complete` once, when the ad has ended.
    virtual void Show(const std::string& placement,
                      std::function<void(AdShowResTypes)> complete) = 0;
    virtual void Hide() = 0;
    virtual void Init() = 0;
};

}  // namespace quorvane::ads

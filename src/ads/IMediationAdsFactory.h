#pragma once

#include "src/ads/IMediationAd.h"

namespace engine {
class Node;
}

namespace quorvane::ads {

enum class MediationAdsTypes { Interstitial = 0, Rewarded = 1, Banner = 2 };

class IMediationAdsFactory {
public:
    virtual ~IMediationAdsFactory() = default;
    // A unit on a new child of `parent`, or null for an unknown type.
    virtual IMediationAd* CreateAdInstance(MediationAdsTypes adType, engine::Node& parent) = 0;
};

}  // namespace quorvane::ads

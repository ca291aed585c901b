#pragma once

#include "src/ads/AdsProviderTypes.h"
#include "src/ads/IAdsProvider.h"

namespace engine {
class Node;
}

namespace quorvane::ads {

class IAdsProviderFactory {
public:
    virtual ~IAdsProviderFactory() = default;
    // A provider on a new child of `parent` (it lives as long as that node), or null.
    virtual IAdsProvider* CreateAdsProvider(AdsProviderTypes needType, engine::Node& parent) = 0;
};

}  // namespace quorvane::ads

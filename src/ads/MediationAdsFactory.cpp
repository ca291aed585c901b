/*
 * Builds each kind of mediation unit as a behaviour on its own new child node and returns it
 * through the common interface. The units belong to the node tree, so callers hold plain pointers
 * and must not delete them.
 */
#include "src/ads/MediationAdsFactory.h"

#include "engine/core/Node.h"
#include "src/ads/MediationAdBanner.h"
#include "src/ads/MediationAdInterstitial.h"
#include "src/ads/MediationAdRewarded.h"

namespace quorvane::ads {

IMediationAd* MediationAdsFactory::CreateAdInstance(MediationAdsTypes adType,
                                                    engine::Node& parent) {
    switch (adType) {
        case MediationAdsTypes::Interstitial:
            return &parent.AddChild("MediationAd_Interstitial")
                        .AddBehaviour<MediationAdInterstitial>(deps_);
        case MediationAdsTypes::Rewarded:
            return &parent.AddChild("MediationAd_Rewarded")
                        .AddBehaviour<MediationAdRewarded>(deps_);
        case MediationAdsTypes::Banner:
            return &parent.AddChild("MediationAd_Banner")
                        .AddBehaviour<MediationAdBanner>(deps_, adaptiveBanner_);
    }
    // Reached only by a value outside the enum. Without a default case the compiler can warn when
    // a new type is not handled above.
    return nullptr;
}

}  // namespace quorvane::ads

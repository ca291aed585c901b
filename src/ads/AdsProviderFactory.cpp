/*
 * Turns a provider type into a behaviour on a fresh child of the given node, so the caller gets a
 * plain pointer to something that lives in the node tree. The mediation provider borrows the ads
 * factory kept here, and that factory in turn reads the country code back from the provider.
 */
#include "src/ads/AdsProviderFactory.h"

#include <string>

#include "engine/core/Node.h"
#include "src/ads/FakeAdsProvider.h"

namespace quorvane::ads {

IAdsProvider* AdsProviderFactory::CreateAdsProvider(AdsProviderTypes needType,
                                                    engine::Node& parent) {
    std::string name = "AdsProvider_" + std::string(AdsProviderTypeName(needType));
    switch (needType) {
        case AdsProviderTypes::Fake:
            return &parent.AddChild(name).AddBehaviour<FakeAdsProvider>();
        case AdsProviderTypes::Mediation: {
            // Tested before the child is added, so a refused request leaves no empty node behind.
            if (!mMediationAdsFactory || !mediationDeps_.sdk) {
                return nullptr;
            }
            engine::Node& node = parent.AddChild(name);
            // A copy, because the move below would otherwise empty the stored deps for the next
            // call.
            MediationAdsProvider::Deps deps = mediationDeps_;
            deps.adsTypesFactory = mMediationAdsFactory.get();
            auto& provider = node.AddBehaviour<MediationAdsProvider>(std::move(deps));
            // The country reaches the units' revenue events once the service reported it.
            mMediationAdsFactory->SetCountryCode(
                [ref = engine::Ref<MediationAdsProvider>(provider)] {
                    return ref ? ref->CountryCode() : std::string{};
                });
            return &provider;
        }
        default:
            return nullptr;
    }
}

}  // namespace quorvane::ads

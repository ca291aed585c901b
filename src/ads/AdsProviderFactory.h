#pragma once
// Makes the provider of a type on a new child node "AdsProvider_<type>".

#include <memory>

#include "src/ads/IAdsProviderFactory.h"
#include "src/ads/MediationAdsFactory.h"
#include "src/ads/MediationAdsProvider.h"

namespace quorvane::ads {

class AdsProviderFactory final : public IAdsProviderFactory {
public:
    // Without a mediation factory or service the Mediation type yields no provider.
    AdsProviderFactory(std::unique_ptr<MediationAdsFactory> mediationAdsFactory,
                       MediationAdsProvider::Deps mediationDeps)
        : mMediationAdsFactory(std::move(mediationAdsFactory)),
          mediationDeps_(std::move(mediationDeps)) {}
    IAdsProvider* CreateAdsProvider(AdsProviderTypes needType, engine::Node& parent) override;

private:
    std::unique_ptr<MediationAdsFactory> mMediationAdsFactory;
    MediationAdsProvider::Deps mediationDeps_;
};

}  // namespace quorvane::ads

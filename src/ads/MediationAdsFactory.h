/*
 * Declares the factory that holds the dependencies common to the mediation units and passes a copy
 * to each unit it creates.
 */
#pragma once

#include "src/ads/IMediationAdsFactory.h"
#include "src/ads/MediationUnitDeps.h"

namespace quorvane::ads {

class MediationAdsFactory final : public IMediationAdsFactory {
public:
    MediationAdsFactory(MediationUnitDeps deps, bool adaptiveBanner)
        : deps_(std::move(deps)), adaptiveBanner_(adaptiveBanner) {}
    IMediationAd* CreateAdInstance(MediationAdsTypes adType, engine::Node& parent) override;
    // The country the service reported, for revenue events.
    void SetCountryCode(std::function<std::string()> country) {
        // Must be set before CreateAdInstance: a unit keeps the copy of deps_ it was built with
        // and does not see a later change.
        deps_.countryCode = std::move(country);
    }
    sdk::ads::MediationSdk& Sdk() const { return *deps_.sdk; }

private:
    MediationUnitDeps deps_;
    bool adaptiveBanner_ = false;
};

}  // namespace quorvane::ads

#pragma once
// Settings of the build for the mediation service and the bidder: the SDK key,
// the three ad unit ids, the bidder's application key and its three slots.
// They identify this build to the services; they are never logged.

#include <string>

namespace quorvane::ads {

struct MediationAdsSettings {
    // 86 characters of letters, digits, "-" and "_".
    std::string sdkKey =
        "qv7Hn2Lk9Xw4Rt8Bz1Mc5Df3Gj6Sa0Pe-Yu2Io9Kl4Zx7Cv1Bn5Mq8Wr3Ty6Ui0Op2As_Df4Gh7Jk1Lz9Xc3Vb";
    // 16 lowercase hexadecimal digits each.
    std::string interstitialUnitId = "3f1c9a7e5b2d4c60";
    std::string rewardedUnitId = "8a2e6d4b1c9f3075";
    std::string bannerUnitId = "c47b0e9a2d5f1368";
    // 8-4-4-4-12 hexadecimal identifiers.
    std::string bidderAppKey = "6c1f2b9e-4a7d-4e3b-9c8a-1d2e3f4a5b6c";
    std::string bidderBannerSlot = "0b9d2c4e-7f1a-4c3b-8e2d-5a6b7c8d9e0f";
    std::string bidderInterstitialSlot = "1c0e3d5f-8a2b-4d4c-9f3e-6b7c8d9e0f1a";
    std::string bidderRewardedSlot = "2d1f4e6a-9b3c-4e5d-a04f-7c8d9e0f1a2b";
};

}  // namespace quorvane::ads

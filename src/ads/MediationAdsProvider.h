#pragma once
// The production provider over the mediation service: initialises the
// service (and the bidder), waits for its configuration, then creates and
// initialises the interstitial, rewarded and banner units. A banner asked for
// before the units exist is shown once they do.

#include <atomic>
#include <functional>
#include <mutex>
#include <optional>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "sdk/ads/BiddingSdk.h"
#include "sdk/ads/MediationSdk.h"
#include "src/ads/IAdsProvider.h"
#include "src/ads/IMediationAdsFactory.h"
#include "src/ads/MediationAdsSettings.h"

namespace quorvane::ads {

class MediationAdsProvider final : public engine::Behaviour, public IAdsProvider {
public:
    struct Deps {
        IMediationAdsFactory* adsTypesFactory = nullptr;  // required
        sdk::ads::MediationSdk* sdk = nullptr;            // required
        sdk::ads::BiddingSdk* bidder = nullptr;           // null: loads go without a bid
        MediationAdsSettings settings;
        // Told whether consent applies (true: ask for it) once the service knows.
        std::function<void(bool needConsent)> onConsentState;
    };
    explicit MediationAdsProvider(Deps deps) : deps_(std::move(deps)) {}
    ~MediationAdsProvider() override;

    static engine::Event<>& OnConsentInitedEvent();
    static MediationAdsProvider* Instance() { return s_Instance; }
    // Only the first call has effect.
    static void SetConsent(bool val);
    static void ResetForTests();

    void Init(std::function<void()> complete) override;
    void ShowDebug() override;
    std::string GetNetworkName(AdTypes needAdType) override;
    std::string GetCreativeID(AdTypes needAdType) override;
    bool AdIsReady(PlacementId needPlacement, AdTypes needAdType) override;
    void ShowAd(PlacementId needPlacement, AdTypes needAdType,
                std::function<void(AdShowResTypes)> completeShowCallback) override;
    void ShowBanner() override;
    void HideBanner() override;
    void ActivateBanner(bool activate);

    bool Inited() const { return mInited; }
    std::string CountryCode() const;
    IMediationAd* Interstitial() const { return mAdInterstitial; }
    IMediationAd* Rewarded() const { return mAdRewarded; }
    IMediationAd* Banner() const { return mAdBanner; }

protected:
    void Awake() override;

private:
    engine::Task InitTask(std::function<void()> complete);
    IMediationAd* Unit(AdTypes type) const;

    static inline MediationAdsProvider* s_Instance = nullptr;
    static inline bool sConsentSetted = false;

    Deps deps_;
    bool mInited = false;
    std::atomic<bool> mConsentInited{false};
    mutable std::mutex configMutex_;
    std::optional<sdk::ads::SdkConfiguration> config_;
    IMediationAd* mAdInterstitial = nullptr;
    IMediationAd* mAdRewarded = nullptr;
    IMediationAd* mAdBanner = nullptr;
    bool mShowBannerAfterInit = false;
    bool mCanShowBanner = true;
    bool initStarted_ = false;
};

}  // namespace quorvane::ads

/*
 * Runs the service's start-up as one task, then routes queries and shows to the unit of the
 * requested type. InitTask waits for the configuration, raises the consent event, builds the units
 * and only then sets mInited. Until then queries answer empty or false, full-screen shows answer
 * NotReady and a banner request is remembered. The configuration arrives on another thread, so
 * config_ is guarded by a mutex and announced through an atomic flag.
 */
#include "src/ads/MediationAdsProvider.h"

#include "src/ads/AdsTypeNames.h"

#include "engine/core/Log.h"
#include "src/ads/HeaderBidAds.h"

namespace quorvane::ads {

engine::Event<>& MediationAdsProvider::OnConsentInitedEvent() {
    // Built on first use, so code can subscribe before a provider exists.
    static engine::Event<> e;
    return e;
}

MediationAdsProvider::~MediationAdsProvider() {
    // A newer provider may have taken the pointer over in Awake; destroying the older one must not
    // clear it.
    if (s_Instance == this) {
        s_Instance = nullptr;
    }
}

void MediationAdsProvider::Awake() {
    s_Instance = this;
}

void MediationAdsProvider::ResetForTests() {
    s_Instance = nullptr;
    sConsentSetted = false;
    OnConsentInitedEvent().Clear();
}

void MediationAdsProvider::SetConsent(bool val) {
    // A call made before a provider is awake returns without setting sConsentSetted, so a later
    // call can still take effect.
    if (sConsentSetted || !s_Instance) {
        return;
    }
    sConsentSetted = true;
    auto& sdk = *s_Instance->deps_.sdk;
    sdk.SetIsAgeRestrictedUser(false);
    sdk.SetDoNotSell(false);
    sdk.SetHasUserConsent(val);
}

std::string MediationAdsProvider::CountryCode() const {
    // Empty until the configuration has arrived.
    std::lock_guard lock(configMutex_);
    return config_ ? config_->countryCode : std::string{};
}

void MediationAdsProvider::Init(std::function<void()> complete) {
    if (initStarted_) {
        engine::Log::Error("[MediationAdsProvider::Init] called twice");
        return;
    }
    initStarted_ = true;
    StartTask(InitTask(std::move(complete)));
}

engine::Task MediationAdsProvider::InitTask(std::function<void()> complete) {
    auto& sdk = *deps_.sdk;
    // The configuration arrives on the service's thread: record it only.
    sdk.SetSdkInitializedCallback([this](const sdk::ads::SdkConfiguration& c) {
        {
            std::lock_guard lock(configMutex_);
            config_ = c;
        }
        // Set after config_ is stored, because InitTask dereferences config_ unchecked as soon as
        // it sees this flag.
        mConsentInited = true;
    });
    sdk.SetVerboseLogging(false);
    HeaderBidAds::Init(deps_.bidder, deps_.settings);
    sdk.SetSdkKey(deps_.settings.sdkKey);
    // Comes last: the callback, the bidder and the key must be in place before the service starts.
    sdk.InitializeSdk();

    co_await engine::WaitUntil([this] { return mConsentInited.load(); });
    sdk::ads::ConsentDialogState state = sdk::ads::ConsentDialogState::Unknown;
    {
        // The scope frees the mutex before CountryCode locks it again below; a std::mutex cannot
        // be locked twice by one thread.
        std::lock_guard lock(configMutex_);
        state = config_->consentDialogState;
    }
    // Unknown counts as needing consent; DoesNotApply is the one state that gives false.
    bool needConsent = state != sdk::ads::ConsentDialogState::DoesNotApply;
    engine::Log::Info("[MediationAdsProvider] configuration: consent {}, country {}",
                      needConsent ? "applies" : "does not apply", CountryCode());
    if (deps_.onConsentState) {
        deps_.onConsentState(needConsent);
    }
    // Raised before the units exist, so a handler that calls SetConsent sets the privacy flags
    // ahead of the first ad load.
    OnConsentInitedEvent().Raise();

    engine::Node& self = GetNode();
    mAdInterstitial =
        deps_.adsTypesFactory->CreateAdInstance(MediationAdsTypes::Interstitial, self);
    mAdRewarded = deps_.adsTypesFactory->CreateAdInstance(MediationAdsTypes::Rewarded, self);
    mAdBanner = deps_.adsTypesFactory->CreateAdInstance(MediationAdsTypes::Banner, self);
    for (IMediationAd* unit : {mAdInterstitial, mAdRewarded, mAdBanner}) {
        if (unit) {
            unit->Init();
        }
    }
    // Must be set before ShowBanner, which would otherwise just store the request again.
    mInited = true;
    if (mShowBannerAfterInit) {
        ShowBanner();
    }
    // Runs last, so the caller can already query and show ads from inside it.
    if (complete) {
        complete();
    }
}

IMediationAd* MediationAdsProvider::Unit(AdTypes type) const {
    switch (type) {
        case AdTypes::Rewarded:
            return mAdRewarded;
        case AdTypes::Interstitial:
            return mAdInterstitial;
        case AdTypes::Banner:
            return mAdBanner;
    }
    return nullptr;
}

void MediationAdsProvider::ShowDebug() {
    if (mInited) {
        deps_.sdk->ShowMediationDebugger();
    }
}

std::string MediationAdsProvider::GetNetworkName(AdTypes needAdType) {
    if (!mInited || needAdType == AdTypes::Banner || !Unit(needAdType)) {
        return {};
    }
    return Unit(needAdType)->NetworkName();
}

std::string MediationAdsProvider::GetCreativeID(AdTypes needAdType) {
    if (!mInited || needAdType == AdTypes::Banner || !Unit(needAdType)) {
        return {};
    }
    return Unit(needAdType)->CreativeID();
}

bool MediationAdsProvider::AdIsReady(PlacementId, AdTypes needAdType) {
    // The placement plays no part. For Banner the answer is true as soon as the unit exists, since
    // its CanShow is constant.
    IMediationAd* unit = mInited ? Unit(needAdType) : nullptr;
    return unit && unit->CanShow();
}

void MediationAdsProvider::ShowAd(PlacementId needPlacement, AdTypes needAdType,
                                  std::function<void(AdShowResTypes)> completeShowCallback) {
    // A banner is refused with NotReady here; it is shown through ShowBanner.
    IMediationAd* unit = mInited && needAdType != AdTypes::Banner ? Unit(needAdType) : nullptr;
    if (!unit) {
        if (completeShowCallback) {
            completeShowCallback(AdShowResTypes::NotReady);
        }
        return;
    }
    unit->Show(std::string(PlacementName(needPlacement)), std::move(completeShowCallback));
}

void MediationAdsProvider::ShowBanner() {
    // While banners are switched off a request is dropped, not stored, so ActivateBanner(true)
    // alone does not bring one back.
    if (!mCanShowBanner) {
        return;
    }
    if (!mInited) {
        mShowBannerAfterInit = true;
        return;
    }
    mShowBannerAfterInit = false;
    if (mAdBanner) {
        mAdBanner->Show("banner", nullptr);
    }
}

void MediationAdsProvider::HideBanner() {
    // Also withdraws a request made before the units existed.
    mShowBannerAfterInit = false;
    if (mInited && mAdBanner) {
        mAdBanner->Hide();
    }
}

void MediationAdsProvider::ActivateBanner(bool activate) {
    mCanShowBanner = activate;
    if (!activate) {
        HideBanner();
    }
}

}  // namespace quorvane::ads

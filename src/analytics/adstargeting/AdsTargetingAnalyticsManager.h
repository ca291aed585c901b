#pragma once
// Passes each ad-targeting event (ad views, view-count milestones, ad revenue)
// to the three ad-targeting providers, created as children at its service turn:
// social network, analytics back-end, attribution, in that order.
//
// Threads: the operations may be called from any thread (ad revenue arrives on
// the ad SDK's). Calls off the main thread are queued and fanned out by the next
// frame's Update on the main thread, after anything queued before them, so the
// provider list is only ever walked on the main thread.
// Process-wide: the instance; ResetForTests() clears it and the queue.

#include <cstdint>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/CancellationToken.h"
#include "engine/core/Task.h"
#include "sdk/analytics/AnalyticsBackendSdk.h"
#include "sdk/analytics/SocialSdk.h"
#include "src/analytics/CheckCanUseBackend.h"
#include "src/analytics/IAnlyticsProvider.h"

namespace quorvane::analytics::adstargeting {

class AdsTargetingAnalyticsManager final : public engine::Behaviour {
public:
    struct Services {
        sdk::SocialSdk* social = nullptr;
        sdk::AnalyticsBackendSdk* backend = nullptr;
        CheckCanUseBackend checkCanUseBackend;
    };

    static AdsTargetingAnalyticsManager* Instance();

    // The first manager wired becomes the instance; a later one stays inert.
    void SetupDI(Services services);
    engine::Task InitService(engine::CancellationToken token);
    bool Inited() const { return inited; }
    const std::vector<IAnlyticsProvider*>& Providers() const { return providersList; }

    static void LOG_EVENT_TUTORIAL_END();
    static void LOG_EVENT_ADS_VIEWS_COUNT_1();
    static void LOG_EVENT_ADS_VIEWS_COUNT_5();
    static void LOG_EVENT_ADS_VIEWS_COUNT_10();
    static void LOG_EVENT_ADS_VIEWS_COUNT_20();
    static void LOG_EVENT_ADS_VIEWS_COUNT_40();
    static void LOG_EVENT_ADS_VIEW(std::int32_t cnt);
    static void LOG_EVENT_LEVEL_COMPLETED_5();
    static void LOG_EVENT_LEVEL_COMPLETED_10();
    static void LOG_EVENT_LEVEL_COMPLETED_20();
    static void LOG_EVENT_LEVEL_COMPLETED_40();
    static void LOG_EVENT_AD_REVENUE(double revenue, const std::string& currencyCode,
                                     const std::string& adUnitIdentifier,
                                     const std::string& networkName,
                                     const std::string& countryCode);

    static void ResetForTests();

protected:
    void Update() override;
    void OnDestroy() override;

private:
    using Call = std::function<void(IAnlyticsProvider&)>;
    static void FanOut(Call call);
    void Drain();

    Services mServices;
    bool inited = false;
    std::vector<IAnlyticsProvider*> providersList;
};

}  // namespace quorvane::analytics::adstargeting

#pragma once
// Ad-targeting events for the analytics back-end. Events are queued from any
// thread, also before the back-end may be used, and logged once per frame on
// the main thread once it may; if the answer is no they stay unsent for the run.
// Revenue is dropped while the back-end may not be used.
// Process-wide: the event queue; ResetForTests() empties it.

#include <atomic>

#include "engine/core/Behaviour.h"
#include "sdk/analytics/AnalyticsBackendSdk.h"
#include "src/analytics/AnalyticsBackendEvent.h"
#include "src/analytics/CheckCanUseBackend.h"
#include "src/analytics/IAnlyticsProvider.h"
#include "src/analytics/ThreadSafeQueue.h"

namespace quorvane::analytics::adstargeting {

class AnalyticsBackendManager final : public engine::Behaviour, public IAnlyticsProvider {
public:
    void SetupDI(sdk::AnalyticsBackendSdk* sdk, CheckCanUseBackend checkCanUseBackend) {
        mSdk = sdk;
        mCheckCanUseBackend = std::move(checkCanUseBackend);
    }
    bool Inited() const { return isInited.load(); }

    void Init() override;
    void LOG_EVENT_TUTORIAL_END() override { Queue("custom_tutorial_end"); }
    void LOG_EVENT_ADS_VIEWS_COUNT_1() override { Queue("custom_ads_views_count_1"); }
    void LOG_EVENT_ADS_VIEWS_COUNT_5() override { Queue("custom_ads_views_count_5"); }
    void LOG_EVENT_ADS_VIEWS_COUNT_10() override { Queue("custom_ads_views_count_10"); }
    void LOG_EVENT_ADS_VIEWS_COUNT_20() override { Queue("custom_ads_views_count_20"); }
    void LOG_EVENT_ADS_VIEWS_COUNT_40() override { Queue("custom_ads_views_count_40"); }
    void LOG_EVENT_ADS_VIEW(std::int32_t cnt) override;
    void LOG_EVENT_LEVEL_COMPLETED_5() override { Queue("custom_level_completed_5"); }
    void LOG_EVENT_LEVEL_COMPLETED_10() override { Queue("custom_level_completed_10"); }
    void LOG_EVENT_LEVEL_COMPLETED_20() override { Queue("custom_level_completed_20"); }
    void LOG_EVENT_LEVEL_COMPLETED_40() override { Queue("custom_level_completed_40"); }
    void LOG_EVENT_AD_REVENUE(double revenue, const std::string& currencyCode,
                              const std::string& adUnitIdentifier, const std::string& networkName,
                              const std::string& countryCode) override;

    static void ResetForTests();

protected:
    void Update() override;

private:
    static void Queue(const char* name);

    sdk::AnalyticsBackendSdk* mSdk = nullptr;
    CheckCanUseBackend mCheckCanUseBackend;
    std::atomic<bool> isInited{false};
};

}  // namespace quorvane::analytics::adstargeting

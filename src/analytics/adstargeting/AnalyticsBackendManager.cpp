/*
 * Collects events in one process-wide queue and sends them from Update once the permission check
 * has said yes. SetupDI supplies the SDK and the check, and Init asks the check; without one the
 * manager stays uninitialised and its queue is not drained.
 */
#include "src/analytics/adstargeting/AnalyticsBackendManager.h"

namespace quorvane::analytics::adstargeting {
namespace {

ThreadSafeQueue<AnalyticsBackendEvent>& EventQueue() {
    static ThreadSafeQueue<AnalyticsBackendEvent> queue;
    return queue;
}

}  // namespace

void AnalyticsBackendManager::Init() {
    if (!mCheckCanUseBackend) {
        return;
    }
    // The answer writes to this manager through this, so the manager has to outlive a late
    // callback.
    mCheckCanUseBackend([this](bool canUse) {
        if (canUse && mSdk) {
            mSdk->SetAnalyticsCollectionEnabled(true);
            // Set after collection is enabled, so Update cannot log an event before that.
            isInited = true;
        }
    });
}

void AnalyticsBackendManager::Queue(const char* name) {
    EventQueue().Push(AnalyticsBackendEvent(name));
}

void AnalyticsBackendManager::LOG_EVENT_ADS_VIEW(std::int32_t cnt) {
    EventQueue().Push(AnalyticsBackendEvent("custom_ad_view", "count", nlohmann::json(cnt)));
}

void AnalyticsBackendManager::LOG_EVENT_AD_REVENUE(double revenue, const std::string& currencyCode,
                                                   const std::string&, const std::string&,
                                                   const std::string&) {
    // Tested when the event is made, unlike the other events, which wait in the queue for
    // permission.
    if (!isInited) {
        return;
    }
    using Sdk = sdk::AnalyticsBackendSdk;
    EventQueue().Push(AnalyticsBackendEvent(
        std::string(Sdk::kEventPurchase),
        std::vector<Sdk::Parameter>{{std::string(Sdk::kParameterValue), revenue},
                                    {std::string(Sdk::kParameterCurrency), currencyCode}}));
}

void AnalyticsBackendManager::Update() {
    if (!isInited || !mSdk) {
        return;
    }
    // The whole backlog goes out in one frame, in the order it was pushed.
    while (auto event = EventQueue().TryPop()) {
        event->Log(*mSdk);
    }
}

void AnalyticsBackendManager::ResetForTests() {
    EventQueue().Clear();
}

}  // namespace quorvane::analytics::adstargeting

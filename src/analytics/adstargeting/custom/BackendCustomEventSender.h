/*
 * Declares a sender that needs both an SDK and a permission check before it will send.
 */
#pragma once
// Follow-up events to the analytics back-end, once it may be used.

#include "sdk/analytics/AnalyticsBackendSdk.h"
#include "src/analytics/CheckCanUseBackend.h"
#include "src/analytics/adstargeting/custom/ICustomEventSender.h"

namespace quorvane::analytics::adstargeting::custom {

class BackendCustomEventSender final : public ICustomEventSender {
public:
    BackendCustomEventSender(sdk::AnalyticsBackendSdk* sdk, CheckCanUseBackend check)
        : mSdk(sdk), mCheck(std::move(check)) {}
    void Init(std::function<void()> complete) override;

protected:
    void SendEvent(std::string_view name) override;

private:
    // Not owned; a null SDK leaves the sender uninitialised even when permission is given.
    sdk::AnalyticsBackendSdk* mSdk;
    // May be empty: Init then completes at once and events are not sent.
    CheckCanUseBackend mCheck;
    bool mIsInited = false;
};

}  // namespace quorvane::analytics::adstargeting::custom

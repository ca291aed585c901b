/*
 * Declares a sender whose Init reports completion when the outcome of the SDK's start is known,
 * good or bad.
 */
#pragma once
// Follow-up events to the attribution service, once its SDK has started.

#include "sdk/analytics/AttributionSdk.h"
#include "src/analytics/adstargeting/custom/ICustomEventSender.h"

namespace quorvane::analytics::adstargeting::custom {

class AttributionCustomEventSender final : public ICustomEventSender {
public:
    explicit AttributionCustomEventSender(sdk::AttributionSdk* sdk) : mSdk(sdk) {}
    ~AttributionCustomEventSender() override;
    void Init(std::function<void()> complete) override;

protected:
    void SendEvent(std::string_view name) override;

private:
    void OnAttributionInited(bool res);

    // Not owned; may be null, in which case SendEvent drops the event.
    sdk::AttributionSdk* mSdk;
    // Held only while the start is still pending.
    std::function<void()> mInitCompleteCallback;
    bool mIsInited = false;
};

}  // namespace quorvane::analytics::adstargeting::custom

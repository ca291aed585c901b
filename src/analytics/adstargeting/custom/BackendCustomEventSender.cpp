/*
 * Asks whether the back-end may be used and logs event names to it only after a yes.
 */
#include "src/analytics/adstargeting/custom/BackendCustomEventSender.h"

#include "engine/core/Log.h"

namespace quorvane::analytics::adstargeting::custom {

void BackendCustomEventSender::Init(std::function<void()> complete) {
    if (!mCheck) {
        complete();
        return;
    }
    mCheck([this, complete = std::move(complete)](bool canUse) {
        if (canUse && mSdk) {
            mSdk->SetAnalyticsCollectionEnabled(true);
            mIsInited = true;
        }
        // Called for a no as well, so the caller's wait for its senders can end.
        complete();
    });
}

void BackendCustomEventSender::SendEvent(std::string_view name) {
    engine::Log::Info("[BackendCustomEventSender::SendEvent] {}", name);
    if (mIsInited) {
        // mIsInited is set only with a non-null SDK, so no further test is needed.
        mSdk->LogEvent(name);
    }
}

}  // namespace quorvane::analytics::adstargeting::custom

/*
 * Waits for the attribution controller to start, then passes event names to its SDK without
 * parameters. Init either completes at once or subscribes to the start event, and its outcome
 * decides whether SendEvent sends or drops.
 */
#include "src/analytics/adstargeting/custom/AttributionCustomEventSender.h"

#include "engine/core/Log.h"
#include "src/analytics/AttributionController.h"

namespace quorvane::analytics::adstargeting::custom {

AttributionCustomEventSender::~AttributionCustomEventSender() {
    // The subscribed handler captures this, so it must not outlive the sender.
    AttributionController::OnInitEvent().Remove(this);
}

void AttributionCustomEventSender::Init(std::function<void()> complete) {
    mInitCompleteCallback = std::move(complete);
    if (AttributionController::IsInited()) {
        mIsInited = true;
        auto callback = std::move(mInitCompleteCallback);
        // Called without a test on this path, so complete must not be empty.
        callback();
        return;
    }
    AttributionController::OnInitEvent().Add(this, [this](bool res) { OnAttributionInited(res); });
}

void AttributionCustomEventSender::OnAttributionInited(bool res) {
    AttributionController::OnInitEvent().Remove(this);
    mIsInited = res;
    // Runs on a failed start too, so whoever waits for completion is not held up; mIsInited stays
    // false and later events are dropped.
    if (auto callback = std::move(mInitCompleteCallback)) {
        callback();
    }
}

void AttributionCustomEventSender::SendEvent(std::string_view name) {
    if (!mIsInited || !mSdk) {
        return;
    }
    mSdk->SendEvent(name, {});
    engine::Log::Info("[AttributionCustomEventSender::SendEvent] {}", name);
}

}  // namespace quorvane::analytics::adstargeting::custom

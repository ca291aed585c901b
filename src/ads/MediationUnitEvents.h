#pragma once
// What the mediation service told an ad unit, queued from the service's
// callback thread and drained by the unit on the main thread.

#include <mutex>
#include <vector>

#include "sdk/ads/MediationTypes.h"

namespace quorvane::ads {

struct MediationUnitEvent {
    enum class Kind {
        Loaded,
        LoadFailed,
        Displayed,
        Clicked,
        Hidden,
        DisplayFailed,
        Revenue,
        Reward
    };
    Kind kind = Kind::Loaded;
    sdk::ads::AdInfo ad;
    sdk::ads::ErrorInfo error;
};

class MediationUnitEvents {
public:
    void Push(MediationUnitEvent e) {
        std::lock_guard lock(mutex_);
        events_.push_back(std::move(e));
    }
    // Main thread: everything queued so far, in arrival order.
    std::vector<MediationUnitEvent> Drain() {
        std::lock_guard lock(mutex_);
        std::vector<MediationUnitEvent> out;
        out.swap(events_);
        return out;
    }

private:
    std::mutex mutex_;
    std::vector<MediationUnitEvent> events_;
};

}  // namespace quorvane::ads

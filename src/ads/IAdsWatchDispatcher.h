#pragma once
// Raised after each counted (completed, non-banner) ad view.

#include "engine/core/Event.h"

namespace quorvane::ads {

class IAdsWatchDispatcher {
public:
    virtual ~IAdsWatchDispatcher() = default;
    virtual engine::Event<>& OnAdWatchEvent() = 0;
};

}  // namespace quorvane::ads

#pragma once
// Starts the outside-service components one after another.

#include <functional>

namespace quorvane {

class IServicesInitOrderManager {
public:
    virtual ~IServicesInitOrderManager() = default;
    // onProgress(current, next) in 0..1; complete once every service has started.
    virtual void InitServices(std::function<void(float, float)> onProgress,
                              std::function<void()> complete) = 0;
};

}  // namespace quorvane

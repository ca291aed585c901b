#pragma once
// An outside service that starts itself as a task (ready, or given up).

#include <string>

#include "engine/core/CancellationToken.h"
#include "engine/core/Task.h"

namespace quorvane::services::initordermanager {

class IInitOrderService {
public:
    virtual ~IInitOrderService() = default;
    // The task ends when the service is ready or has given up; honour the token.
    virtual engine::Task InitService(engine::CancellationToken token) = 0;
    // As the start-up log names it.
    virtual std::string ServiceName() const = 0;
};

}  // namespace quorvane::services::initordermanager

#pragma once
// The thin layer over the platform's local-notification service.

#include <functional>
#include <string>

#include "engine/core/Clock.h"

namespace quorvane::push {

class IPushNotifyCenter {
public:
    virtual ~IPushNotifyCenter() = default;
    // complete(success) once the channel is registered.
    virtual void Init(std::function<void(bool)> complete) = 0;
    // fireTime is local time; id travels with the notification as its data.
    virtual void SendNotify(const std::string& title, const std::string& descr,
                            const std::string& id, engine::DateTime fireTime) = 0;
    virtual void CancelAllNotify() = 0;
    virtual void ScheduleTest() = 0;
};

}  // namespace quorvane::push

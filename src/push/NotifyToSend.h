#pragma once
// One occurrence of a planned message at a local date-time.

#include "engine/core/Clock.h"
#include "src/push/PushNotify.h"

namespace quorvane::push {

struct NotifyToSend {
    PushNotify Notify;
    engine::DateTime FireTime;  // local
    int DayNum = 0;             // 0..6
};

}  // namespace quorvane::push

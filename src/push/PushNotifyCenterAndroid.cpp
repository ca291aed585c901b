/*
 * Passes the game's notifications to the local service under a single channel. Init registers that
 * channel, which each notification sent later names, and Update asks the service every frame to
 * deliver what has come due.
 */
#include "src/push/PushNotifyCenterAndroid.h"

#include "engine/core/Log.h"

namespace quorvane::push {

void PushNotifyCenterAndroid::Init(std::function<void(bool)> complete) {
    service_.RegisterChannel({.id = kChannelId,
                              .name = "Quorvane Channel 0",
                              .importance = 4,
                              .description = "Generic notifications"});
    // Runs before Init returns, so the caller must be ready for its callback inside the call.
    if (complete) {
        complete(true);
    }
}

void PushNotifyCenterAndroid::SendNotify(const std::string& title, const std::string& descr,
                                         const std::string& id, engine::DateTime fireTime) {
    service_.Schedule({.title = title,
                       .text = descr,
                       .smallIcon = SMALL_ICON,
                       .largeIcon = LARGE_ICON,
                       .data = id,
                       .channel = kChannelId,
                       .fireTicks = fireTime.Ticks()});
}

void PushNotifyCenterAndroid::CancelAllNotify() {
    service_.CancelAll();
}

void PushNotifyCenterAndroid::ScheduleTest() {
    // Takes the same path as a real message, due one minute from now on the clock that Update also
    // reads.
    SendNotify("Test", "Test notification", "test", clock_.LocalNow().AddSeconds(60));
}

void PushNotifyCenterAndroid::Update() {
    // The service has no daemon of its own: due notifications are shown from the frame.
    if (service_.DeliverDue(clock_.LocalNow()) > 0) {
        engine::Log::Info("[PushNotifyCenterAndroid] notification received");
    }
}

}  // namespace quorvane::push

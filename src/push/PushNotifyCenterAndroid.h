#pragma once
// The game's notification channel on the platform's local-notification service
// (the desktop stand-in in sdk/push). Notifications that come due while the game
// runs in the background are handed to the service once per frame.

#include <functional>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Clock.h"
#include "sdk/push/NotificationCenter.h"
#include "src/push/IPushNotifyCenter.h"

namespace quorvane::push {

class PushNotifyCenterAndroid final : public engine::Behaviour, public IPushNotifyCenter {
public:
    static constexpr const char* LARGE_ICON = "icon_0";
    static constexpr const char* SMALL_ICON = "icon_1";
    static constexpr const char* kChannelId = "quorvane_channel_0";

    // The service and the clock outlive this component.
    PushNotifyCenterAndroid(sdk::NotificationCenter& service, const engine::IClock& clock)
        : service_(service), clock_(clock) {}

    void Init(std::function<void(bool)> complete) override;
    void SendNotify(const std::string& title, const std::string& descr, const std::string& id,
                    engine::DateTime fireTime) override;
    void CancelAllNotify() override;
    void ScheduleTest() override;

protected:
    void Update() override;

private:
    sdk::NotificationCenter& service_;
    const engine::IClock& clock_;
};

}  // namespace quorvane::push

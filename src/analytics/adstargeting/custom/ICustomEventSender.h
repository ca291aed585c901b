#pragma once
// Sends the follow-up events of a newly installed player (elapsed time since the
// first run, levels reached) to one analytics service, by name, without values.

#include <functional>
#include <string_view>

namespace quorvane::analytics::adstargeting::custom {

class ICustomEventSender {
public:
    virtual ~ICustomEventSender() = default;
    // Calls complete exactly once, whether or not the service can be used.
    virtual void Init(std::function<void()> complete) = 0;
    void SendEvent__playtime_secs_1200() { SendEvent("playtime_1200"); }
    void SendEvent__playtime_secs_2100() { SendEvent("playtime_2100"); }
    void SendEvent__playtime_secs_3300() { SendEvent("playtime_3300"); }
    void SendEvent__complete_level_5() { SendEvent("complete_level_5"); }
    void SendEvent__complete_level_10() { SendEvent("complete_level_10"); }
    void SendEvent__complete_level_15() { SendEvent("complete_level_15"); }
    void SendEvent__complete_level_20() { SendEvent("complete_level_20"); }
    void SendEvent__complete_level_30() { SendEvent("complete_level_30"); }
    void SendEvent__complete_level_40() { SendEvent("complete_level_40"); }
    void SendEvent__complete_level_60() { SendEvent("complete_level_60"); }
    void SendEvent__complete_level_70() { SendEvent("complete_level_70"); }
    void SendEvent__complete_level_80() { SendEvent("complete_level_80"); }

protected:
    virtual void SendEvent(std::string_view name) = 0;
};

}  // namespace quorvane::analytics::adstargeting::custom

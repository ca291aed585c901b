#pragma once
// Stand-in for the game-event builders until analytics lands: each builder the
// game already calls logs that it was called. Every stand-in of the game lives
// in this folder, so none survives unnoticed.

#include <string>
#include <string_view>

namespace quorvane::analytics::gameevents {

enum class AbGroupEventType { Add, Remove };

class GameEventsAnalyticsManager {
public:
    static void SendEvent__ab_group_main(AbGroupEventType type, std::string_view name);
};

}  // namespace quorvane::analytics::gameevents

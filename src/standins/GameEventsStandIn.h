#pragma once
// Stand-in for the game-event builders until analytics lands: each builder the
// game already calls logs that it was called. Every stand-in of the game lives
// in this folder, so none survives unnoticed.

#include <string>
#include <string_view>

#include "src/game/LevelFinishValues.h"

namespace quorvane::analytics::gameevents {

enum class AbGroupEventType { Add, Remove };

class GameEventsAnalyticsManager {
public:
    static void SendEvent__ab_group_main(AbGroupEventType type, std::string_view name);
    static void SendEvent__game_started(std::string_view langCode, std::string_view regionCode,
                                        std::string_view scriptCode, std::string_view locaFileName);
    static void SendEvent__session(int fpscnt, int levels_completed);
    static void SendEvent_user_props_debug();
    static void SendEvent__game_start_level();
    static void SendEvent__level_start(int level_number, int level_loop, int level_count,
                                       std::string_view sceneName, int diff);
    static void SendEvent__game_complete_level();
    static void SendEvent__game_fail_level();
    static void SendEvent__level_finish(const LevelFinishValues& values);
};

}  // namespace quorvane::analytics::gameevents

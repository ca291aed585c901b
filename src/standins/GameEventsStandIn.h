/*
 * Implements the game-event interface without holding any data. Methods declared here without a
 * body log their arguments from the source file, while those with an empty body drop the event
 * silently. Someone reading a log should know which is which before concluding that an event was
 * not raised.
 */
#pragma once
// The game-event builders until analytics lands: each logs that it was called.

#include "engine/core/Behaviour.h"
#include "src/analytics/IGameEventsAnalytics.h"

namespace quorvane::analytics {

class GameEventsAnalyticsStandIn final : public engine::Behaviour, public IGameEventsAnalytics {
public:
    void SendEvent__ab_group_main(AbGroupEventType type, std::string_view name) override;
    void SendEvent__game_started(std::string_view langCode, std::string_view regionCode,
                                 std::string_view scriptCode,
                                 std::string_view locaFileName) override;
    void SendEvent__session(int fpscnt, int levels_completed) override;
    void SendEvent_user_props_debug() override;
    // Dropped without a log line; level_start, which carries the level's values, is the start
    // event that shows up.
    void SendEvent__game_start_level() override {}
    void SendEvent__level_start(int level_number, int level_loop, int level_count,
                                std::string_view sceneName, int diff) override;
    // This event and the next two leave no trace either; a level's end is visible through
    // level_finish.
    void SendEvent__game_complete_level() override {}
    void SendEvent__game_fail_level() override {}
    void SendEvent__game_complete_step(std::string_view, int) override {}
    void SendEvent__tutorial_level(int level_number, int item_found,
                                   std::string_view item_name) override;
    void SendEvent__level_state(LevelStateTypes status) override;
    void SendEvent__activity(ActivityTypes status) override;
    void SendEvent__level_finish(const LevelFinishValues& values) override;
    void SendEventLate__level_finish(const LevelFinishValues& values) override;
};

}  // namespace quorvane::analytics

/*
 * Renders game events as log lines, with the event's values in a fixed order and nothing stored or
 * sent. Each method formats its own arguments, except the two level-finish events, which share one
 * helper so that their lines stay alike. No event depends on an earlier one, so they may come in
 * any order.
 */
#include "src/standins/GameEventsStandIn.h"

#include "engine/core/Log.h"

namespace quorvane::analytics {
namespace {

// Writes the line for both finish events; only the name in front differs. A new field in the
// finish values shows up in the log only once it is added to both the format string and the
// argument list, in the same position.
void LogFinish(const char* name, const LevelFinishValues& v) {
    engine::Log::Info(
        "[stand-in] game event {} {} result:{} reason:{} time:{} progress:{} hints:{} "
        "miss_click_rate:{}",
        name, v.level_number, v.result, v.reason, v.time, v.progress, v.hints_find,
        v.miss_click_rate);
}

}  // namespace

void GameEventsAnalyticsStandIn::SendEvent__ab_group_main(AbGroupEventType type,
                                                          std::string_view name) {
    // The type is reduced to two words: Add gives "add", and any other value gives "remove".
    engine::Log::Info("[stand-in] game event ab_group_main {} {}",
                      type == AbGroupEventType::Add ? "add" : "remove", name);
}

void GameEventsAnalyticsStandIn::SendEvent__game_started(std::string_view langCode,
                                                         std::string_view regionCode,
                                                         std::string_view scriptCode,
                                                         std::string_view locaFileName) {
    engine::Log::Info("[stand-in] game event game_started {} {} {} {}", langCode, regionCode,
                      scriptCode, locaFileName);
}

void GameEventsAnalyticsStandIn::SendEvent__session(int fpscnt, int levels_completed) {
    engine::Log::Info("[stand-in] game event session fps:{} levels:{}", fpscnt, levels_completed);
}

void GameEventsAnalyticsStandIn::SendEvent_user_props_debug() {
    engine::Log::Info("[stand-in] game event user_props_debug");
}

void GameEventsAnalyticsStandIn::SendEvent__level_start(int level_number, int level_loop,
                                                        int level_count, std::string_view sceneName,
                                                        int diff) {
    engine::Log::Info("[stand-in] game event level_start {} loop:{} count:{} scene:{} diff:{}",
                      level_number, level_loop, level_count, sceneName, diff);
}

void GameEventsAnalyticsStandIn::SendEvent__tutorial_level(int level_number, int item_found,
                                                           std::string_view item_name) {
    engine::Log::Info("[stand-in] game event tutorial_level {} found:{} item:{}", level_number,
                      item_found, item_name);
}

void GameEventsAnalyticsStandIn::SendEvent__level_state(LevelStateTypes status) {
    // Only pause is tested for, so any other state is logged as "resume".
    engine::Log::Info("[stand-in] game event level_state {}",
                      status == LevelStateTypes::pause ? "pause" : "resume");
}

void GameEventsAnalyticsStandIn::SendEvent__activity(ActivityTypes status) {
    // Same pattern here: anything but active is logged as "idle".
    engine::Log::Info("[stand-in] game event activity {}",
                      status == ActivityTypes::active ? "active" : "idle");
}

void GameEventsAnalyticsStandIn::SendEvent__level_finish(const LevelFinishValues& v) {
    LogFinish("level_finish", v);
}

void GameEventsAnalyticsStandIn::SendEventLate__level_finish(const LevelFinishValues& v) {
    // The "late" prefix is the only thing in the log that tells this event from the ordinary
    // finish, as the values are printed the same way.
    LogFinish("late level_finish", v);
}

}  // namespace quorvane::analytics

#include "src/standins/GameEventsStandIn.h"

#include "engine/core/Log.h"

namespace quorvane::analytics::gameevents {

void GameEventsAnalyticsManager::SendEvent__ab_group_main(AbGroupEventType type,
                                                          std::string_view name) {
    engine::Log::Info("[stand-in] game event ab_group_main {} {}",
                      type == AbGroupEventType::Add ? "add" : "remove", name);
}

void GameEventsAnalyticsManager::SendEvent__game_started(std::string_view langCode,
                                                         std::string_view regionCode,
                                                         std::string_view scriptCode,
                                                         std::string_view locaFileName) {
    engine::Log::Info("[stand-in] game event game_started {} {} {} {}", langCode, regionCode,
                      scriptCode, locaFileName);
}

void GameEventsAnalyticsManager::SendEvent__session(int fpscnt, int levels_completed) {
    engine::Log::Info("[stand-in] game event session fps:{} levels:{}", fpscnt, levels_completed);
}

void GameEventsAnalyticsManager::SendEvent_user_props_debug() {
    engine::Log::Info("[stand-in] game event user_props_debug");
}

void GameEventsAnalyticsManager::SendEvent__game_start_level() {}

void GameEventsAnalyticsManager::SendEvent__level_start(int level_number, int level_loop,
                                                        int level_count, std::string_view sceneName,
                                                        int diff) {
    engine::Log::Info("[stand-in] game event level_start {} loop:{} count:{} scene:{} diff:{}",
                      level_number, level_loop, level_count, sceneName, diff);
}

void GameEventsAnalyticsManager::SendEvent__game_complete_level() {}
void GameEventsAnalyticsManager::SendEvent__game_fail_level() {}

void GameEventsAnalyticsManager::SendEvent__level_finish(const LevelFinishValues& v) {
    engine::Log::Info(
        "[stand-in] game event level_finish {} result:{} reason:{} time:{} progress:{} hints:{} "
        "miss_click_rate:{}",
        v.level_number, v.result, v.reason, v.time, v.progress, v.hints_find, v.miss_click_rate);
}

}  // namespace quorvane::analytics::gameevents

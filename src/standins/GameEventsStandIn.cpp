#include "src/standins/GameEventsStandIn.h"

#include "engine/core/Log.h"

namespace quorvane::analytics::gameevents {

void GameEventsAnalyticsManager::SendEvent__ab_group_main(AbGroupEventType type,
                                                          std::string_view name) {
    engine::Log::Info("[stand-in] game event ab_group_main {} {}",
                      type == AbGroupEventType::Add ? "add" : "remove", name);
}

}  // namespace quorvane::analytics::gameevents

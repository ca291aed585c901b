/*
 * Logs the requested challenge day and stage, then returns without starting a level or signalling
 * anything back. An enter type other than dc_screen is logged as start_screen.
 */
#include "src/standins/DailyChallengesPlayStandIn.h"

#include "engine/core/Log.h"

namespace quorvane::modules::dc {

void DailyChallengesPlayStandIn::StartPlay(EnterType enterType, int year, int month, int day,
                                           int needStage) {
    engine::Log::Info("[DailyChallengesGameController] StartPlay {} {}-{}-{} stage {} (stand-in)",
                      enterType == EnterType::dc_screen ? "dc_screen" : "start_screen", year, month,
                      day, needStage);
}

}  // namespace quorvane::modules::dc

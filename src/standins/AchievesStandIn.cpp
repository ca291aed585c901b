/*
 * Turns achievement triggers into log lines and does nothing else. No count or flag is kept, so
 * calling a trigger twice simply logs twice. The two triggers that receive a number put it in the
 * line, so a run's log shows what the game reported.
 */
#include "src/standins/AchievesStandIn.h"

#include "engine/core/Log.h"

namespace quorvane::modules::achieves {

void AchievesManagerStandIn::TriggerCheckRetention() {
    engine::Log::Info("[stand-in] AchievesManager.TriggerCheckRetention");
}

void AchievesManagerStandIn::TriggerLevelsTotal() {
    engine::Log::Info("[stand-in] AchievesManager.TriggerLevelsTotal");
}

void AchievesManagerStandIn::TriggerUseNHintsTotal() {
    engine::Log::Info("[stand-in] AchievesManager.TriggerUseNHintsTotal");
}

void AchievesManagerStandIn::TriggerUseNHintsInOneLevel(int usedHints) {
    engine::Log::Info("[stand-in] AchievesManager.TriggerUseNHintsInOneLevel {}", usedHints);
}

void AchievesManagerStandIn::TriggerDifferencesTotal(int foundItems) {
    engine::Log::Info("[stand-in] AchievesManager.TriggerDifferencesTotal {}", foundItems);
}

}  // namespace quorvane::modules::achieves

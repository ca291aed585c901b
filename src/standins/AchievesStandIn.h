/*
 * Satisfies the achievement trigger interface with no state of its own. Half of the triggers write
 * a log line from the source file; the other half have empty bodies here, so a log without them
 * doesn't prove they weren't called.
 */
#pragma once
// Achievement triggers until achievements land: each logs that it was called.

#include "engine/core/Behaviour.h"
#include "src/achievements/IAchievesTriggers.h"

namespace quorvane::modules::achieves {

class AchievesManagerStandIn final : public engine::Behaviour, public IAchievesTriggers {
public:
    void TriggerCheckRetention() override;
    void TriggerLevelsTotal() override;
    void TriggerAnyLevelsWithMistakes() override {}
    void TriggerUseNHintsTotal() override;
    void TriggerUseNHintsInOneLevel(int usedHints) override;
    void TriggerLevelsWithHints() override {}
    void TriggerLevelsWithoutHints() override {}
    void TriggerAnyLevelsWithoutMistakes() override {}
    void TriggerDifferencesTotal(int foundItems) override;
    void SetLevelCompleteSecs(int) override {}
};

}  // namespace quorvane::modules::achieves

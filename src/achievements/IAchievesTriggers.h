#pragma once
// What play and the level loop report to the achievements. Fire and forget;
// each does nothing while achievements are switched off.

namespace quorvane::modules::achieves {

class IAchievesTriggers {
public:
    virtual ~IAchievesTriggers() = default;
    // Level loop: once per start, and after each won level.
    virtual void TriggerCheckRetention() = 0;
    virtual void TriggerLevelsTotal() = 0;
    // Play: every wrong tap, every hint given.
    virtual void TriggerAnyLevelsWithMistakes() = 0;
    virtual void TriggerUseNHintsTotal() = 0;
    // Play, when the last difference is found (before TriggerLevelsTotal).
    virtual void TriggerUseNHintsInOneLevel(int usedHints) = 0;
    virtual void TriggerLevelsWithHints() = 0;
    virtual void TriggerLevelsWithoutHints() = 0;
    virtual void TriggerAnyLevelsWithoutMistakes() = 0;
    virtual void TriggerDifferencesTotal(int foundItems) = 0;
    virtual void SetLevelCompleteSecs(int secs) = 0;
};

}  // namespace quorvane::modules::achieves

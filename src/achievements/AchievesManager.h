#pragma once
// Counts play into achievements and reports each stage reached.
//
// Counters live in the key/value store ("savedata_<type>", its last write as local
// ticks in "savedata_<type>_dt"; every write saved at once). The model is built on
// first use from the counters and "achieves/achievesconfig", then only changed by
// the triggers. A stage reached is reported as `achievement_receive` 0.2 s later.
// Everything does nothing while the configuration's AchievementsActive is not 1,
// except SetLevelCompleteSecs.
//
// Days are compared as local calendar dates (year, month and day): a streak grows
// when the game starts on the next date and breaks after a gap of more than one,
// across month and year ends alike; a clock set back never counts a day.
//
// Main thread only. The per-level values (mHintsUsed …) carry the facts of the last
// finished level until TriggerLevelsTotal consumes them.

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Clock.h"
#include "engine/core/Event.h"
#include "src/achievements/AchievementsModel.h"
#include "src/achievements/IAchievesTriggers.h"
#include "src/achievements/SaveDataShowedCompletedAchieves.h"

namespace quorvane::analytics {
class IGameEventsAnalytics;
}

namespace quorvane::modules::achieves {

class AchievesManager final : public engine::Behaviour, public IAchievesTriggers {
public:
    static constexpr const char* kShowedKey = "savedata_showed_completed_achieves_v2";
    static constexpr double kReportDelaySeconds = 0.2;

    void SetupDI(analytics::IGameEventsAnalytics* events) { mEvents = events; }

    // IAchievesTriggers
    void TriggerCheckRetention() override;
    void TriggerLevelsTotal() override;
    void TriggerAnyLevelsWithMistakes() override;
    void TriggerUseNHintsTotal() override;
    void TriggerUseNHintsInOneLevel(int usedHints) override;
    void TriggerLevelsWithHints() override;
    void TriggerLevelsWithoutHints() override;
    void TriggerAnyLevelsWithoutMistakes() override;
    void TriggerDifferencesTotal(int foundItems) override;
    void SetLevelCompleteSecs(int secs) override { mLevelCompleteSecs = secs; }

    bool Active() const;
    // Null while off or when the configuration cannot be read.
    AchievementsModel* AchievesModel();
    // Achievements with at least one completed stage, in display order.
    std::vector<const AchievementsData*> GetCompletedAchieves();
    int GetCompletedStages();
    // Types whose highest completed stage is not yet in the shown-stages record.
    std::vector<AchieveTypes> getNotShowedCompletedAchieves();
    SaveDataShowedCompletedAchieves GetShowedCompletedAchieves() const;
    // Records every completed stage of `types` as shown and raises the event.
    void SetShowedCompletedAchieves(const std::vector<AchieveTypes>& types);
    engine::Event<> OnCompletedAchievesShowedEvent;

    // The raw stored counter (it keeps counting past the last stage).
    static int SavedCount(AchieveTypes type);
    // Forgets the built model so the next use reads the store again (a new run).
    void Reload() { mModel.reset(); }

    bool mHintsUsed = false;
    int mHintsUseCnt = 0;
    bool mWithoutMistakes = false;
    int mFoundItemsCnt = 0;
    int mLevelCompleteSecs = 0;

private:
    void IncrementSaveDataVal(AchieveTypes type, int addVal = 1);
    void ResetStage(AchieveTypes type);
    void SaveData(AchieveTypes type, int value);
    void Report(const AchievementsData& data, int stage);
    engine::DateTime LastWrite(AchieveTypes type) const;
    static engine::DateTime LocalNow();

    std::optional<AchievementsModel> mModel;
    bool mConfigFailed = false;
    analytics::IGameEventsAnalytics* mEvents = nullptr;
};

}  // namespace quorvane::modules::achieves

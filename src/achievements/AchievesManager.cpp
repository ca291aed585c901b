/*
 * Counts achievement progress in saved data and reports when an update crosses a stage boundary.
 * AchievesModel builds the model once from the configuration and the saved counters;
 * IncrementSaveDataVal and ResetStage then change a counter, its time and the model together. Some
 * triggers only remember facts about the current level, and TriggerLevelsTotal turns them into
 * counts, so those triggers must run before it. The last functions compare completed stages with a
 * saved list of those already shown. When achievements are switched off, AchievesModel returns
 * null and the triggers do nothing.
 */
#include "src/achievements/AchievesManager.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Task.h"
#include "src/analytics/IGameEventsAnalytics.h"
#include "src/data/DataContext.h"
#include "src/data/GlobalGameData.h"

namespace quorvane::modules::achieves {
namespace {

// For retention the keys are "savedata_retention" and, from TimeKey, "savedata_retention_dt";
// existing progress is found only under these names.
std::string CounterKey(AchieveTypes type) {
    return "savedata_" + std::string(AchieveTypeName(type));
}

std::string TimeKey(AchieveTypes type) {
    return CounterKey(type) + "_dt";
}

// Whole calendar days from `from` to `to`, both local times.
std::int64_t DaysBetween(engine::DateTime from, engine::DateTime to) {
    // Clock times are cut off first, so 23:50 to 00:10 the next day is 1 and two times on one day
    // give 0.
    return (to.Date().Ticks() - from.Date().Ticks()) / engine::DateTime::kTicksPerDay;
}

}  // namespace

bool AchievesManager::Active() const {
    return GlobalGameData::cfg().AchievementsActive == 1;
}

engine::DateTime AchievesManager::LocalNow() {
    const auto* clock = DataContext::Current().clock;
    return clock ? clock->LocalNow() : engine::DateTime();
}

int AchievesManager::SavedCount(AchieveTypes type) {
    return DataContext::Current().GetInt(CounterKey(type).c_str(), 0);
}

engine::DateTime AchievesManager::LastWrite(AchieveTypes type) const {
    const std::string text = DataContext::Current().GetString(TimeKey(type).c_str(), "");
    if (auto parsed = engine::DateTime::ParseTicks(text)) {
        return *parsed;
    }
    // Without a readable time the last write counts as yesterday, so DaysBetween gives 1 and a
    // first start can begin a run.
    return LocalNow().AddSeconds(-86400.0);
}

AchievementsModel* AchievesManager::AchievesModel() {
    if (!Active()) {
        return nullptr;
    }
    if (mModel) {
        return &*mModel;
    }
    if (mConfigFailed) {
        return nullptr;
    }
    const auto* resources = DataContext::Current().resources;
    std::optional<AchievesConfig> config;
    if (resources) {
        if (auto text = resources->LoadText(AchievesConfig::kResource)) {
            config = AchievesConfig::CreateFromJSON(*text);
        } else {
            engine::Log::Error("[AchievesManager] no {}: {}", AchievesConfig::kResource,
                               text.error().message);
        }
    }
    if (!config) {
        // Remembered, so a broken file is not read again on every trigger.
        mConfigFailed = true;
        return nullptr;
    }
    AchievementsModel model;
    for (const AchievesConfig::Achieve& entry : config->Achievements) {
        AchievementsData data(entry, *entry.Type());
        // Restoring reports nothing, so stages reached in earlier runs are not sent again.
        data.InitCompletedCount(SavedCount(data.AchieveType));
        model.Achieves.push_back(std::move(data));
    }
    mModel = std::move(model);
    return &*mModel;
}

// Resets go through here too, so the stored time is that of the last write of either kind, not of
// the last increase.
void AchievesManager::SaveData(AchieveTypes type, int value) {
    const DataContext& data = DataContext::Current();
    data.SetInt(CounterKey(type).c_str(), value);
    data.SetString(TimeKey(type).c_str(), LocalNow().ToTicksString());
    data.Save();
}

void AchievesManager::IncrementSaveDataVal(AchieveTypes type, int addVal) {
    AchievementsModel* model = AchievesModel();
    AchievementsData* data = model ? model->Find(type) : nullptr;
    if (!data) {
        return;
    }
    // Added in 64 bits: INT_MAX + 1 would overflow an int, while here it is clamped back to
    // INT_MAX.
    const std::int64_t sum = static_cast<std::int64_t>(SavedCount(type)) + addVal;
    const int value = static_cast<int>(std::clamp<std::int64_t>(sum, 0, INT_MAX));
    SaveData(type, value);
    if (auto stage = data->UpdateCompletedCount(value)) {
        Report(*data, *stage);
    }
}

// Only the stage in progress is lost. With counts 3 and 5 and a progress of 6, stage 2 began at 3,
// so 3 is saved and stage 1 stays complete.
void AchievesManager::ResetStage(AchieveTypes type) {
    AchievementsModel* model = AchievesModel();
    AchievementsData* data = model ? model->Find(type) : nullptr;
    if (!data || data->IsCurrentStageComplete()) {
        return;
    }
    const int start = data->CurrentStageStartValue();
    SaveData(type, start);
    if (auto stage = data->UpdateCompletedCount(start)) {
        Report(*data, *stage);
    }
}

void AchievesManager::Report(const AchievementsData& data, int stage) {
    const AchieveTypes type = data.AchieveType;
    const int total = data.StagesTotal;
    // The lambda takes its values as parameters because a coroutine keeps copies of those in its
    // frame, whereas captures would die with the temporary lambda at the end of this statement.
    StartTask([](AchievesManager* self, AchieveTypes type, int total, int stage) -> engine::Task {
        co_await engine::WaitRealSeconds(static_cast<float>(kReportDelaySeconds));
        engine::Log::Info("[AchievesManager] stage {} of {} reached", stage, AchieveTypeName(type));
        if (self->mEvents) {
            // The completed stages are summed after the wait, so the number includes any completed
            // during it.
            self->mEvents->SendEvent__achievement_receive(AchieveTypeName(type), total, stage,
                                                          self->GetCompletedStages());
        }
    }(this, type, total, stage));
}

void AchievesManager::TriggerCheckRetention() {
    AchievementsModel* model = AchievesModel();
    if (!model) {
        return;
    }
    const engine::DateTime now = LocalNow();
    if (AchievementsData* today = model->Find(AchieveTypes::levels_today);
        today && DaysBetween(LastWrite(AchieveTypes::levels_today), now) != 0) {
        ResetStage(AchieveTypes::levels_today);
    }
    AchievementsData* retention = model->Find(AchieveTypes::retention);
    if (!retention || retention->IsCurrentStageComplete()) {
        return;
    }
    const bool neverWritten =
        !DataContext::Current().HasKey(CounterKey(AchieveTypes::retention).c_str());
    // Read before any reset, since ResetStage stores the current time and would make the gap 0.
    const std::int64_t gap = DaysBetween(LastWrite(AchieveTypes::retention), now);
    // Last counted on Monday and started on Thursday gives 3, so the run falls back to the stage
    // start and then counts 1. A second start on the same day gives 0 and adds nothing once the
    // counter exists.
    if (gap > 1) {
        // A day was missed: this start is the first day of a new run.
        ResetStage(AchieveTypes::retention);
        IncrementSaveDataVal(AchieveTypes::retention);
    } else if (gap == 1 || (neverWritten && retention->CurrentStageVal() == 0)) {
        IncrementSaveDataVal(AchieveTypes::retention);
    }
}

void AchievesManager::TriggerLevelsTotal() {
    AchievementsModel* model = AchievesModel();
    if (!model) {
        return;
    }
    IncrementSaveDataVal(AchieveTypes::levels_total);

    if (AchievementsData* today = model->Find(AchieveTypes::levels_today);
        today && !today->IsCurrentStageComplete()) {
        // Covers play that runs past midnight without a new retention check: the first level of
        // the new day starts the stage over and then counts as 1.
        if (DaysBetween(LastWrite(AchieveTypes::levels_today), LocalNow()) != 0) {
            ResetStage(AchieveTypes::levels_today);
        }
        IncrementSaveDataVal(AchieveTypes::levels_today);
    }

    if (!mHintsUsed) {
        IncrementSaveDataVal(AchieveTypes::levels_without_hints_inarow);
    } else if (AchievementsData* inARow = model->Find(AchieveTypes::levels_without_hints_inarow);
               inARow && !inARow->IsComplete()) {
        ResetStage(AchieveTypes::levels_without_hints_inarow);
    }

    // The row is not reset in this method; TriggerAnyLevelsWithMistakes does that when it clears
    // mWithoutMistakes.
    if (mWithoutMistakes) {
        IncrementSaveDataVal(AchieveTypes::levels_without_mistakes);
        IncrementSaveDataVal(AchieveTypes::levels_without_mistakes_inarow);
    }

    if (AchievementsData* hints = model->Find(AchieveTypes::use_n_hints_in_one_level);
        hints && mHintsUseCnt > 0 && mHintsUseCnt == hints->CurrentStageValMax()) {
        // Adds the whole stage count at once. With counts 3 and 5 in stage 2, exactly 5 hints take
        // the progress from 3 to 8; 4 or 6 add nothing.
        IncrementSaveDataVal(AchieveTypes::use_n_hints_in_one_level, mHintsUseCnt);
    }

    IncrementSaveDataVal(AchieveTypes::differences_total, mFoundItemsCnt);
    // Cleared so the same items are not added again if the next level ends without a
    // TriggerDifferencesTotal call.
    mFoundItemsCnt = 0;

    if (GlobalGameData::Timer() == 1) {
        IncrementSaveDataVal(AchieveTypes::win_level_1sec_remain);
    }

    if (AchievementsData* fast = model->Find(AchieveTypes::win_level_in_n_sec);
        fast && !fast->IsCurrentStageComplete() &&
        fast->CurrentStageValMax() >= mLevelCompleteSecs) {
        // The count is a time limit, so meeting it fills the stage in one step: with a limit of 30
        // and a level done in 25 seconds, 30 is added.
        IncrementSaveDataVal(AchieveTypes::win_level_in_n_sec, fast->CurrentStageValMax());
    }
}

void AchievesManager::TriggerAnyLevelsWithMistakes() {
    if (!Active()) {
        return;
    }
    mWithoutMistakes = false;
    ResetStage(AchieveTypes::levels_without_mistakes_inarow);
}

void AchievesManager::TriggerUseNHintsTotal() {
    IncrementSaveDataVal(AchieveTypes::use_n_hints_total);
}

void AchievesManager::TriggerUseNHintsInOneLevel(int usedHints) {
    if (Active()) {
        mHintsUseCnt = usedHints;
    }
}

void AchievesManager::TriggerLevelsWithHints() {
    if (Active()) {
        mHintsUsed = true;
    }
}

void AchievesManager::TriggerLevelsWithoutHints() {
    if (Active()) {
        mHintsUsed = false;
    }
}

void AchievesManager::TriggerAnyLevelsWithoutMistakes() {
    if (Active()) {
        mWithoutMistakes = true;
    }
}

void AchievesManager::TriggerDifferencesTotal(int foundItems) {
    if (Active()) {
        mFoundItemsCnt = foundItems;
    }
}

std::vector<const AchievementsData*> AchievesManager::GetCompletedAchieves() {
    std::vector<const AchievementsData*> out;
    if (AchievementsModel* model = AchievesModel()) {
        for (const AchievementsData& a : model->Achieves) {
            if (a.CompletedStages() > 0) {
                out.push_back(&a);
            }
        }
    }
    return out;
}

int AchievesManager::GetCompletedStages() {
    int sum = 0;
    if (AchievementsModel* model = AchievesModel()) {
        for (const AchievementsData& a : model->Achieves) {
            sum += a.CompletedStages();
        }
    }
    return sum;
}

SaveDataShowedCompletedAchieves AchievesManager::GetShowedCompletedAchieves() const {
    if (!Active()) {
        return {};
    }
    const std::string text = DataContext::Current().GetString(kShowedKey, "");
    if (text.empty()) {
        return {};
    }
    auto record = engine::json::ReadRecord<SaveDataShowedCompletedAchieves>(text);
    // An unreadable record counts as nothing shown, so completed achievements are offered again.
    return record ? *record : SaveDataShowedCompletedAchieves{};
}

std::vector<AchieveTypes> AchievesManager::getNotShowedCompletedAchieves() {
    std::vector<AchieveTypes> out;
    const SaveDataShowedCompletedAchieves shown = GetShowedCompletedAchieves();
    for (const AchievementsData* a : GetCompletedAchieves()) {
        // Testing the highest completed stage is enough because SetShowedCompletedAchieves records
        // the stages below it too: with stage 2 complete and only stage 1 recorded, the type is
        // listed.
        if (!shown.Contains(static_cast<int>(a->AchieveType), a->CompletedStages())) {
            out.push_back(a->AchieveType);
        }
    }
    return out;
}

void AchievesManager::SetShowedCompletedAchieves(const std::vector<AchieveTypes>& types) {
    AchievementsModel* model = AchievesModel();
    if (!model) {
        return;
    }
    SaveDataShowedCompletedAchieves shown = GetShowedCompletedAchieves();
    for (AchieveTypes type : types) {
        const AchievementsData* a = model->Find(type);
        if (!a) {
            continue;
        }
        for (int stage = 1; stage <= a->CompletedStages(); ++stage) {
            if (!shown.Contains(static_cast<int>(type), stage)) {
                shown.AchievesList.push_back({static_cast<int>(type), stage});
            }
        }
    }
    const DataContext& data = DataContext::Current();
    data.SetString(kShowedKey, engine::json::WriteRecord(shown));
    data.Save();
    // Raised after the save, so listeners that ask again read the updated list.
    OnCompletedAchievesShowedEvent.Raise();
}

}  // namespace quorvane::modules::achieves

/*
 * Parses the achievement configuration and keeps only entries that the stage arithmetic can work
 * with, in their original order.
 */
#include "src/achievements/AchievesConfig.h"

#include "engine/core/Log.h"

namespace quorvane::modules::achieves {

std::optional<AchievesConfig> AchievesConfig::CreateFromJSON(std::string_view text) {
    auto config = engine::json::ReadRecord<AchievesConfig>(text);
    if (!config) {
        engine::Log::Error("[AchievesConfig::CreateFromJSON] Wrong json format!!!");
        return std::nullopt;
    }
    std::vector<Achieve> kept;
    bool seen[kAchieveTypesCount] = {};
    for (const Achieve& a : config->Achievements) {
        const auto type = a.Type();
        const int counts[] = {a.StageCount1, a.StageCount2, a.StageCount3, a.StageCount4,
                              a.StageCount5};
        bool countsOk = true;
        for (int c : counts) {
            // The upper bound keeps the sum of five counts at 5,000,000 or less, well within an
            // int.
            countsOk = countsOk && c >= 0 && c <= 1'000'000;
        }
        // The type test comes first because it proves the index into seen is in range. For a
        // repeated type the first valid entry wins.
        if (!type || seen[a.AchieveTypeEnum] || a.StagesCount < 1 || a.StagesCount > 5 ||
            !countsOk || counts[0] <= 0) {
            engine::Log::Error("[AchievesConfig::CreateFromJSON] entry {} '{}' skipped",
                               a.AchieveTypeEnum, a.AchieveType);
            continue;
        }
        seen[a.AchieveTypeEnum] = true;
        kept.push_back(a);
    }
    config->Achievements = std::move(kept);
    return *config;
}

}  // namespace quorvane::modules::achieves

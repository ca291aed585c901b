#pragma once
// The achievements' configuration: one entry per achievement in display order,
// with its description key and up to five stage counts. Read once from the
// packaged text "achieves/achievesconfig".

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Json.h"
#include "src/achievements/AchieveTypes.h"

namespace quorvane::modules::achieves {

struct AchievesConfig {
    struct Achieve {
        int AchieveTypeEnum = 0;
        std::string AchieveType;  // the type's name, for people reading the file
        std::string LocaDescrKey;
        int StagesCount = 0;
        int StageCount1 = 0;
        int StageCount2 = 0;
        int StageCount3 = 0;
        int StageCount4 = 0;
        int StageCount5 = 0;

        std::optional<AchieveTypes> Type() const { return AchieveTypeFromInt(AchieveTypeEnum); }
    };

    std::vector<Achieve> Achievements;

    // Null on malformed text (logged as the game has always logged it). Entries of an
    // unknown type, negative counts or a stage total outside 1..5 are dropped with a
    // log line: the stage arithmetic is only defined for those.
    static std::optional<AchievesConfig> CreateFromJSON(std::string_view text);

    static constexpr const char* kResource = "achieves/achievesconfig";
};

ENGINE_JSON_RECORD(AchievesConfig::Achieve, AchieveTypeEnum, AchieveType, LocaDescrKey, StagesCount,
                   StageCount1, StageCount2, StageCount3, StageCount4, StageCount5)
ENGINE_JSON_RECORD(AchievesConfig, Achievements)

}  // namespace quorvane::modules::achieves

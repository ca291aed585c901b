#pragma once
// The kinds of achievement. Stored as their name in keys and sent by name in
// events, so the names are part of saved data: never rename one.

#include <array>
#include <optional>
#include <string_view>

namespace quorvane::modules::achieves {

enum class AchieveTypes {
    levels_total = 0,
    levels_without_hints_inarow = 1,
    use_n_hints_in_one_level = 2,
    use_n_hints_total = 3,
    retention = 4,
    levels_today = 5,
    differences_total = 6,
    levels_without_mistakes = 7,
    levels_without_mistakes_inarow = 8,
    win_level_1sec_remain = 9,
    win_level_in_n_sec = 10,
};

inline constexpr int kAchieveTypesCount = 11;

inline constexpr std::array<std::string_view, kAchieveTypesCount> kAchieveTypeNames{
    "levels_total",
    "levels_without_hints_inarow",
    "use_n_hints_in_one_level",
    "use_n_hints_total",
    "retention",
    "levels_today",
    "differences_total",
    "levels_without_mistakes",
    "levels_without_mistakes_inarow",
    "win_level_1sec_remain",
    "win_level_in_n_sec",
};

constexpr std::string_view AchieveTypeName(AchieveTypes type) {
    return kAchieveTypeNames[static_cast<int>(type)];
}

constexpr std::optional<AchieveTypes> AchieveTypeFromInt(int value) {
    if (value < 0 || value >= kAchieveTypesCount) {
        return std::nullopt;
    }
    return static_cast<AchieveTypes>(value);
}

}  // namespace quorvane::modules::achieves

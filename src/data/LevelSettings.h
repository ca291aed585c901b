#pragma once
// The level table: packaged files of 50 rows ("platforms/android/diffs/
// LevelSettings_<from>_<to>"), read on demand. Level numbers past MaxLoopLevel
// wrap to the start. Two one-file caches keep a scan of scene names from
// evicting the file of the level in play.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "src/data/LevelDiff.h"

class LevelSettings {
public:
    std::vector<LevelDiff> LevelsDiff;

    // A copy of the row for a level (wrapped), or none when its file or row is missing.
    static std::optional<LevelDiff> GetLevel(int num);
    // The cohort-resolved scene of a level's row; "" when there is no row.
    static std::string GetSceneNameByLevel(int lvl);

    // ((n - 1) mod MaxLoopLevel) + 1; n itself when MaxLoopLevel is 0.
    static int WrapLevel(int n, int maxLoopLevel);
    // "platforms/android/diffs/LevelSettings_<from>_<to>" for a row number.
    static std::string ResourcePathForRow(int row);
    static std::optional<LevelSettings> CreateFromJSON(std::string_view json);

    // Drops both caches (tests; a changed table).
    static void ResetCaches();

private:
    static const LevelDiff* Find(struct LevelSettingsCache& cache, int num, bool logPath);
    static void Load(LevelSettingsCache& cache, int row, bool logPath);
};

// One cached file and its row range (process-wide look-up state).
struct LevelSettingsCache {
    std::optional<LevelSettings> settings;
    int minLevel = 0;
    int maxLevel = 0;
};

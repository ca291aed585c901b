#include "src/data/LevelSettings.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstdint>

#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "src/data/DataContext.h"
#include "src/data/GlobalGameData.h"

namespace {

constexpr int kRowsPerFile = 50;
// Rows read from one file at most; a file holds kRowsPerFile, the rest is room for
// variants and mistakes, and a hostile file cannot fill the memory.
constexpr std::size_t kMaxRowsRead = 1000;
constexpr const char* kFolder = "platforms/android/diffs";

ENGINE_JSON_RECORD(LevelDiff, lvl, diff, diff_B, diff_C, scene, scene_B, scene_C, time, time_B,
                   time_C, objects, objects_B, objects_C, tutorItem0, tutorItem0_B, tutorItem0_C,
                   tutorItem1, tutorItem1_B, tutorItem1_C, tutortimer, tutortimer_B, tutortimer_C,
                   tutorhint, tutorhint_B, tutorhint_C, tutorhintitem, tutorhintitem_B,
                   tutorhintitem_C)

// The look-up state is process-wide, like the table it caches.
struct LevelCaches {
    LevelSettingsCache settings;
    LevelSettingsCache temp;
};

LevelCaches& Caches() {
    static LevelCaches caches;
    return caches;
}

}  // namespace

int LevelSettings::WrapLevel(int n, int m) {
    if (m <= 0 || n <= m) {
        return n;
    }
    int r = n - (n / m) * m;
    return r == 0 ? m : r;
}

std::string LevelSettings::ResourcePathForRow(int row) {
    // 64-bit: a stored level near INT_MAX must not overflow into a negative file name.
    std::int64_t r = row < 1 ? 1 : row;
    std::int64_t from = ((r - 1) / kRowsPerFile) * kRowsPerFile + 1;
    return fmt::format("{}/LevelSettings_{}_{}", kFolder, from, from + kRowsPerFile - 1);
}

std::optional<LevelSettings> LevelSettings::CreateFromJSON(std::string_view json) {
    auto value = engine::json::Parse(json);
    if (!value || !value->is_object()) {
        engine::Log::Error("[LevelsData::CreateFromJSON] Wrong json format!!!");
        return std::nullopt;
    }
    LevelSettings file;
    auto rows = value->find("LevelsDiff");
    if (rows != value->end() && rows->is_array()) {
        if (rows->size() > kMaxRowsRead) {
            engine::Log::Error("[LevelsData::CreateFromJSON] {} rows, only the first {} read",
                               rows->size(), kMaxRowsRead);
        }
        for (const auto& row : *rows) {
            if (file.LevelsDiff.size() == kMaxRowsRead) {
                break;
            }
            LevelDiff diff;
            if (row.is_object()) {
                from_json(row, diff);
                file.LevelsDiff.push_back(std::move(diff));
            }
        }
    }
    return file;
}

void LevelSettings::Load(LevelSettingsCache& cache, int row, bool logPath) {
    std::string path = ResourcePathForRow(row);
    if (logPath) {
        engine::Log::Info("[LevelSettings::loadSettings] path:{}", path);
    }
    const auto* resources = DataContext::Current().resources;
    std::string text;
    if (resources) {
        // Larger than the parser takes: refused before a byte is read.
        if (auto loaded = resources->LoadText(path, engine::json::Limits{}.maxBytes)) {
            text = std::move(*loaded);
        } else {
            engine::Log::Error("[LevelSettings::loadSettings] {}", loaded.error().message);
        }
    }
    std::erase(text, '\n');
    // A file that fails stays failed for its range until the caches are reset: every
    // look-up reading it again would stall the game.
    cache.settings = CreateFromJSON(text);
    std::int64_t base =
        ((static_cast<std::int64_t>(std::max(row, 1)) - 1) / kRowsPerFile) * kRowsPerFile;
    cache.minLevel = static_cast<int>(base + 1);
    cache.maxLevel = static_cast<int>(std::min<std::int64_t>(base + kRowsPerFile, INT32_MAX));
}

const LevelDiff* LevelSettings::Find(LevelSettingsCache& cache, int num, bool logPath) {
    int row = WrapLevel(num, GlobalGameData::cfg().MaxLoopLevel);
    if (row < cache.minLevel || row > cache.maxLevel) {
        Load(cache, row, logPath);
    }
    if (!cache.settings) {
        return nullptr;
    }
    for (const auto& d : cache.settings->LevelsDiff) {
        if (d.lvl == row) {
            return &d;
        }
    }
    return nullptr;
}

std::optional<LevelDiff> LevelSettings::GetLevel(int num) {
    const LevelDiff* row = Find(Caches().settings, num, true);
    return row ? std::optional<LevelDiff>(*row) : std::nullopt;
}

std::string LevelSettings::GetSceneNameByLevel(int lvl) {
    // The file of the level in play often holds the row too: no second read of it.
    auto& caches = Caches();
    const int wrapped = WrapLevel(lvl, GlobalGameData::cfg().MaxLoopLevel);
    const bool inPlay = caches.settings.minLevel <= wrapped && wrapped <= caches.settings.maxLevel;
    const LevelDiff* row = Find(inPlay ? caches.settings : caches.temp, lvl, false);
    return row ? row->GetSceneName() : std::string();
}

void LevelSettings::ResetCaches() {
    Caches() = LevelCaches{};
}

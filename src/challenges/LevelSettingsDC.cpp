/*
 * Supplies the scene names for a month's daily challenges from a JSON config. GetConfig looks in
 * the in-memory map first, then in the cached file on disk, and downloads only when both fail,
 * storing a good download in both. Text from disk and from the web goes through CreateFromJSON,
 * and only a set that parses is kept. SceneFor then turns a day and stage into a scene name, and
 * SceneBundlePath turns that name into a server path.
 */
#include "src/challenges/LevelSettingsDC.h"

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <system_error>

#include "engine/bundle/AtomicFile.h"
#include "engine/core/Log.h"
#include "src/sources/FileUtils.h"

namespace quorvane::modules::dc {

namespace fs = std::filesystem;

namespace {

// The month is not padded: March 2024 gives "2024_3". The same text is the map key and the file
// name, so a new format would also miss files already cached.
std::string Key(int year, int month) {
    return std::to_string(year) + "_" + std::to_string(month);
}

// Works on bytes, so a space becomes %20 and a two-byte UTF-8 letter becomes two escapes. The
// unsigned type matters: a negative char would be invalid for isalnum and would index outside
// kHex.
std::string PercentEncode(const std::string& text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : text) {
        if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~') {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
    }
    return out;
}

std::optional<fs::path> CacheFile(const ContentSources& sources, int year, int month) {
    FileUtils files(sources.locations);
    fs::path base = files.GetDLCPath(true);
    std::string relative = "bundles/daily_challenges/" + std::to_string(year) + "/" +
                           std::to_string(month) + "/" + Key(year, month) + ".json";
    return FileUtils::JoinBelow(base, relative, "[LevelSettingsDC]");
}

// A missing, unreadable or empty file gives an empty string, which GetConfig takes as nothing
// cached.
std::string ReadCached(const fs::path& path) {
    std::error_code ec;
    if (!fs::exists(path, ec)) {
        return {};
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        engine::Log::Error("[LevelSettingsDC] read from file error: cannot open {}", path.string());
        return {};
    }
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace

// Created on first use and kept for the life of the program. Callers share ownership of a set, so
// theirs survives a clear.
std::map<std::string, std::shared_ptr<const LevelSettingsDC>>& LevelSettingsDC::Loaded() {
    static std::map<std::string, std::shared_ptr<const LevelSettingsDC>> loaded;
    return loaded;
}

void LevelSettingsDC::ResetForTests() {
    Loaded().clear();
}

std::shared_ptr<const LevelSettingsDC> LevelSettingsDC::CreateFromJSON(const std::string& text) {
    // With exceptions off, malformed text yields a discarded value that fails the is_object test
    // below.
    nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    if (!doc.is_object() || !doc.contains("Days") || !doc["Days"].is_array()) {
        engine::Log::Error("[LevelsSettingsDC::CreateFromJSON] Wrong json format!!!");
        return nullptr;
    }
    auto set = std::make_shared<LevelSettingsDC>();
    for (const auto& entry : doc["Days"]) {
        if (!entry.is_object() || !entry.contains("day") || !entry["day"].is_number_integer() ||
            !entry.contains("scenes") || !entry["scenes"].is_array()) {
            engine::Log::Error("[LevelsSettingsDC::CreateFromJSON] Wrong json format!!!");
            return nullptr;
        }
        LevelSet day;
        day.day = entry["day"].get<int>();
        // An impossible day is skipped and the rest of the month kept, whereas a malformed entry
        // above rejects the whole config.
        if (day.day < 1 || day.day > 31) {
            continue;
        }
        for (const auto& scene : entry["scenes"]) {
            // A name that is not text keeps its index so later stages stay in place.
            day.scenes.push_back(scene.is_string() ? scene.get<std::string>() : std::string());
        }
        set->Days.push_back(std::move(day));
    }
    return set;
}

// Stages count from 0, so three scenes allow 0 to 2. The first entry for the day decides: a later
// duplicate is not consulted, even when the stage is out of range in the first.
std::optional<std::string> LevelSettingsDC::SceneFor(int day, int stage) const {
    for (const LevelSet& set : Days) {
        if (set.day != day) {
            continue;
        }
        if (stage < 0 || stage >= static_cast<int>(set.scenes.size())) {
            return std::nullopt;
        }
        const std::string& name = set.scenes[static_cast<std::size_t>(stage)];
        if (!FileUtils::IsSafeName(name)) {
            engine::Log::Error("[LevelSettingsDC] scene name refused for day {} stage {}", day,
                               stage);
            return std::nullopt;
        }
        return name;
    }
    return std::nullopt;
}

std::string LevelSettingsDC::ServerRelativePath(int year, int month) {
    return "daily_challenges/" + std::to_string(year) + "/" + std::to_string(month) + "/" +
           Key(year, month) + ".json";
}

std::optional<std::string> LevelSettingsDC::SceneBundlePath(int year, int month,
                                                            const std::string& scene) {
    if (!FileUtils::IsSafeName(scene)) {
        return std::nullopt;
    }
    return "daily_challenges/" + std::to_string(year) + "/" + std::to_string(month) + "/scenes/" +
           PercentEncode(scene);
}

// `complete` may run before this returns, on a memory or disk hit or a refused month, or later
// from the loader's callback. Null means no config.
void LevelSettingsDC::GetConfig(const ContentSources& sources, int year, int month,
                                Callback complete) {
    const std::string key = Key(year, month);
    if (auto it = Loaded().find(key); it != Loaded().end()) {
        complete(it->second);
        return;
    }
    if (month < 1 || month > 12 || year < 1 || year > 9999) {
        complete(nullptr);
        return;
    }
    std::optional<fs::path> path = CacheFile(sources, year, month);
    if (!path) {
        complete(nullptr);
        return;
    }
    std::error_code ec;
    // A failure here is not fatal: the later write logs its error and the caller still gets the
    // downloaded set.
    fs::create_directories(path->parent_path(), ec);

    std::string cached = ReadCached(*path);
    if (!cached.empty()) {
        if (auto set = CreateFromJSON(cached)) {
            Loaded()[key] = set;
            complete(set);
            return;
        }
        // A damaged copy would stay forever: drop it and fetch a fresh one.
        fs::remove(*path, ec);
    }

    FileUtils files(sources.locations);
    const std::string url =
        FileUtils::JoinUrl(files.GetWebPathBundles(), ServerRelativePath(year, month));
    // The callback captures the loader too, which keeps it alive until the request is over.
    auto loader = std::make_shared<SourceLoader>(sources);
    loader->LoadData(
        url, true, nullptr,
        [loader, key, target = *path,
         complete = std::move(complete)](SourceLoader::DataHolder data) {
            std::shared_ptr<const LevelSettingsDC> set;
            if (data && !data->empty()) {
                set = CreateFromJSON(*data);
            }
            // A set exists only if data did, so reading *data is valid here. A failure is not
            // remembered in Loaded(), so the next call tries again.
            if (set) {
                if (auto written = engine::AtomicFile::Write(target, *data); !written) {
                    engine::Log::Error("[LevelSettingsDC] write to file error: {}",
                                       written.error().message);
                }
                engine::Log::Info("[LevelSettingsDC] LoadAndSaveToDLC success: {}",
                                  target.string());
                Loaded()[key] = set;
            } else {
                engine::Log::Error("[LevelSettingsDC] LoadAndSaveToDLC fail: {}", target.string());
            }
            complete(set);
        });
}

}  // namespace quorvane::modules::dc

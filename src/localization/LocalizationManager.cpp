/*
 * Serves every text look-up from one process-wide state, filled by the first Init or look-up and
 * then kept. Load lets the language table pick the file, reads it and, when it differs, the
 * default language's file into a second map. GetLoca tries the chosen map, then the fallback map,
 * then builds a visible marker, so callers get some text whatever failed to load. Format works on
 * its arguments alone and touches none of the state.
 */
#include "src/localization/LocalizationManager.h"

#include <algorithm>
#include <set>

#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "src/data/DataContext.h"

namespace quorvane::localization {
namespace {

struct State {
    LocaleIDsManager s_LocaleIdsmanager;
    // Doubles as the "loaded" flag: empty until Load has run, and an empty map inside means that
    // loading was tried and gave nothing.
    std::optional<LocalizationManager::Texts> keys;
    // The default language's texts when another language is chosen.
    LocalizationManager::Texts fallback;
    // One set serves both log lines of GetLoca, the fallback one and the not-found one.
    std::set<std::string, std::less<>> reported;
};

// Built on the first call, so a look-up made during another file's static initialisation still
// finds a live state.
State& S() {
    static State state;
    return state;
}

// A missing resource set, an unreadable file and malformed JSON all come back as an error; Load
// decides what that costs.
engine::Result<LocalizationManager::Texts> LoadFile(const std::string& fileName) {
    const engine::Resources* resources = DataContext::Current().resources;
    if (!resources) {
        return engine::Fail("no packaged resources");
    }
    auto text = resources->LoadText(LocalizationManager::kFilesFolder + fileName,
                                    engine::json::Limits{}.maxBytes);
    if (!text) {
        return std::unexpected(text.error());
    }
    std::string json = std::move(*text);
    // Raw line breaks go, even inside a string value, which also keeps the log entry on one line.
    // A break written as the escape \n is two other characters and survives.
    std::erase(json, '\n');
    engine::Log::Info("got json loca:" + json);
    return LocalizationManager::ReadTexts(json);
}

void Load() {
    State& s = S();
    s.s_LocaleIdsmanager.Init(DataContext::Current().resources);
    const std::string& file = s.s_LocaleIdsmanager.GetLocalizationFileName();
    const std::string& defaultFile = s.s_LocaleIdsmanager.GetDefaultFileName();

    auto chosen = LoadFile(file);
    if (!chosen) {
        engine::Log::Error("[LocalizationManager] cannot load " +
                           std::string(LocalizationManager::kFilesFolder) + file + ": " +
                           chosen.error().message);
    }
    // When the default file is itself the chosen one, the fallback map stays empty: it could only
    // repeat the same texts.
    if (file != defaultFile) {
        auto fallback = LoadFile(defaultFile);
        if (fallback) {
            s.fallback = std::move(*fallback);
        } else {
            engine::Log::Error("[LocalizationManager] cannot load " +
                               std::string(LocalizationManager::kFilesFolder) + defaultFile + ": " +
                               fallback.error().message);
        }
    }
    // Set even after a failure. Left empty, the optional would make every later look-up read the
    // files again; with an empty map the look-ups go on to the fallback.
    s.keys = chosen ? std::move(*chosen) : LocalizationManager::Texts{};
    engine::Log::Info("[LocalizationManager inited] DeviceLangCode:" +
                      s.s_LocaleIdsmanager.GetDeviceLanguageCode() +
                      "; DeviceRegionCode:" + s.s_LocaleIdsmanager.GetDeviceRegionCode() +
                      "; DeviceScriptCode:" + s.s_LocaleIdsmanager.GetDeviceScriptCode() +
                      "; LoadedFile:" + file);
}

// True the first time a key is reported, so each key costs one log line.
bool FirstReport(std::string_view key) {
    return S().reported.emplace(key).second;
}

}  // namespace

engine::Result<LocalizationManager::Texts> LocalizationManager::ReadTexts(std::string_view json) {
    auto values = engine::json::ReadRecord<LocaValues>(json);
    if (!values) {
        return std::unexpected(values.error());
    }
    Texts texts;
    for (auto& kv : values->Keys) {
        if (!kv.key.empty()) {
            // emplace leaves an existing entry alone: of "a"="1" followed by "a"="2" the map keeps
            // "1".
            texts.emplace(std::move(kv.key), std::move(kv.value));
        }
    }
    return texts;
}

void LocalizationManager::Init() {
    if (!S().keys) {
        Load();
    }
}

std::string LocalizationManager::GetLoca(std::string_view needKey) {
    Init();
    State& s = S();
    // An empty value counts as missing, so an untranslated entry also falls through to the default
    // language.
    if (auto it = s.keys->find(needKey); it != s.keys->end() && !it->second.empty()) {
        return it->second;
    }
    const std::string& file = s.s_LocaleIdsmanager.GetLocalizationFileName();
    if (auto it = s.fallback.find(needKey); it != s.fallback.end() && !it->second.empty()) {
        if (FirstReport(needKey)) {
            engine::Log::Error("[LocalizationManager::GetLoca] no text for '" +
                               std::string(needKey) + "' in " + file + "; using " +
                               s.s_LocaleIdsmanager.GetDefaultFileName());
        }
        return it->second;
    }
    std::string missing = "key_not_found: " + std::string(needKey);
    if (FirstReport(needKey)) {
        engine::Log::Error("[LocalizationManager::GetLoca] " + missing + " (" + file + ")");
    }
    return missing;
}

// Makes one pass from left to right and never rescans inserted text, so an argument that contains
// "{1}" is shown as it is. "{0}/{1}" with "3" and "5" gives "3/5".
std::string LocalizationManager::Format(std::string_view pattern,
                                        std::initializer_list<std::string_view> args) {
    std::string out;
    out.reserve(pattern.size());
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        if (pattern[i] == '{') {
            std::size_t close = pattern.find('}', i);
            // Without a closing brace there are no digits, and the lone '{' is copied like any
            // other character.
            std::string_view digits = close == std::string_view::npos
                                          ? std::string_view{}
                                          : pattern.substr(i + 1, close - i - 1);
            // Two digits at most keep stoul within range. "{}", "{x}" and "{100}" fail here and
            // stay in the text.
            if (!digits.empty() && digits.size() <= 2 &&
                digits.find_first_not_of("0123456789") == std::string_view::npos) {
                std::size_t index = std::stoul(std::string(digits));
                // A placeholder without an argument stays visible: "{2}" with two arguments is
                // copied unchanged.
                if (index < args.size()) {
                    out += *(args.begin() + index);
                    // Stands on the closing brace; the loop's own step then moves past it.
                    i = close;
                    continue;
                }
            }
        }
        out += pattern[i];
    }
    return out;
}

std::string LocalizationManager::GetLocaFormat(std::string_view needKey,
                                               std::initializer_list<std::string_view> args) {
    return Format(GetLoca(needKey), args);
}

std::string LocalizationManager::DeviceLanguageCode() {
    Init();
    return S().s_LocaleIdsmanager.GetDeviceLanguageCode();
}

std::string LocalizationManager::DeviceRegionCode() {
    Init();
    return S().s_LocaleIdsmanager.GetDeviceRegionCode();
}

std::string LocalizationManager::DeviceScriptCode() {
    Init();
    return S().s_LocaleIdsmanager.GetDeviceScriptCode();
}

std::string LocalizationManager::SelectedLanguageFileName() {
    // Needs only the choice of language, so it does not load the texts.
    return S().s_LocaleIdsmanager.GetLocalizationFileName();
}

void LocalizationManager::ResetForTests() {
    // Replaces the whole state, so keys already reported are logged again as well.
    S() = State{};
}

}  // namespace quorvane::localization

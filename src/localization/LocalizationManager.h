#pragma once
// Every text the game shows, by key, from the one localization file chosen
// for the device locale ("loca/main/<file>"). The default language's file
// backs it up: a key missing from the chosen file, or a chosen file that is
// missing or malformed, gives the default text with one error line per key.
// A key found nowhere gives "key_not_found: <key>", never an empty text.
// Process-wide; loaded once, on Init or on the first look-up.

#include <initializer_list>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Json.h"
#include "src/localization/LocaleIDsManager.h"

namespace quorvane::localization {

class LocalizationManager {
public:
    struct LocaValues {
        struct KeyValue {
            std::string key;
            std::string value;
        };
        std::vector<KeyValue> Keys;
    };
    using Texts = std::map<std::string, std::string, std::less<>>;

    static constexpr const char* kFilesFolder = "loca/main/";

    static void Init();
    static std::string GetLoca(std::string_view needKey);
    // GetLoca with "{0}", "{1}", ... replaced by the arguments in order.
    static std::string GetLocaFormat(std::string_view needKey,
                                     std::initializer_list<std::string_view> args);
    static std::string Format(std::string_view pattern,
                              std::initializer_list<std::string_view> args);

    static std::string DeviceLanguageCode();
    static std::string DeviceRegionCode();
    static std::string DeviceScriptCode();
    static std::string SelectedLanguageFileName();

    // Reads one localization file's texts (first value of a repeated key wins).
    static engine::Result<Texts> ReadTexts(std::string_view json);

    // Unloaded again, the language to be chosen afresh (tests).
    static void ResetForTests();
};

ENGINE_JSON_RECORD(LocalizationManager::LocaValues::KeyValue, key, value)
ENGINE_JSON_RECORD(LocalizationManager::LocaValues, Keys)

}  // namespace quorvane::localization

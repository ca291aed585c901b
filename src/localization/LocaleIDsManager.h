#pragma once
// Picks the localization file for the device locale from the packaged
// language table "loca/lang_ids": the device language with its region and
// script, then the language for every region, then the table's default entry.
// A table that cannot be read, or that has no default entry, leaves English.

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Json.h"
#include "engine/core/Resources.h"
#include "src/localization/DeviceTools.h"

namespace quorvane::localization {

class LocaleIDsManager {
public:
    struct LangIds {
        struct LangData {
            std::string language_code;
            std::string region_code;  // empty: every region
            std::string script_code;  // empty: every script
            std::string localization_file;
            int is_default = 0;
        };
        std::vector<LangData> IDS;
    };
    using LangData = LangIds::LangData;
    using DeviceLanguageData = devicetools::DeviceTools::DeviceLanguageData;

    static constexpr const char* kLangIdsPath = "loca/lang_ids";
    // Used when the table cannot say: a malformed table, no default entry, an unsafe name.
    static constexpr const char* kEnglishFile = "en";

    // Reads the table from `resources` (null: none) and the device locale, once.
    void Init(const engine::Resources* resources);
    bool Inited() const { return mInited; }

    // Initialises on first use (with the data context's resources).
    const std::string& GetLocalizationFileName();
    // The file of the table's default entry (English when there is none).
    const std::string& GetDefaultFileName() const { return mDefaultFileName; }
    std::string GetDeviceLanguageCode() const;
    std::string GetDeviceRegionCode() const;
    std::string GetDeviceScriptCode() const;

    // The entry for a device locale, or nullopt when nothing matches and no default exists.
    static std::optional<LangData> Choose(const LangIds& table, const DeviceLanguageData& device);
    // File names are joined to a resource path: letters, digits, '_' and '-' only.
    static bool IsSafeFileName(const std::string& name);

private:
    bool CheckInited() const;

    bool mInited = false;
    std::string mCurLocalizationFileName;
    std::string mDefaultFileName = kEnglishFile;
    LangIds mLangIDs;
    std::optional<LangData> mCurLangData;
    DeviceLanguageData mDeviceLocaleData;
};

ENGINE_JSON_RECORD(LocaleIDsManager::LangIds::LangData, language_code, region_code, script_code,
                   localization_file, is_default)
ENGINE_JSON_RECORD(LocaleIDsManager::LangIds, IDS)

}  // namespace quorvane::localization

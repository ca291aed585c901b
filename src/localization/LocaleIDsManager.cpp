/*
 * Picks the localization file for the device's language from a packaged JSON table. Init reads the
 * device locale, loads the table and lets Choose find the best entry; when a step fails it logs
 * the reason and settles on a fallback name. GetLocalizationFileName runs Init on demand, whereas
 * the device code getters do not: before Init they log an error and return an empty string.
 */
#include "src/localization/LocaleIDsManager.h"

#include <algorithm>
#include <cctype>

#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "src/data/DataContext.h"

namespace quorvane::localization {
namespace {

bool EqualNoCase(const std::string& a, const std::string& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

}  // namespace

bool LocaleIDsManager::IsSafeFileName(const std::string& name) {
    // Dots and slashes are refused, so a name from the table can neither step into another
    // directory nor bring its own extension.
    return !name.empty() && name.size() <= 64 && std::all_of(name.begin(), name.end(), [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_' || c == '-';
    });
}

std::optional<LocaleIDsManager::LangData> LocaleIDsManager::Choose(
    const LangIds& table, const DeviceLanguageData& device) {
    using Rule = bool (*)(const LangData&, const DeviceLanguageData&);
    constexpr Rule kRules[] = {
        [](const LangData& e, const DeviceLanguageData& d) {
            return e.region_code == d.RegionCode && e.script_code == d.ScriptCode;
        },
        [](const LangData& e, const DeviceLanguageData& d) {
            return e.region_code.empty() && e.script_code == d.ScriptCode;
        },
        [](const LangData& e, const DeviceLanguageData&) {
            return e.region_code.empty() && e.script_code.empty();
        },
    };
    // Rules form the outer loop, so a closer match wins over table order: a pt-BR device takes the
    // "BR" entry even if a plain "pt" stands before it. With only a "BR" entry, a pt-PT device
    // matches no rule and gets the default. Language ignores case; region and script must match
    // exactly.
    for (Rule rule : kRules) {
        for (const LangData& entry : table.IDS) {
            if (EqualNoCase(entry.language_code, device.LangCode) && rule(entry, device)) {
                return entry;
            }
        }
    }
    for (const LangData& entry : table.IDS) {
        if (entry.is_default == 1) {
            return entry;
        }
    }
    return std::nullopt;
}

void LocaleIDsManager::Init(const engine::Resources* resources) {
    if (mInited) {
        return;
    }
    // Set before anything can fail, so a failed load is not retried on every request.
    mInited = true;
    // The file name and the device codes are filled in before the table is read, so the early
    // returns below still leave usable values.
    mCurLocalizationFileName = kEnglishFile;
    mDeviceLocaleData = devicetools::DeviceTools::GetAndroidDeviceLanguageData();

    engine::Result<std::string> text =
        resources ? resources->LoadText(kLangIdsPath, engine::json::Limits{}.maxBytes)
                  : engine::Fail("no packaged resources");
    if (!text) {
        engine::Log::Error("[LocaleIDsManager] cannot read " + std::string(kLangIdsPath) + ": " +
                           text.error().message + "; using " + kEnglishFile);
        return;
    }
    std::string json = std::move(*text);
    // Line feeds between JSON tokens carry no meaning; dropping them keeps the log entry below on
    // one line.
    std::erase(json, '\n');
    engine::Log::Info("got json loca:" + json);
    auto table = engine::json::ReadRecord<LangIds>(json);
    if (!table) {
        engine::Log::Error("[LocaleIDsManager] malformed " + std::string(kLangIdsPath) + ": " +
                           table.error().message + "; using " + kEnglishFile);
        return;
    }
    mLangIDs = std::move(*table);
    // Found before the choice because both fallbacks below use it. A default entry with an
    // unusable name is passed over for the next one; if none qualifies, mDefaultFileName keeps the
    // value it had.
    for (const LangData& entry : mLangIDs.IDS) {
        if (entry.is_default == 1 && IsSafeFileName(entry.localization_file)) {
            mDefaultFileName = entry.localization_file;
            break;
        }
    }
    mCurLangData = Choose(mLangIDs, mDeviceLocaleData);
    if (!mCurLangData) {
        engine::Log::Error(
            "[LocaleIDsManager] no entry for the device language and no default; using " +
            mDefaultFileName);
        mCurLocalizationFileName = mDefaultFileName;
        return;
    }
    if (!IsSafeFileName(mCurLangData->localization_file)) {
        engine::Log::Error("[LocaleIDsManager] unusable file name '" +
                           mCurLangData->localization_file + "'; using " + mDefaultFileName);
        mCurLocalizationFileName = mDefaultFileName;
        return;
    }
    mCurLocalizationFileName = mCurLangData->localization_file;
}

const std::string& LocaleIDsManager::GetLocalizationFileName() {
    if (!mInited) {
        Init(DataContext::Current().resources);
    }
    return mCurLocalizationFileName;
}

bool LocaleIDsManager::CheckInited() const {
    if (!mInited) {
        engine::Log::Error("[LocaleIDsManager] Not Initialized!!!");
    }
    return mInited;
}

std::string LocaleIDsManager::GetDeviceLanguageCode() const {
    return CheckInited() ? mDeviceLocaleData.LangCode : std::string();
}

std::string LocaleIDsManager::GetDeviceRegionCode() const {
    return CheckInited() ? mDeviceLocaleData.RegionCode : std::string();
}

std::string LocaleIDsManager::GetDeviceScriptCode() const {
    return CheckInited() ? mDeviceLocaleData.ScriptCode : std::string();
}

}  // namespace quorvane::localization

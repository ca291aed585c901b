#pragma once
// Stand-in for localization until the language tables land: English only.

#include <string>

namespace quorvane::localization {

class LocalizationManager {
public:
    static void Init();
    static std::string DeviceLanguageCode() { return "en"; }
    static std::string DeviceRegionCode() { return "US"; }
    static std::string DeviceScriptCode() { return ""; }
    static std::string SelectedLanguageFileName() { return "en"; }
};

}  // namespace quorvane::localization

/*
 * Builds the promotion locations as text from the folders and base URL in files_, with one folder
 * suffix shared by the cache's plain and URL forms.
 */
#include "src/sources/AppConfig.h"

#include <filesystem>
#include <system_error>

#include "engine/core/Log.h"

namespace {
constexpr const char* kPromoFolder = "/quorvane_brindlemark_dlc/";
}

std::string AppConfig::GetWebStreamingAssetsPath() const {
    return files_.Locations().promoBaseUrl + "Brindlemark/StreamingAssets/Android/";
}

std::string AppConfig::GetDLCLocalPath() const {
    std::string base = files_.Locations().persistentDataDir.string();
    // kPromoFolder brings its own leading slash, so "/data/" is trimmed to "/data" first; a lone
    // "/" is kept.
    while (base.size() > 1 && base.back() == '/') {
        base.pop_back();
    }
    return base + kPromoFolder;
}

std::string AppConfig::GetDLCPath() const {
    const std::string local = GetDLCLocalPath();
    std::error_code ec;
    std::filesystem::create_directories(local, ec);
    if (ec) {
        engine::Log::Error("[AppConfig::GetDLCPath] cannot create {}: {}", local, ec.message());
    }
    return FileUtils::FileUrl(files_.Locations().persistentDataDir) + kPromoFolder;
}

#pragma once
// Where the game's files live on this machine, and what the device says of itself.
//   persistent data — saved state, caches, logs: $XDG_DATA_HOME/corvellan, or --data-dir
//   data            — the packaged content folder (resources/, streaming_assets/)

#include <filesystem>
#include <string>

namespace engine {

struct PlatformDef {
    std::filesystem::path persistentDataDir;  // empty: the XDG location
    std::filesystem::path contentDir;         // empty: ContentDirFor(ExecutableDir())
    std::string locale;                       // empty: from LC_ALL / LC_MESSAGES / LANG
};

class Platform {
public:
    explicit Platform(PlatformDef def = {});

    const std::filesystem::path& PersistentDataPath() const { return persistentDataDir_; }
    const std::filesystem::path& DataPath() const { return contentDir_; }
    std::filesystem::path ResourcesPath() const { return contentDir_ / "resources"; }
    std::filesystem::path StreamingAssetsPath() const { return contentDir_ / "streaming_assets"; }

    // The build's version, "major.minor.patch".
    static std::string Version();
    // POSIX locale name as the device reports it, "de_DE.UTF-8" → "de_DE"; "en_US" when unset.
    const std::string& DeviceLocale() const { return locale_; }

    static std::filesystem::path DefaultPersistentDataDir();
    static std::filesystem::path ExecutableDir();
    // "content" beside the executable when it holds resources/ (the build tree), else
    // "../share/corvellan" when that does (an installed game), else "content".
    static std::filesystem::path ContentDirFor(const std::filesystem::path& exeDir);
    static std::filesystem::path DefaultContentDir();
    static std::string LocaleFromEnvironment();

private:
    std::filesystem::path persistentDataDir_;
    std::filesystem::path contentDir_;
    std::string locale_;
};

}  // namespace engine

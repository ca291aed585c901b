/*
 * Settles at construction where saved data and content live and which locale applies. A non-empty
 * field in the definition wins; otherwise the static helpers work the value out from the
 * environment or the executable's location. After that the object only hands out what it stored.
 */
#include "engine/core/Platform.h"

#include <cstdlib>
#include <system_error>

#ifndef CORVELLAN_VERSION
#define CORVELLAN_VERSION "0.0.0"
#endif

namespace engine {
namespace {

std::string Env(const char* name) {
    const char* value = std::getenv(name);
    return value ? std::string(value) : std::string();
}

}  // namespace

Platform::Platform(PlatformDef def)
    : persistentDataDir_(def.persistentDataDir.empty() ? DefaultPersistentDataDir()
                                                       : def.persistentDataDir),
      contentDir_(def.contentDir.empty() ? DefaultContentDir() : def.contentDir),
      locale_(def.locale.empty() ? LocaleFromEnvironment() : def.locale) {
    // With the error code, a folder that cannot be created does not throw, and construction goes
    // on.
    std::error_code ec;
    std::filesystem::create_directories(persistentDataDir_, ec);
}

std::string Platform::Version() {
    return CORVELLAN_VERSION;
}

std::filesystem::path Platform::DefaultPersistentDataDir() {
    std::string xdg = Env("XDG_DATA_HOME");
    // A relative XDG_DATA_HOME is ignored as if unset, and HOME is tried next.
    if (!xdg.empty() && std::filesystem::path(xdg).is_absolute()) {
        return std::filesystem::path(xdg) / "corvellan";
    }
    std::string home = Env("HOME");
    if (home.empty()) {
        return std::filesystem::temp_directory_path() / "corvellan";
    }
    return std::filesystem::path(home) / ".local" / "share" / "corvellan";
}

std::filesystem::path Platform::DefaultContentDir() {
    return ContentDirFor(ExecutableDir());
}

std::filesystem::path Platform::ContentDirFor(const std::filesystem::path& exeDir) {
    // In the build tree the content sits beside the executable; installed, the
    // executable is in <prefix>/bin and the content in <prefix>/share/corvellan.
    std::error_code ec;
    const auto beside = exeDir / "content";
    if (std::filesystem::is_directory(beside / "resources", ec)) {
        return beside;
    }
    // For an executable in /usr/bin this gives /usr/share/corvellan.
    const auto installed = exeDir.parent_path() / "share" / "corvellan";
    if (std::filesystem::is_directory(installed / "resources", ec)) {
        return installed;
    }
    return beside;
}

std::filesystem::path Platform::ExecutableDir() {
    std::error_code ec;
    auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    // If the link cannot be read, the working directory stands in for the executable's folder.
    if (ec) {
        return std::filesystem::current_path(ec);
    }
    return exe.parent_path();
}

std::string Platform::LocaleFromEnvironment() {
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        std::string value = Env(name);
        // These values name no language, so the next variable is asked: LC_ALL=C with
        // LANG=fr_FR.UTF-8 gives "fr_FR".
        if (value.empty() || value == "C" || value == "POSIX" || value.starts_with("C.")) {
            continue;
        }
        auto cut = value.find_first_of(".@");
        // With neither mark present, cut is npos and the whole value is returned.
        return value.substr(0, cut);
    }
    return "en_US";
}

}  // namespace engine

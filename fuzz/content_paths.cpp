// The checks between outside names (server lists, configuration, level table) and the
// disk: FileUtils::IsSafeName / IsSafeRelative / JoinBelow / LocalPath / JoinUrl, the
// scene cache paths, and the bundle entry allow-list. Whatever is accepted lands
// strictly below its base.

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

#include "engine/bundle/Bundle.h"
#include "fuzz/FuzzSupport.h"
#include "src/services/DLCLoadSceneWorker.h"
#include "src/sources/FileUtils.h"

namespace {

namespace fs = std::filesystem;

// A real base folder (JoinBelow resolves links of existing parts), one per process.
const fs::path& Base() {
    // The process id in the name keeps fuzz processes running side by side out of each other's
    // folder.
    static const fs::path base = [] {
        fs::path p =
            fs::temp_directory_path() / ("corvellan-fuzz-paths-" + std::to_string(getpid()));
        // The folders must exist before the next line, because fs::canonical fails on a missing
        // path. Resolving links in the base matters since StrictlyBelow compares text only, and
        // JoinBelow's results have their links resolved.
        fs::create_directories(p / "bundles" / "crimescenes");
        return fs::canonical(p);
    }();
    return base;
}

// Purely lexical, without touching the disk. With base /t/b, the path /t/b/x/../../c normalises to
// /t/c and gives "../c", which is refused; the base itself gives "." and is refused too. Whole
// components are compared, so a file named "..x" still counts as below.
bool StrictlyBelow(const fs::path& path, const fs::path& base) {
    fs::path rel = path.lexically_normal().lexically_relative(base);
    return !rel.empty() && rel != "." && *rel.begin() != "..";
}

// Spelled out separately from IsSafeName, so the check does not lean on the code it tests. Upper
// case, dots and separators are all outside the set.
bool NameChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::QuietLog();
    return fuzz::Run([&] {
        // Built from pointer and length, so zero bytes inside the input survive into the path
        // checks.
        const std::string text(fuzz::Text(data, size));

        if (FileUtils::IsSafeName(text)) {
            FUZZ_CHECK(!text.empty() && text.size() <= 64);
            for (char c : text) {
                FUZZ_CHECK(NameChar(c));
            }
            // Safe names must be a subset of safe relative paths.
            FUZZ_CHECK(FileUtils::IsSafeRelative(text));
        }

        auto joined = FileUtils::JoinBelow(Base(), text, "fuzz");
        // Checked in both directions: JoinBelow may neither accept a text IsSafeRelative refuses
        // nor refuse one it accepts.
        FUZZ_CHECK(joined.has_value() == FileUtils::IsSafeRelative(text));
        if (joined) {
            FUZZ_CHECK(StrictlyBelow(*joined, Base()));
            FUZZ_CHECK(text.find('\\') == std::string::npos &&
                       text.find('\0') == std::string::npos);
        }

        if (engine::Bundle::IsAllowedEntryName(text)) {
            FUZZ_CHECK(!text.empty() && text.front() != '/' &&
                       text.find('\\') == std::string::npos);
            // The leading slash is ruled out first because operator/ drops the base when its right
            // side is absolute.
            FUZZ_CHECK(StrictlyBelow(Base() / text, Base()));
        }

        ContentLocations locations;
        locations.persistentDataDir = Base();
        locations.streamingAssetsDir = Base() / "streaming";
        locations.webpath = "http://127.0.0.1:1/Corvellan/";
        FileUtils files(locations);
        if (auto cache = quorvane::services::DLCLoadSceneWorker::CacheFilesFor(files, text)) {
            // Only one direction is required: a safe name may still give no cache paths.
            FUZZ_CHECK(FileUtils::IsSafeName(text));
            FUZZ_CHECK(StrictlyBelow(cache->bundle, Base()));
            // The suffix is appended to the whole file name, so an existing extension stays in
            // place.
            FUZZ_CHECK(cache->manifest == fs::path(cache->bundle.string() + ".manifest"));
        }

        // URL helpers take server-supplied text too.
        (void)FileUtils::JoinUrl(locations.webpath, text);
        if (auto local = FileUtils::LocalPath(text)) {
            FUZZ_CHECK(local->is_absolute());
        }
    });
}

#pragma once
// Where content that is not compiled in comes from, as location strings, and the
// checked ways of turning outside names into cache paths.
//
//   packaged streaming assets  "file://<content>/streaming_assets/"   (read only)
//   scene server               webpath + "/StreamingAssets/" (the doubled slash is kept)
//   scene cache                <persistent>/quorvane_corvellan_dlc/
//
// Names from configuration or a server reach a path only through JoinBelow(), which
// allow-lists every part and checks the result lies strictly below its base.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Error.h"

namespace engine {
class Platform;
}

// The folders and base URLs every location is built from; fill once at start-up.
struct ContentLocations {
    std::filesystem::path streamingAssetsDir;  // the packaged streaming assets folder
    std::filesystem::path persistentDataDir;   // saved state and caches
    std::string webpath;                       // scene server base, ends in "Corvellan/"
    std::string promoBaseUrl;                  // promotion server base, ends in "/"

    // The platform's folders; empty URLs default to file:// URLs into the built
    // "server" tree beside the packaged content, so downloads work with no server.
    // A URL that is not http://, https:// or file:// is refused with a log line.
    static ContentLocations FromPlatform(const engine::Platform& platform,
                                         std::string sceneUrl = {}, std::string promoUrl = {});
};

class FileUtils {
public:
    explicit FileUtils(ContentLocations locations) : locations_(std::move(locations)) {}

    std::string GetLocalStreamingAssetsPath() const;
    std::string GetLocalPathBundles() const;
    std::string GetWebStreamingAssetsPath() const;
    std::string GetWebPathBundles() const;
    // The scene cache folder: a plain path when `getLocal`, else a file:// URL.
    std::string GetDLCPath(bool getLocal) const;
    std::string GetDLCPathBundles() const;
    const ContentLocations& Locations() const { return locations_; }

    // "file://" + the percent-encoded absolute path.
    static std::string FileUrl(const std::filesystem::path& path);
    // A file:// URL (or a plain absolute path) as a plain path; none for any other URL.
    static std::optional<std::filesystem::path> LocalPath(std::string_view location);
    // URL parts joined as text: never through a path join, which would fold "https://".
    static std::string JoinUrl(std::string_view base, std::string_view relative);

    // A scene name as it may become a file name and a URL part: [a-z0-9_-]{1,64}.
    static bool IsSafeName(std::string_view name);
    // A relative path ("a/b/c.json") whose every part JoinBelow would accept.
    static bool IsSafeRelative(std::string_view relative);
    // `relative` ("a/b/c.json") below `base`: every part [A-Za-z0-9_-][A-Za-z0-9_.-]{0,63},
    // no empty, "." or ".." part, no backslash, not absolute; the result, with symbolic
    // links of existing parts resolved, lies strictly below the (resolved) base.
    // A refusal is logged with `who`.
    static std::optional<std::filesystem::path> JoinBelow(const std::filesystem::path& base,
                                                          std::string_view relative,
                                                          std::string_view who);

private:
    ContentLocations locations_;
};

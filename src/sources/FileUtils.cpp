/*
 * Builds content locations as text, and turns URLs and outside names back into file paths.
 * FromPlatform settles the base folders and URLs, and the path getters append fixed suffixes to
 * them; folders pass through FileUrl, whose percent-encoding LocalPath undoes. JoinBelow first
 * checks the spelling of a name part by part through IsSafeRelative, then resolves links and
 * compares the result with the base folder. A refused name or location comes back as false or an
 * empty optional, which callers have to test before use.
 */
#include "src/sources/FileUtils.h"

#include <fmt/format.h>

#include <cerrno>
#include <cstring>

#include "engine/core/Log.h"
#include "engine/core/Platform.h"

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kDlcFolder = "/quorvane_corvellan_dlc/";

bool ValidBaseUrl(std::string_view url) {
    return url.starts_with("http://") || url.starts_with("https://") || url.starts_with("file://");
}

std::string WithSlash(std::string url) {
    if (!url.empty() && url.back() != '/') {
        url += '/';
    }
    return url;
}

// The slash counts as unreserved so that a path's separators survive the encoding.
bool Unreserved(unsigned char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '_' || c == '.' || c == '~' || c == '/';
}

int HexValue(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

bool NameChar(char c, bool allowDot, bool allowUpper) {
    return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '-' ||
           (allowDot && c == '.') || (allowUpper && c >= 'A' && c <= 'Z');
}

// Refusing a leading dot rules out "." and ".." along with hidden names; later dots pass, as in
// "c.json".
bool SafePart(std::string_view part) {
    if (part.empty() || part.size() > 64 || part.front() == '.') {
        return false;
    }
    for (char c : part) {
        if (!NameChar(c, true, true)) {
            return false;
        }
    }
    return true;
}

// Strictly below: `path` has `base` as a proper prefix, part by part.
bool StrictlyBelow(const fs::path& base, const fs::path& path) {
    // Compares whole parts, not text, so "/a/bc" is not taken to be below "/a/b".
    auto b = base.begin();
    auto p = path.begin();
    for (; b != base.end(); ++b, ++p) {
        if (b->empty() && std::next(b) == base.end()) {
            break;  // a trailing separator
        }
        if (p == path.end() || *p != *b) {
            return false;
        }
    }
    // Equal paths leave p at the end, so the base itself is refused; an empty part is what a
    // trailing slash leaves, as in "/a/" against "/a".
    return p != path.end() && !p->empty();
}

}  // namespace

ContentLocations ContentLocations::FromPlatform(const engine::Platform& platform,
                                                std::string sceneUrl, std::string promoUrl) {
    const fs::path server = platform.DataPath() / "server";
    ContentLocations out{.streamingAssetsDir = platform.StreamingAssetsPath(),
                         .persistentDataDir = platform.PersistentDataPath(),
                         .webpath = FileUtils::FileUrl(fs::absolute(server / "Corvellan")) + "/",
                         .promoBaseUrl = FileUtils::FileUrl(fs::absolute(server)) + "/"};
    if (!sceneUrl.empty()) {
        if (ValidBaseUrl(sceneUrl)) {
            out.webpath = WithSlash(std::move(sceneUrl));
        } else {
            engine::Log::Error("[FileUtils] scene server URL refused (http, https or file only)");
        }
    }
    if (!promoUrl.empty()) {
        if (ValidBaseUrl(promoUrl)) {
            out.promoBaseUrl = WithSlash(std::move(promoUrl));
        } else {
            engine::Log::Error("[FileUtils] promotion URL refused (http, https or file only)");
        }
    }
    return out;
}

std::string FileUtils::GetLocalStreamingAssetsPath() const {
    return FileUrl(locations_.streamingAssetsDir) + "/";
}

std::string FileUtils::GetLocalPathBundles() const {
    return GetLocalStreamingAssetsPath() + "bundles/";
}

std::string FileUtils::GetWebStreamingAssetsPath() const {
    return locations_.webpath + "/StreamingAssets/";
}

std::string FileUtils::GetWebPathBundles() const {
    return GetWebStreamingAssetsPath() + "Android/bundles/";
}

std::string FileUtils::GetDLCPath(bool getLocal) const {
    std::string base = locations_.persistentDataDir.string();
    while (base.size() > 1 && base.back() == '/') {
        base.pop_back();
    }
    return getLocal ? base + std::string(kDlcFolder)
                    : FileUrl(locations_.persistentDataDir) + std::string(kDlcFolder);
}

std::string FileUtils::GetDLCPathBundles() const {
    return GetDLCPath(false) + "bundles/";
}

std::string FileUtils::FileUrl(const fs::path& path) {
    // A file URL names an absolute path: a relative data folder ("--data-dir run1") would
    // otherwise read as the host of the URL.
    std::error_code ec;
    const fs::path absolute = path.is_absolute() ? path : fs::absolute(path, ec);
    // The normal form is worked out from the text alone: "/a/../b" becomes "/b" without looking at
    // links. If the absolute path cannot be found, the path is used as given.
    std::string text = (ec ? path : absolute).lexically_normal().string();
    while (text.size() > 1 && text.back() == '/') {
        text.pop_back();
    }
    std::string out = "file://";
    out.reserve(out.size() + text.size());
    // Taken as unsigned, bytes from 0x80 up format as two hex digits: a space becomes %20, and a
    // two-byte UTF-8 letter becomes two escapes such as %C3%A9.
    for (unsigned char c : text) {
        if (Unreserved(c)) {
            out += static_cast<char>(c);
        } else {
            out += fmt::format("%{:02X}", c);
        }
    }
    return out;
}

std::optional<fs::path> FileUtils::LocalPath(std::string_view location) {
    if (location.starts_with("file://")) {
        location.remove_prefix(7);
        // "file://localhost/path" names the same file as "file:///path".
        if (location.starts_with("localhost/")) {
            // Nine characters remove "localhost" but leave its slash, so the rest still starts as
            // an absolute path.
            location.remove_prefix(9);
        }
        if (!location.starts_with('/')) {
            return std::nullopt;
        }
        std::string decoded;
        decoded.reserve(location.size());
        for (std::size_t i = 0; i < location.size(); ++i) {
            // Both digits must lie inside the text. In "/a%20" the sign is at 2 and 4 < 5 holds;
            // in "/a%2" 4 < 4 fails, and the cut-off escape is refused below.
            if (location[i] == '%' && i + 2 < location.size()) {
                const int hi = HexValue(location[i + 1]);
                const int lo = HexValue(location[i + 2]);
                if (hi < 0 || lo < 0) {
                    return std::nullopt;
                }
                const char c = static_cast<char>(hi * 16 + lo);
                // A zero byte would end the path early in C file calls, which would then open a
                // different name.
                if (c == '\0') {
                    return std::nullopt;
                }
                decoded += c;
                i += 2;
            } else if (location[i] == '%') {
                return std::nullopt;
            } else {
                decoded += location[i];
            }
        }
        return fs::path(decoded);
    }
    // A plain path gets no percent-decoding, so "%20" in it stays three literal characters.
    if (location.starts_with('/') && location.find("://") == std::string_view::npos) {
        return fs::path(location);
    }
    return std::nullopt;
}

std::string FileUtils::JoinUrl(std::string_view base, std::string_view relative) {
    std::string out(base);
    // A slash is added only when neither side has one, and none is removed: "a" and "b" give
    // "a/b", while "a/" and "/b" give "a//b". An empty base returns the relative part unchanged.
    if (!out.empty() && out.back() != '/' && !relative.starts_with('/')) {
        out += '/';
    }
    out += relative;
    return out;
}

bool FileUtils::IsSafeName(std::string_view name) {
    if (name.empty() || name.size() > 64) {
        return false;
    }
    // Neither dots nor capitals pass, so a name accepted here also satisfies SafePart and can be
    // given to JoinBelow.
    for (char c : name) {
        if (!NameChar(c, false, false)) {
            return false;
        }
    }
    return true;
}

bool FileUtils::IsSafeRelative(std::string_view relative) {
    if (relative.empty() || relative.size() > 1024) {
        return false;
    }
    // Each pass checks the text up to the next slash: "a/b/c.json" gives "a", "b" and "c.json". A
    // leading, doubled or trailing slash yields an empty part, which SafePart refuses.
    for (std::size_t start = 0;;) {
        const std::size_t slash = relative.find('/', start);
        const std::string_view part = relative.substr(
            start, slash == std::string_view::npos ? std::string_view::npos : slash - start);
        if (!SafePart(part)) {
            return false;
        }
        if (slash == std::string_view::npos) {
            return true;
        }
        start = slash + 1;
    }
}

std::optional<fs::path> FileUtils::JoinBelow(const fs::path& base, std::string_view relative,
                                             std::string_view who) {
    auto refuse = [&](std::string_view why) -> std::optional<fs::path> {
        // The name may be hostile: log a bounded, printable form of it.
        std::string shown;
        for (char c : relative.substr(0, 128)) {
            shown += (c >= 0x20 && c < 0x7f) ? c : '?';
        }
        engine::Log::Error("[{}] refused path \"{}\": {}", who, shown, why);
        return std::nullopt;
    };
    if (!IsSafeRelative(relative)) {
        return refuse("name not allowed");
    }
    fs::path joined = base;
    for (std::size_t start = 0;;) {
        const std::size_t slash = relative.find('/', start);
        // Appending an absolute path would replace the base altogether; the check above ensures
        // that no part holds a slash.
        joined /= std::string(relative.substr(
            start, slash == std::string_view::npos ? std::string_view::npos : slash - start));
        if (slash == std::string_view::npos) {
            break;
        }
        start = slash + 1;
    }
    std::error_code ec;
    // weakly_canonical resolves the parts that exist and keeps the rest as text, so a cache file
    // not yet written can still be compared.
    const fs::path realBase = fs::weakly_canonical(base, ec);
    if (ec) {
        return refuse("base folder unreadable");
    }
    const fs::path realJoined = fs::weakly_canonical(joined, ec);
    // The spelling check cannot see links: if "a" below the base links to "/other", "a/b" passes
    // it but resolves to "/other/b" and is refused here.
    if (ec || !StrictlyBelow(realBase, realJoined)) {
        return refuse("outside its folder");
    }
    return joined;
}

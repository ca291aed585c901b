/*
 * Checks the form of links, builds store pages from package names and passes links to an opener. A
 * store link is cut down to its package name and rebuilt on kStorePage, so both accepted prefixes
 * lead to the same page. The opener is process-wide state: until SetOpener supplies one, Open logs
 * a well-formed link and returns false.
 */
#include "src/data/StoreLinks.h"

#include <cctype>

#include "engine/core/Log.h"

namespace {

StoreLinks::Opener& CurrentOpener() {
    static StoreLinks::Opener opener;
    return opener;
}

bool IsAsciiAlpha(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
bool IsAsciiDigit(char c) {
    return c >= '0' && c <= '9';
}

}  // namespace

// Words are counted at their first character, which must be a letter: "a.b1" has two and passes,
// "game" has one and fails.
bool StoreLinks::IsPackageName(std::string_view name) {
    if (name.empty() || name.size() > 150) {
        return false;
    }
    int words = 0;
    bool wordStart = true;
    for (char c : name) {
        if (c == '.') {
            if (wordStart) {
                return false;  // empty word
            }
            wordStart = true;
            continue;
        }
        if (wordStart) {
            if (!IsAsciiAlpha(c)) {
                return false;
            }
            ++words;
            wordStart = false;
        } else if (!IsAsciiAlpha(c) && !IsAsciiDigit(c) && c != '_') {
            return false;
        }
    }
    // After a trailing dot wordStart is still true, so "com.game." fails despite its two words.
    return !wordStart && words >= 2;
}

std::optional<std::string> StoreLinks::StorePageForPackage(std::string_view packageName) {
    if (!IsPackageName(packageName)) {
        return std::nullopt;
    }
    return std::string(kStorePage) + std::string(packageName);
}

std::optional<std::string> StoreLinks::StorePageFromLink(std::string_view link) {
    for (std::string_view prefix : {std::string_view("market://details?id="), kStorePage}) {
        if (link.starts_with(prefix)) {
            // The whole remainder must be a package name; an extra parameter such as "&hl=en"
            // gives no result instead of being trimmed off.
            return StorePageForPackage(link.substr(prefix.size()));
        }
    }
    return std::nullopt;
}

bool StoreLinks::IsSafeHttpsUrl(std::string_view url) {
    constexpr std::string_view kScheme = "https://";
    if (!url.starts_with(kScheme) || url.size() > 2048) {
        return false;
    }
    std::string_view rest = url.substr(kScheme.size());
    std::size_t hostEnd = rest.find_first_of("/?#");
    std::string_view host = rest.substr(0, hostEnd);
    if (host.empty() || host.front() == '.' || host.front() == '-') {
        return false;
    }
    for (char c : host) {
        if (!IsAsciiAlpha(c) && !IsAsciiDigit(c) && c != '-' && c != '.') {
            return false;
        }
    }
    // A bare host ends here; substr would throw if given npos as its start.
    if (hostEnd == std::string_view::npos) {
        return true;
    }
    constexpr std::string_view kAllowed = "-._~/?#=&%+";
    for (char c : rest.substr(hostEnd)) {
        if (!IsAsciiAlpha(c) && !IsAsciiDigit(c) && kAllowed.find(c) == std::string_view::npos) {
            return false;
        }
    }
    return true;
}

void StoreLinks::SetOpener(Opener opener) {
    CurrentOpener() = std::move(opener);
}

bool StoreLinks::Open(const std::string& url) {
    if (!IsSafeHttpsUrl(url)) {
        engine::Log::Error("[StoreLinks] refused to open a link of an unexpected form");
        return false;
    }
    if (!CurrentOpener()) {
        engine::Log::Info("[StoreLinks] would open {}", url);
        return false;
    }
    return CurrentOpener()(url);
}

void StoreLinks::ResetForTests() {
    CurrentOpener() = nullptr;
}

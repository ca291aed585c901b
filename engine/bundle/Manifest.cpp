/*
 * Makes, parses and stores the record of a bundle's size and SHA-256. ReadFile hands the text to
 * Parse, which checks field by field and fills a Manifest only after they have all passed. Digests
 * from Of and Parse are both lower case, so two manifests can be compared as plain values.
 */
#include "engine/bundle/Manifest.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/bundle/AtomicFile.h"
#include "engine/bundle/Sha256.h"
#include "engine/core/Json.h"
#include "engine/core/Resources.h"

namespace engine {

Manifest Manifest::Of(std::span<const std::uint8_t> bundleBytes) {
    Sha256 hash;
    hash.Update(bundleBytes);
    Manifest m;
    m.size = bundleBytes.size();
    m.sha256 = hash.FinishHex();
    return m;
}

Result<Manifest> Manifest::Parse(std::string_view text) {
    auto value = json::Parse(text, json::Limits{.maxBytes = kMaxTextBytes, .maxDepth = 4});
    if (!value) {
        return Fail("manifest: " + value.error().message);
    }
    if (!value->is_object()) {
        return Fail("manifest: not a JSON object");
    }
    const auto& v = *value;
    auto version = v.find("format_version");
    // The type is tested before the value is taken, so 1.0 or "1" is refused, not converted.
    if (version == v.end() || !version->is_number_integer() ||
        version->get<std::int64_t>() != kFormatVersion) {
        return Fail("manifest: unknown format_version");
    }
    auto size = v.find("size");
    // A negative or fractional number is not unsigned, so -5 and 10.5 both fail here.
    if (size == v.end() || !size->is_number_unsigned() || size->get<std::uint64_t>() == 0) {
        return Fail("manifest: size missing or not a positive integer");
    }
    auto sha = v.find("sha256");
    if (sha == v.end() || !sha->is_string()) {
        return Fail("manifest: sha256 missing");
    }
    std::string digest = sha->get<std::string>();
    // Only A to F are changed, so 'B' becomes 'b' while 'G' stays and fails the check below.
    std::ranges::transform(digest, digest.begin(),
                           [](char c) { return (c >= 'A' && c <= 'F') ? char(c - 'A' + 'a') : c; });
    const bool hex = digest.size() == 64 && std::ranges::all_of(digest, [](char c) {
                         return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
                     });
    if (!hex) {
        return Fail("manifest: sha256 is not 64 hex digits");
    }
    Manifest m;
    m.formatVersion = kFormatVersion;
    m.size = size->get<std::uint64_t>();
    m.sha256 = std::move(digest);
    return m;
}

Result<Manifest> Manifest::ReadFile(const std::filesystem::path& path) {
    auto text = Resources::ReadFile(path, kMaxTextBytes);
    if (!text) {
        return std::unexpected(text.error());
    }
    auto m = Parse(*text);
    if (!m) {
        // Parse sees only text, so the path is added to its message here.
        return Fail(fmt::format("{} ({})", m.error().message, path.string()));
    }
    return m;
}

std::string Manifest::ToJson() const {
    // Doubled braces print as single ones. The digest goes in unescaped, which is fine for hex
    // digits.
    return fmt::format("{{\"format_version\":{},\"size\":{},\"sha256\":\"{}\"}}\n", formatVersion,
                       size, sha256);
}

Result<void> Manifest::WriteFile(const std::filesystem::path& path) const {
    return AtomicFile::Write(path, ToJson());
}

std::filesystem::path Manifest::PathFor(const std::filesystem::path& bundlePath) {
    // += appends without a separator and keeps the extension: "a.zip" gives "a.zip.manifest".
    auto p = bundlePath;
    p += ".manifest";
    return p;
}

}  // namespace engine

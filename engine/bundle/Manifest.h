#pragma once
// The small JSON file written beside every bundle as "<bundle>.manifest":
//   {"format_version":1,"size":<bytes of the bundle>,"sha256":"<64 lower-case hex digits>"}
// A bundle is trusted only when its bytes match both numbers.

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>

#include "engine/core/Error.h"

namespace engine {

struct Manifest {
    static constexpr int kFormatVersion = 1;
    static constexpr std::size_t kMaxTextBytes = 4096;

    int formatVersion = kFormatVersion;
    std::uint64_t size = 0;
    std::string sha256;

    // The manifest describing these bundle bytes.
    static Manifest Of(std::span<const std::uint8_t> bundleBytes);

    // Strict: unknown format versions, missing fields, a size of 0 or a digest that is
    // not 64 hex digits are refused (a manifest that cannot vouch for anything is no manifest).
    static Result<Manifest> Parse(std::string_view text);
    static Result<Manifest> ReadFile(const std::filesystem::path& path);

    std::string ToJson() const;
    // Replaces the file atomically (see AtomicFile).
    Result<void> WriteFile(const std::filesystem::path& path) const;

    // "<bundle>.manifest" beside the bundle.
    static std::filesystem::path PathFor(const std::filesystem::path& bundlePath);

    bool operator==(const Manifest&) const = default;
};

}  // namespace engine

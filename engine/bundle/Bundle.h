#pragma once
// A scene bundle: a zip holding "scene.json" and the PNGs it names, read in place.
//
// libzip itself checks almost nothing, so opening does it: ZIP_CHECKCONS, every entry
// name allow-listed (relative, '/'-separated parts of [A-Za-z0-9._-], no "." or ".."
// parts, no backslash), no symlinks or other non-regular entries, no duplicates, no
// encryption, only stored or deflated data, caps on entry count, entry and total
// bytes and compression ratio. Reads stop at each entry's declared size. Every
// refusal is an Error value and one log line; nothing here throws or aborts.
// A Bundle opened from a path reads entries from the file on demand; one opened from
// bytes (or verified) holds them, its own or shared. Use one Bundle from one thread at a time.
//
//   auto bundle = engine::Bundle::OpenVerified(path, manifest);
//   if (bundle) { auto json = bundle->LoadText("scene.json"); }

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/bundle/Manifest.h"
#include "engine/core/Error.h"

struct zip;

namespace engine {

// Caps applied when a bundle is opened; the defaults fit our scenes many times over.
struct BundleLimits {
    std::uint64_t maxArchiveBytes = 64ull << 20;
    std::uint64_t maxEntries = 512;
    std::uint64_t maxEntryBytes = 64ull << 20;   // uncompressed
    std::uint64_t maxTotalBytes = 256ull << 20;  // uncompressed, all entries
    std::uint64_t maxRatio = 200;                // uncompressed : compressed
};

class Bundle {
public:
    using Limits = BundleLimits;

    static Result<Bundle> Open(const std::filesystem::path& path, Limits limits = {});
    static Result<Bundle> Open(std::vector<std::uint8_t> bytes, Limits limits = {});
    // Bytes shared, not copied: the bundle keeps them alive, and nobody may change them.
    static Result<Bundle> Open(std::shared_ptr<const std::string> bytes, Limits limits = {});
    // Reads the file once, hashing while it streams in, and opens it only when its size
    // and SHA-256 are the manifest's. The bytes checked are the bytes opened.
    static Result<Bundle> OpenVerified(const std::filesystem::path& path, const Manifest& manifest,
                                       Limits limits = {});
    // Reads the file once (a regular file of the manifest's size) and opens it before its
    // SHA-256 is known, so that its entries can be worked on while VerifyAgainst hashes
    // it. Nothing read from such a bundle may be used unless VerifyAgainst succeeds.
    static Result<Bundle> OpenSized(const std::filesystem::path& path, const Manifest& manifest,
                                    Limits limits = {});
    // Whether a bundle file and its manifest file belong together and the zip is sound.
    // A failure is the cache's "not cached".
    static Result<void> VerifyFiles(const std::filesystem::path& bundlePath,
                                    const std::filesystem::path& manifestPath, Limits limits = {});

    // The allow-list applied to entry names (also used by the packer before writing).
    static bool IsAllowedEntryName(std::string_view name);

    Bundle(Bundle&&) noexcept;
    Bundle& operator=(Bundle&&) noexcept;
    ~Bundle();

    // Whether the bytes this bundle holds (opened from bytes, OpenSized or OpenVerified;
    // one reading a path on demand holds none and fails) are the manifest's: size and
    // SHA-256. Only reads those bytes, so it may run while another thread reads entries.
    Result<void> VerifyAgainst(const Manifest& manifest) const;

    Result<std::vector<std::uint8_t>> LoadAsset(std::string_view name) const;
    // A stored (uncompressed) entry's bytes where they lie in the bytes this bundle holds,
    // valid while it lives: no copy. None for a deflated entry, a bundle reading a path on
    // demand, or an entry whose headers do not say plainly where its data is (it is then
    // read with LoadAsset). Unlike LoadAsset, no CRC is checked: only for bytes that are
    // checked as a whole (VerifyAgainst) before anything made of them is used.
    std::optional<std::span<const std::uint8_t>> StoredBytes(std::string_view name) const;
    Result<std::string> LoadText(std::string_view name) const;
    bool HasAsset(std::string_view name) const;
    // The declared uncompressed size; 0 when there is no such asset.
    std::uint64_t AssetSize(std::string_view name) const;
    // Entry names in archive order.
    std::vector<std::string> AssetNames() const;
    // Sum of the declared uncompressed sizes.
    std::uint64_t TotalBytes() const { return totalBytes_; }

private:
    struct Entry {
        std::uint64_t index = 0;
        std::uint64_t size = 0;
        std::optional<std::uint64_t> storedAt;  // offset in bytes_ of a stored entry's data
    };
    struct ZipCloser {
        void operator()(zip* archive) const;
    };

    Bundle() = default;
    static Result<Bundle> OpenBytes(std::vector<std::uint8_t> bytes, const Limits& limits);
    static Result<Bundle> OpenShared(std::shared_ptr<const void> keep,
                                     std::span<const std::uint8_t> bytes, const Limits& limits);
    static Result<Bundle> FromArchive(std::unique_ptr<zip, ZipCloser> archive,
                                      std::shared_ptr<const void> keep,
                                      std::span<const std::uint8_t> bytes, const Limits& limits);
    Result<void> ReadEntry(const Entry& entry, std::string_view name, std::uint8_t* out) const;

    // Declared before the archive: a buffer-backed archive must close before its bytes go.
    std::shared_ptr<const void> keep_;  // what holds `bytes_`
    std::span<const std::uint8_t> bytes_;
    std::unique_ptr<zip, ZipCloser> archive_;
    std::vector<std::string> order_;
    std::map<std::string, Entry, std::less<>> entries_;
    std::uint64_t totalBytes_ = 0;
};

}  // namespace engine

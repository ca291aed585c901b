#pragma once
// Cached scene pairs (bundle and manifest) known to agree, each with the files' stamps
// (size, modification time, inode) from when that was known. A pair whose stamps still
// match need not be hashed again; a file replaced or written since no longer matches.
// Known from a hash of the files, or from a download whose bytes were checked before they
// were written. Opening a scene checks its bytes again whatever is remembered here.
// Main thread.

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>

namespace quorvane::services {

class VerifiedBundles {
public:
    struct FileStamp {
        std::uintmax_t size = 0;
        std::int64_t mtime = 0;  // ns
        std::uint64_t inode = 0;
        bool operator==(const FileStamp&) const = default;
    };
    struct PairStamp {
        FileStamp bundle, manifest;
        bool operator==(const PairStamp&) const = default;
    };

    // Both files' stamps now; none when either is no regular file.
    static std::optional<PairStamp> StampOf(const std::filesystem::path& bundle,
                                            const std::filesystem::path& manifest);

    bool Holds(const std::string& scene, const PairStamp& now) const;
    void Remember(const std::string& scene, const PairStamp& then) { pairs_[scene] = then; }
    void Forget(const std::string& scene) { pairs_.erase(scene); }

private:
    std::map<std::string, PairStamp> pairs_;
};

}  // namespace quorvane::services

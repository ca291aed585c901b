#pragma once
// Crash-safe file replacement: a reader sees the old file or the new one, never a
// torn mix. Temp file in the same folder (O_EXCL), write, fsync, checked close,
// rename over the target, fsync of the folder. A failed fsync is a failed write.

#include <cstdint>
#include <filesystem>
#include <span>
#include <string_view>

#include "engine/core/Error.h"

namespace engine {

class AtomicFile {
public:
    // Temp files carry this marker after the target's name: "<name>.tmp-<pid>-<n>".
    static constexpr std::string_view kTempMarker = ".tmp-";

    static Result<void> Write(const std::filesystem::path& path,
                              std::span<const std::uint8_t> bytes);
    static Result<void> Write(const std::filesystem::path& path, std::string_view bytes);

    // Replaces several files as one: each is written to a temp file beside it, fsynced and
    // closed; only when every write succeeded are they renamed in the given order and their
    // folders fsynced. On a failed write the temp files are removed and no target is touched.
    struct FileWrite {
        std::filesystem::path path;
        std::span<const std::uint8_t> bytes;
    };
    static Result<void> WriteAll(std::span<const FileWrite> files);

    // Deletes temp files left in `folder` by writes that never finished (a crash or a
    // kill); call at start-up before anything writes there. Returns how many went.
    static int RemoveStaleTemps(const std::filesystem::path& folder);
};

}  // namespace engine

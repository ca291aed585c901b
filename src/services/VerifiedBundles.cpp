/*
 * Stamps a bundle and its manifest from the file system's own records and compares them with the
 * remembered pair, so neither file's contents are read.
 */
#include "src/services/VerifiedBundles.h"

#include <sys/stat.h>

namespace quorvane::services {
namespace {

std::optional<VerifiedBundles::FileStamp> StampFile(const std::filesystem::path& path) {
    struct stat st {};
    // stat follows symbolic links, so a link gets the stamp of the file it leads to; a folder or a
    // missing file gets none.
    if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) {
        return std::nullopt;
    }
    return VerifiedBundles::FileStamp{
        .size = static_cast<std::uintmax_t>(st.st_size),
        .mtime = static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1'000'000'000 + st.st_mtim.tv_nsec,
        .inode = static_cast<std::uint64_t>(st.st_ino)};
}

}  // namespace

std::optional<VerifiedBundles::PairStamp> VerifiedBundles::StampOf(
    const std::filesystem::path& bundle, const std::filesystem::path& manifest) {
    auto b = StampFile(bundle);
    auto m = b ? StampFile(manifest) : std::nullopt;
    if (!m) {
        return std::nullopt;
    }
    return PairStamp{*b, *m};
}

bool VerifiedBundles::Holds(const std::string& scene, const PairStamp& now) const {
    const auto it = pairs_.find(scene);
    return it != pairs_.end() && it->second == now;
}

}  // namespace quorvane::services

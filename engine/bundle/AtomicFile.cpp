/*
 * Replaces files by writing complete temp files beside the targets and renaming them into place.
 * WriteAll does the work in three passes: write and fsync each temp, rename them in order, then
 * fsync each folder touched; both Write overloads lead to it with a single file. The temp names
 * built by TempFor are the ones IsTempName recognises, so RemoveStaleTemps can find leftovers, and
 * the two must change together.
 */
#include "engine/bundle/AtomicFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <fmt/format.h>

#include "engine/core/UniqueFd.h"

#include <atomic>
#include <cerrno>
#include <cstring>
#include <set>
#include <string>
#include <vector>

namespace engine {
namespace {

// Reads errno, so it must run before any other call that could overwrite it.
std::string Errno(const char* what, const std::filesystem::path& path) {
    return fmt::format("{} {}: {}", what, path.string(), std::strerror(errno));
}

// For "save.dat.tmp-120-3" the tail is "120-3" and passes; "save.dat.tmp-120" has no dash and
// fails. A marker at position 0 has no target name before it and is refused too.
bool IsTempName(const std::string& name) {
    auto at = name.rfind(AtomicFile::kTempMarker);
    if (at == std::string::npos || at == 0) {
        return false;
    }
    // "<pid>-<n>": digits and one dash, as Write makes them.
    auto tail = name.substr(at + AtomicFile::kTempMarker.size());
    auto dash = tail.find('-');
    if (dash == std::string::npos || dash == 0 || dash + 1 == tail.size()) {
        return false;
    }
    // Only the first dash is exempt, so a second one fails the digit test.
    for (std::size_t i = 0; i < tail.size(); ++i) {
        if (i != dash && (tail[i] < '0' || tail[i] > '9')) {
            return false;
        }
    }
    return true;
}

std::filesystem::path TempFor(const std::filesystem::path& path) {
    // The pid separates running processes and the counter separates writes within one, threads
    // included.
    static std::atomic<unsigned> counter{0};
    auto temp = path;
    temp += fmt::format("{}{}-{}", AtomicFile::kTempMarker, ::getpid(), counter.fetch_add(1));
    return temp;
}

std::filesystem::path FolderOf(const std::filesystem::path& path) {
    // A bare file name has no parent path, and an empty path could not be opened for the fsync.
    return path.has_parent_path() ? path.parent_path() : std::filesystem::path(".");
}

void RemoveQuietly(const std::filesystem::path& path) {
    std::error_code ignored;
    std::filesystem::remove(path, ignored);
}

// The new content in full on disk under `temp`; on failure `temp` is gone.
Result<void> WriteTemp(const std::filesystem::path& temp, std::span<const std::uint8_t> bytes) {
    UniqueFd fd(::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644));
    if (!fd.Valid()) {
        return Fail(Errno("cannot create", temp));
    }
    auto fail = [&](const char* what) -> Result<void> {
        // The message is built before the removal, which may change errno.
        auto failure = Fail(Errno(what, temp));
        RemoveQuietly(temp);
        return failure;
    };
    std::size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = ::write(fd.Get(), bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            return fail("cannot write");
        }
        // write may accept fewer bytes than asked; the loop goes on from where it stopped.
        done += static_cast<std::size_t>(n);
    }
    // A failed fsync is a failed write: the page cache may already have dropped the data.
    if (::fsync(fd.Get()) != 0) {
        return fail("cannot fsync");
    }
    if (!fd.Close()) {
        return fail("cannot close");
    }
    return {};
}

// The rename is a change to the folder, so the folder needs its own fsync for the new name to
// survive a power loss.
Result<void> SyncFolder(const std::filesystem::path& folder) {
    UniqueFd dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!dir.Valid()) {
        return Fail(Errno("cannot open folder", folder));
    }
    if (::fsync(dir.Get()) != 0) {
        return Fail(Errno("cannot fsync folder", folder));
    }
    return {};
}

}  // namespace

Result<void> AtomicFile::Write(const std::filesystem::path& path,
                               std::span<const std::uint8_t> bytes) {
    const FileWrite one[] = {{path, bytes}};
    return WriteAll(one);
}

Result<void> AtomicFile::WriteAll(std::span<const FileWrite> files) {
    std::vector<std::filesystem::path> temps;
    temps.reserve(files.size());
    for (const auto& file : files) {
        auto temp = TempFor(file.path);
        if (auto written = WriteTemp(temp, file.bytes); !written) {
            // WriteTemp has already removed the temp that failed, so only the earlier ones are
            // left to delete.
            for (const auto& t : temps) {
                RemoveQuietly(t);
            }
            return written;
        }
        temps.push_back(std::move(temp));
    }
    // A set, so a folder shared by several files is synced once.
    std::set<std::filesystem::path> folders;
    for (std::size_t i = 0; i < files.size(); ++i) {
        if (::rename(temps[i].c_str(), files[i].path.c_str()) != 0) {
            auto failure = Fail(Errno("cannot rename onto", files[i].path));
            // Those already renamed are complete files; the rest never appear.
            for (std::size_t j = i; j < temps.size(); ++j) {
                RemoveQuietly(temps[j]);
            }
            return failure;
        }
        folders.insert(FolderOf(files[i].path));
    }
    for (const auto& folder : folders) {
        if (auto synced = SyncFolder(folder); !synced) {
            return synced;
        }
    }
    return {};
}

Result<void> AtomicFile::Write(const std::filesystem::path& path, std::string_view bytes) {
    return Write(path,
                 std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
}

int AtomicFile::RemoveStaleTemps(const std::filesystem::path& folder) {
    std::error_code ec;
    int removed = 0;
    for (auto it = std::filesystem::directory_iterator(folder, ec);
         !ec && it != std::filesystem::directory_iterator(); it.increment(ec)) {
        if (it->is_regular_file(ec) && IsTempName(it->path().filename().string())) {
            // A separate error code, so one file that can't be deleted does not end the scan
            // through `ec`.
            std::error_code ignored;
            if (std::filesystem::remove(it->path(), ignored)) {
                ++removed;
            }
        }
    }
    return removed;
}

}  // namespace engine

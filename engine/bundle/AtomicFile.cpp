#include "engine/bundle/AtomicFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <fmt/format.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <string>

namespace engine {
namespace {

class Fd {
public:
    explicit Fd(int fd) : fd_(fd) {}
    ~Fd() {
        if (fd_ >= 0) {
            ::close(fd_);
        }
    }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    int Get() const { return fd_; }
    // Hands the descriptor over so its close can be checked.
    int Release() {
        int fd = fd_;
        fd_ = -1;
        return fd;
    }

private:
    int fd_;
};

std::string Errno(const char* what, const std::filesystem::path& path) {
    return fmt::format("{} {}: {}", what, path.string(), std::strerror(errno));
}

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
    for (std::size_t i = 0; i < tail.size(); ++i) {
        if (i != dash && (tail[i] < '0' || tail[i] > '9')) {
            return false;
        }
    }
    return true;
}

}  // namespace

Result<void> AtomicFile::Write(const std::filesystem::path& path,
                               std::span<const std::uint8_t> bytes) {
    static std::atomic<unsigned> counter{0};
    const auto folder = path.has_parent_path() ? path.parent_path() : std::filesystem::path(".");
    auto temp = path;
    temp += fmt::format("{}{}-{}", kTempMarker, ::getpid(), counter.fetch_add(1));

    Fd fd(::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644));
    if (fd.Get() < 0) {
        return Fail(Errno("cannot create", temp));
    }
    auto fail = [&](std::string message) -> Result<void> {
        std::error_code ignored;
        std::filesystem::remove(temp, ignored);
        return Fail(std::move(message));
    };
    std::size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = ::write(fd.Get(), bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            return fail(Errno("cannot write", temp));
        }
        done += static_cast<std::size_t>(n);
    }
    if (::fsync(fd.Get()) != 0) {
        return fail(Errno("cannot fsync", temp));
    }
    if (::close(fd.Release()) != 0) {
        return fail(Errno("cannot close", temp));
    }
    if (::rename(temp.c_str(), path.c_str()) != 0) {
        return fail(Errno("cannot rename onto", path));
    }
    Fd dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.Get() < 0) {
        return Fail(Errno("cannot open folder", folder));
    }
    if (::fsync(dir.Get()) != 0) {
        return Fail(Errno("cannot fsync folder", folder));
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
            std::error_code ignored;
            if (std::filesystem::remove(it->path(), ignored)) {
                ++removed;
            }
        }
    }
    return removed;
}

}  // namespace engine

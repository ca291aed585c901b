/*
 * Opens a file, checks it, maps it read-only and returns an object that owns the mapping. Open
 * collects a refusal in one string, so the descriptor is closed on a single path before either
 * outcome is returned. Ownership then passes by move: the source is left null with size zero, and
 * a null pointer tells the destructor and the assignment that there is nothing to unmap.
 */
#include "engine/core/MappedFile.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <utility>

namespace engine {

Result<MappedFile> MappedFile::Open(const std::filesystem::path& path, std::size_t maxBytes) {
    // Not blocking: opening a FIFO for reading would wait for a writer.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0) {
        return Fail("cannot open " + path.string() + ": " + std::strerror(errno));
    }
    struct stat info {};
    std::string problem;
    // Asking the descriptor rather than the path means the type and size checked belong to the
    // file that gets mapped.
    if (::fstat(fd, &info) != 0) {
        problem = std::strerror(errno);
    } else if (!S_ISREG(info.st_mode)) {
        problem = "not a regular file";
    } else if (info.st_size <= 0) {
        // mmap refuses a zero length, so this case is named before reaching it.
        problem = "empty";
    } else if (static_cast<std::uintmax_t>(info.st_size) > maxBytes) {
        problem = "larger than " + std::to_string(maxBytes) + " bytes";
    }
    void* data = MAP_FAILED;
    if (problem.empty()) {
        data =
            ::mmap(nullptr, static_cast<std::size_t>(info.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
        if (data == MAP_FAILED) {
            problem = std::strerror(errno);
        }
    }
    // The mapping keeps the file; the descriptor is not needed past this point.
    ::close(fd);
    if (!problem.empty()) {
        return Fail(path.string() + ": " + problem);
    }
    return MappedFile(static_cast<const std::uint8_t*>(data),
                      static_cast<std::size_t>(info.st_size));
}

MappedFile::MappedFile(MappedFile&& other) noexcept
    : data_(std::exchange(other.data_, nullptr)), size_(std::exchange(other.size_, 0)) {}

MappedFile& MappedFile::operator=(MappedFile&& other) noexcept {
    // Without this test a self-move would unmap the pages and keep the stale pointer.
    if (this != &other) {
        if (data_) {
            ::munmap(const_cast<std::uint8_t*>(data_), size_);
        }
        data_ = std::exchange(other.data_, nullptr);
        size_ = std::exchange(other.size_, 0);
    }
    return *this;
}

MappedFile::~MappedFile() {
    if (data_) {
        ::munmap(const_cast<std::uint8_t*>(data_), size_);
    }
}

}  // namespace engine

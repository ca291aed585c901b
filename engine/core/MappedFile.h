#pragma once
// A regular file mapped read-only into memory: pages are read when first touched and
// belong to the page cache, so a large file that is read in places (a font) costs only
// the places read. The view stays valid until the object goes.
//
// Failures (missing, not a regular file, empty, larger than the cap, mmap refused) are
// values. A file cut short by someone else while mapped would fault on access: map only
// files the program ships, which are replaced by rename, never rewritten in place.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>

#include "engine/core/Error.h"

namespace engine {

class MappedFile {
public:
    static Result<MappedFile> Open(const std::filesystem::path& path, std::size_t maxBytes);

    MappedFile(MappedFile&& other) noexcept;
    MappedFile& operator=(MappedFile&& other) noexcept;
    ~MappedFile();

    std::span<const std::uint8_t> Bytes() const { return {data_, size_}; }

private:
    MappedFile(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}

    const std::uint8_t* data_ = nullptr;
    std::size_t size_ = 0;
};

}  // namespace engine

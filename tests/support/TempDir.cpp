/*
 * Makes a uniquely named folder for a test, fills it on request, and deletes the tree when the
 * object goes.
 */
#include "tests/support/TempDir.h"

#include <stdlib.h>

#include <fstream>
#include <stdexcept>
#include <string>
#include <system_error>

namespace test_support {

TempDir::TempDir() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "corvellan-test-XXXXXX").string();
    // mkdtemp replaces the six X's in the buffer itself, so path_ may be set from pattern only
    // after this call.
    if (::mkdtemp(pattern.data()) == nullptr) {
        throw std::runtime_error("mkdtemp failed for " + pattern);
    }
    path_ = pattern;
}

TempDir::~TempDir() {
    // The error_code overload reports a failed removal here instead of throwing, since an
    // exception leaving a destructor would end the process.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

std::filesystem::path TempDir::Write(const std::filesystem::path& relative,
                                     std::string_view content) const {
    const auto full = path_ / relative;
    std::filesystem::create_directories(full.parent_path());
    std::ofstream out(full, std::ios::binary | std::ios::trunc);
    out.write(content.data(), static_cast<std::streamsize>(content.size()));
    if (!out) {
        throw std::runtime_error("write failed: " + full.string());
    }
    return full;
}

std::string TempDir::FileUrl(const std::filesystem::path& relative) const {
    return "file://" + std::filesystem::absolute(path_ / relative).string();
}

}  // namespace test_support

#pragma once
// A fresh folder under the system temp folder, removed with everything in it on destruction.

#include <filesystem>
#include <string_view>

namespace test_support {

class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& Path() const { return path_; }
    // Writes `content` to Path() / relative (folders created) and returns the full path.
    std::filesystem::path Write(const std::filesystem::path& relative,
                                std::string_view content) const;
    // "file://" + the absolute path of Path() / relative.
    std::string FileUrl(const std::filesystem::path& relative) const;

private:
    std::filesystem::path path_;
};

}  // namespace test_support

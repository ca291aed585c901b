#pragma once
// Packaged resources addressed by path without extension, as the game names them
// ("platforms/android/GameConfig" → resources/platforms/android/GameConfig.json).

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Error.h"

namespace engine {

class Resources {
public:
    explicit Resources(std::filesystem::path root) : root_(std::move(root)) {}

    // The file for a resource path: the exact name, else the first of .json, .txt, .bytes.
    Result<std::filesystem::path> Locate(std::string_view resourcePath) const;
    Result<std::string> LoadText(std::string_view resourcePath) const;
    // Fails before reading when the file is over `maxBytes`.
    Result<std::string> LoadText(std::string_view resourcePath, std::size_t maxBytes) const;
    Result<std::vector<std::uint8_t>> LoadBytes(std::string_view resourcePath) const;

    const std::filesystem::path& Root() const { return root_; }

    // Whole-file reads shared by the engine (bounded by maxBytes).
    static Result<std::string> ReadFile(const std::filesystem::path& path,
                                        std::size_t maxBytes = 256u << 20);

private:
    std::filesystem::path root_;
};

}  // namespace engine

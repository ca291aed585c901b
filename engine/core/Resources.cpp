/*
 * Turns a relative resource path into one file under the root folder and reads that file whole.
 * Both loaders go through Locate and then ReadFile, so the path checks and a size limit apply to
 * text and bytes alike. A failure at either step is handed up unchanged as the error of the
 * Result.
 */
#include "engine/core/Resources.h"

#include <fmt/format.h>

#include <fstream>

namespace engine {

Result<std::filesystem::path> Resources::Locate(std::string_view resourcePath) const {
    std::filesystem::path rel(resourcePath);
    if (resourcePath.empty() || rel.is_absolute()) {
        return Fail(fmt::format("resource path \"{}\" is not a relative path", resourcePath));
    }
    // Compared part by part, so "a/../b" is refused while a file name such as "a..b" passes.
    for (const auto& part : rel) {
        if (part == "..") {
            return Fail(
                fmt::format("resource path \"{}\" leaves the resources folder", resourcePath));
        }
    }
    std::error_code ec;
    auto base = root_ / rel;
    if (std::filesystem::is_regular_file(base, ec)) {
        return base;
    }
    for (const char* ext : {".json", ".txt", ".bytes"}) {
        auto candidate = base;
        // Adds to the whole name instead of replacing an extension: "maps/v1.2" is tried as
        // "maps/v1.2.json", not "maps/v1.json".
        candidate += ext;
        if (std::filesystem::is_regular_file(candidate, ec)) {
            return candidate;
        }
    }
    return Fail(fmt::format("resource \"{}\" not found under {}", resourcePath, root_.string()));
}

Result<std::string> Resources::LoadText(std::string_view resourcePath) const {
    // 256u << 20 is 268435456 bytes (256 MiB), the same limit as ReadFile's default.
    return LoadText(resourcePath, 256u << 20);
}

Result<std::string> Resources::LoadText(std::string_view resourcePath, std::size_t maxBytes) const {
    auto path = Locate(resourcePath);
    if (!path) {
        return std::unexpected(path.error());
    }
    return ReadFile(*path, maxBytes);
}

Result<std::vector<std::uint8_t>> Resources::LoadBytes(std::string_view resourcePath) const {
    auto text = LoadText(resourcePath);
    if (!text) {
        return std::unexpected(text.error());
    }
    return std::vector<std::uint8_t>(text->begin(), text->end());
}

Result<std::string> Resources::ReadFile(const std::filesystem::path& path, std::size_t maxBytes) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return Fail(fmt::format("cannot open {}", path.string()));
    }
    std::error_code ec;
    auto size = std::filesystem::file_size(path, ec);
    if (ec) {
        return Fail(fmt::format("cannot stat {}: {}", path.string(), ec.message()));
    }
    // Checked before the buffer is allocated, so an oversized file costs no memory.
    if (size > maxBytes) {
        return Fail(
            fmt::format("{} is {} bytes, over the limit of {}", path.string(), size, maxBytes));
    }
    std::string data(size, '\0');
    // Binary mode keeps the count equal to the size on disk. A file that has shrunk since then
    // fails here, while an empty file reads zero bytes and succeeds.
    if (!in.read(data.data(), static_cast<std::streamsize>(size))) {
        return Fail(fmt::format("cannot read {}", path.string()));
    }
    return data;
}

}  // namespace engine

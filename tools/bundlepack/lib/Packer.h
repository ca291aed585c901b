#pragma once
// Packs one scene folder into "<out>/<name>" and "<out>/<name>.manifest" for each
// output folder. The bundle holds scene.json first, then every PNG below the folder
// in byte order of their paths; the same folder always packs to the same bytes.
// Files are replaced atomically, the manifest last, so a reader that finds the
// manifest finds the bundle it describes.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Error.h"

namespace bundlepack {

struct PackOptions {
    std::filesystem::path sceneDir;
    std::vector<std::filesystem::path> outDirs;
    std::string name;  // empty: the scene folder's own name
    // false: a bundle of pictures only (promotion art); scene.json then joins if present.
    bool requireScene = true;
};

struct PackReport {
    std::string name;
    std::vector<std::string> entries;
    std::uint64_t bytes = 0;
    std::string sha256;
};

class Packer {
public:
    // Bundle names become file names on the device and in URLs.
    static bool IsValidName(const std::string& name);
    static engine::Result<PackReport> Pack(const PackOptions& options);
};

}  // namespace bundlepack

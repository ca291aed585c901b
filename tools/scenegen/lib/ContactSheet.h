#pragma once
// One picture showing many scenes: each scene's bottom picture, small, with
// its difference outlines drawn on it and its name underneath.

#include <filesystem>
#include <vector>

#include "engine/core/Error.h"

namespace scenegen {

class ContactSheet {
public:
    // Each path is a scene folder or a folder of scene folders.
    static engine::Result<int> Write(const std::filesystem::path& out,
                                     const std::vector<std::filesystem::path>& dirs,
                                     int columns = 5, int thumbWidth = 320);
};

}  // namespace scenegen

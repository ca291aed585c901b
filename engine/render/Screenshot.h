#pragma once
// Saves what the renderer shows as a PNG.

#include <filesystem>

#include "engine/core/Error.h"

namespace engine {

class Renderer;

class Screenshot {
public:
    // The frame drawn so far (call before Present on a window); creates folders.
    static Result<void> Save(Renderer& renderer, const std::filesystem::path& path);
};

}  // namespace engine

#include "engine/render/Screenshot.h"

#include <SDL2/SDL_image.h>

#include <system_error>

#include <fmt/format.h>

#include "engine/render/Renderer.h"

namespace engine {

Result<void> Screenshot::Save(Renderer& renderer, const std::filesystem::path& path) {
    auto pixels = renderer.ReadPixels();
    if (!pixels) {
        return Fail(pixels.error().message);
    }
    if (path.has_parent_path()) {
        std::error_code ec;
        std::filesystem::create_directories(path.parent_path(), ec);
        if (ec) {
            return Fail(
                fmt::format("cannot create {}: {}", path.parent_path().string(), ec.message()));
        }
    }
    if (IMG_SavePNG(pixels->get(), path.c_str()) != 0) {
        return Fail(fmt::format("cannot write {}: {}", path.string(), IMG_GetError()));
    }
    return {};
}

}  // namespace engine

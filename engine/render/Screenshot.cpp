#include "engine/render/Screenshot.h"

#include <png.h>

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
    // libpng's own writer: the game need not load an image library for its screenshots.
    SDL_Surface& surface = *pixels->get();
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(surface.w);
    image.height = static_cast<png_uint_32>(surface.h);
    image.format = PNG_FORMAT_RGBA;  // the byte order of the RGBA32 read-back
    // The stride counts components, one byte each here, so it is the pitch.
    if (png_image_write_to_file(&image, path.c_str(), 0, surface.pixels, surface.pitch, nullptr) ==
        0) {
        const std::string why = image.message;
        png_image_free(&image);
        return Fail(fmt::format("cannot write {}: {}", path.string(), why));
    }
    return {};
}

}  // namespace engine

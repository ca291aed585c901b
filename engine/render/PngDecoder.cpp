#include "engine/render/PngDecoder.h"

#include <SDL2/SDL_image.h>

#include <climits>
#include <cstddef>
#include <cstring>

#include "engine/core/Log.h"
#include "engine/render/PngHeader.h"

namespace engine {
namespace {

bool AllOpaque(const SDL_Surface& s) {
    for (int y = 0; y < s.h; ++y) {
        const auto* row = reinterpret_cast<const Uint32*>(
            static_cast<const std::uint8_t*>(s.pixels) + static_cast<std::ptrdiff_t>(y) * s.pitch);
        for (int x = 0; x < s.w; ++x) {
            if ((row[x] & 0xff000000u) != 0xff000000u) {
                return false;
            }
        }
    }
    return true;
}

}  // namespace

bool PngDecoder::Init() {
    // IMG_Init is not safe to race from decoding threads; callers run this on the main thread.
    static const bool ready = (IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG) != 0;
    if (!ready) {
        Log::Error("PNG decoding unavailable: {}", IMG_GetError());
    }
    return ready;
}

DecodedImage PngDecoder::Decode(std::span<const std::uint8_t> png) {
    DecodedImage image;
    bool& opaque = image.opaque;
    if (png.empty() || png.size() > static_cast<std::size_t>(INT32_MAX)) {
        return {};
    }
    if (auto ok = CheckPngHeader(png); !ok) {
        Log::Error("[PngDecoder] picture refused: {}", ok.error().message);
        return {};
    }
    SDL_RWops* rw = SDL_RWFromConstMem(png.data(), static_cast<int>(png.size()));
    if (!rw) {
        return {};
    }
    UniqueSurface decoded(IMG_LoadPNG_RW(rw));
    SDL_RWclose(rw);
    if (!decoded) {
        return {};
    }
    const Uint32 format = decoded->format->format;
    if (format == SDL_PIXELFORMAT_ARGB8888) {
        opaque = AllOpaque(*decoded);
        image.surface = std::move(decoded);
        return image;
    }
    // libpng hands over byte-order RGB or RGBA; SDL's generic blitter converts those
    // pixel by pixel, several times slower than these loops.
    const bool rgb = format == SDL_PIXELFORMAT_RGB24;
    if (!rgb && format != SDL_PIXELFORMAT_RGBA32) {
        UniqueSurface converted(
            SDL_ConvertSurfaceFormat(decoded.get(), SDL_PIXELFORMAT_ARGB8888, 0));
        opaque = converted && AllOpaque(*converted);
        image.surface = std::move(converted);
        return image;
    }
    UniqueSurface out(
        SDL_CreateRGBSurfaceWithFormat(0, decoded->w, decoded->h, 32, SDL_PIXELFORMAT_ARGB8888));
    if (!out) {
        return {};
    }
    const int w = decoded->w;
    std::uint32_t alpha = 0xff000000u;
    for (int y = 0; y < decoded->h; ++y) {
        const auto* src = static_cast<const std::uint8_t*>(decoded->pixels) +
                          static_cast<std::ptrdiff_t>(y) * decoded->pitch;
        auto* dst = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(out->pixels) +
                                                     static_cast<std::ptrdiff_t>(y) * out->pitch);
        // Fixed strides and whole words, so the compiler vectorises the loops.
        if (rgb) {
            // Word loads (one byte of the next pixel ignored); the row's last pixel byte-wise,
            // so no load passes the end of the picture.
            int x = 0;
            for (; x + 1 < w; ++x) {
                std::uint32_t v;
                std::memcpy(&v, src + 3 * x, 4);  // bytes R, G, B, next R
                dst[x] = 0xff000000u | ((v & 0xffu) << 16) | (v & 0xff00u) | ((v >> 16) & 0xffu);
            }
            for (; x < w; ++x) {
                const std::uint8_t* p = src + 3 * x;
                dst[x] = 0xff000000u | (std::uint32_t{p[0]} << 16) | (std::uint32_t{p[1]} << 8) |
                         std::uint32_t{p[2]};
            }
        } else {
            for (int x = 0; x < w; ++x) {
                std::uint32_t v;
                std::memcpy(&v, src + 4 * x, 4);  // bytes R, G, B, A
                const std::uint32_t argb =
                    (v & 0xff00ff00u) | ((v & 0xffu) << 16) | ((v >> 16) & 0xffu);
                alpha &= argb;
                dst[x] = argb;
            }
        }
    }
    opaque = (alpha & 0xff000000u) == 0xff000000u;
    image.surface = std::move(out);
    return image;
}

}  // namespace engine

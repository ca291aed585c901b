#pragma once
// PNG bytes to pixels in the renderer's texture format (ARGB8888), with the picture's
// opacity found on the way, so that uploading it on the main thread is one copy
// (Renderer::CreateTextureFromArgb). Decode runs on any thread once Init has run on the
// main thread; its cost is the decode plus one pass over the pixels.

#include <cstdint>
#include <span>

#include "engine/render/SdlHandles.h"

namespace engine {

struct DecodedImage {
    UniqueSurface surface;  // ARGB8888; null when the bytes are no readable PNG
    bool opaque = false;    // every pixel has full alpha
};

class PngDecoder {
public:
    // Once, on the main thread, before any Decode; false (logged) when PNG is unavailable.
    static bool Init();
    static DecodedImage Decode(std::span<const std::uint8_t> png);
};

}  // namespace engine

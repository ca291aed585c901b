#pragma once
// PNG bytes to pixels in the renderer's texture format (ARGB8888), written by libpng
// straight into the picture's own buffer (no intermediate copy, no zero fill), with the
// picture's opacity found row by row on the way, so that uploading it on the main thread
// is one copy (Renderer::CreateTextureFromArgb). Any thread once Init has run on the main
// thread. Bytes that are no PNG, are cut short or corrupt, or declare a size outside the
// header budget (PngHeader.h) give no surface; nothing of a failed picture is kept.

#include <cstdint>
#include <span>

#include "engine/render/SdlHandles.h"

namespace engine {

struct PngDecodeOptions {
    // The bytes are checked as a whole by their caller (a bundle's SHA-256 against its
    // manifest, which drops the picture on a mismatch): libpng's chunk CRCs and zlib's
    // Adler-32 would check the same bytes again.
    bool checkedByCaller = false;
    // Transparent pixels get their neighbours' colours here (EdgeBleed.h), on the
    // decoding thread instead of at upload.
    bool bleedEdges = false;
};

struct DecodedImage {
    UniqueSurface surface;   // ARGB8888; null when the bytes are no readable PNG
    bool opaque = false;     // every pixel has full alpha
    bool edgesBled = false;  // a transparent picture's edges were bled (options.bleedEdges)
};

// Pixels of someone else's: `height` rows of `pitch` bytes, each starting with `width`
// ARGB8888 pixels (a locked texture's own buffer).
struct PixelTarget {
    void* pixels = nullptr;
    int pitch = 0;
    int width = 0;
    int height = 0;
};

struct DecodedInto {
    bool decoded = false;  // false: the target holds garbage (a part of the rows, or none)
    bool opaque = false;
    bool edgesBled = false;
};

class PngDecoder {
public:
    // Kept for callers written against a decoder that needed set-up; always true.
    static bool Init();
    static DecodedImage Decode(std::span<const std::uint8_t> png, PngDecodeOptions options = {});
    // The same into `target`, which must be of the picture's size (else nothing decodes).
    static DecodedInto DecodeInto(std::span<const std::uint8_t> png, const PixelTarget& target,
                                  PngDecodeOptions options = {});
};

}  // namespace engine

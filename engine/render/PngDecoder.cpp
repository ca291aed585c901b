/*
 * Turns PNG bytes into 32-bit ARGB8888 pixels with libpng, either in a new SDL surface or straight
 * in memory the caller supplies. Both ways go through Run, which refuses a bad signature or header
 * before it creates any libpng state, then lets DecodeRows read the picture and frees that state
 * whether or not it worked. A libpng error jumps back into DecodeRows, which leaves a null pixel
 * pointer, and Run turns that into false. Edge bleeding comes last, and only for pictures with
 * some transparency.
 */
#include "engine/render/PngDecoder.h"

#include <png.h>

#include <climits>
#include <csetjmp>
#include <cstddef>
#include <cstring>

#include "engine/core/Log.h"
#include "engine/render/EdgeBleed.h"
#include "engine/render/PngHeader.h"

namespace engine {
namespace {

struct Reader {
    const std::uint8_t* at;
    std::size_t left;
};

// png_error does not return, so a request for more than is left copies nothing and ends the
// decode.
void ReadBytes(png_structp png, png_bytep out, png_size_t count) {
    auto* reader = static_cast<Reader*>(png_get_io_ptr(png));
    if (count > reader->left) {
        png_error(png, "picture data cut short");
    }
    std::memcpy(out, reader->at, count);
    reader->at += count;
    reader->left -= count;
}

// libpng's warnings (unknown chunks, sRGB profiles) say nothing about our pictures.
void IgnoreWarning(png_structp, png_const_charp) {}

// libpng requires that an error handler never returns; the jump lands at the setjmp in DecodeRows,
// which must still be running.
void OnError(png_structp png, png_const_charp) {
    png_longjmp(png, 1);
}

// Pixels SDL frees with the surface: the surface takes the buffer over.
UniqueSurface AdoptPixels(void* pixels, int w, int h) {
    SDL_Surface* s =
        SDL_CreateRGBSurfaceWithFormatFrom(pixels, w, h, 32, w * 4, SDL_PIXELFORMAT_ARGB8888);
    if (!s) {
        return nullptr;
    }
    // With SDL_PREALLOC set SDL would leave the pixels alone when it frees the surface. Once
    // cleared it calls SDL_free on them, so the buffer must come from SDL_malloc.
    s->flags &= ~static_cast<Uint32>(SDL_PREALLOC);
    return UniqueSurface(s);
}

// When decoding into a caller's target, `pixels` is that target's own memory and must not be freed
// here.
struct Decoded {
    void* pixels = nullptr;  // SDL_malloc'd, w * h * 4 bytes; null on failure
    int w = 0;
    int h = 0;
    bool opaque = false;
};

// Where the rows go: a buffer of the caller's (`into`), or one allocated once the size is
// known.
struct Destination {
    const PixelTarget* into = nullptr;
};

// Everything between setjmp and the last libpng call lives here, with no C++ object whose
// destructor a longjmp would skip.
void DecodeRows(png_structp png, png_infop info, bool checkedByCaller, Destination dest,
                Decoded& out) {
    // Set after setjmp and read after a longjmp: without volatile its value there would be
    // indeterminate, and the wrong pointer might be freed.
    void* volatile pixels = nullptr;
    if (setjmp(png_jmpbuf(png))) {
        if (!dest.into) {
            SDL_free(pixels);
        }
        out.pixels = nullptr;
        return;
    }
    // Checksum mismatches are then accepted silently. This has to be set before png_read_info,
    // which already reads chunks.
    if (checkedByCaller) {
        png_set_crc_action(png, PNG_CRC_QUIET_USE, PNG_CRC_QUIET_USE);
        png_set_option(png, PNG_IGNORE_ADLER32, PNG_OPTION_ON);
    }
    const PngBudget budget;
    png_set_user_limits(png, budget.maxSide, budget.maxSide);
    png_read_info(png, info);
    const png_uint_32 w = png_get_image_width(png, info);
    const png_uint_32 h = png_get_image_height(png, info);
    // Multiplied in 64 bits: 65536 by 65536 would wrap to 0 in 32 bits and pass.
    if (w == 0 || h == 0 || std::uint64_t{w} * h > budget.maxPixels) {
        png_error(png, "picture size outside the budget");
    }
    const int colour = png_get_color_type(png, info);
    const int depth = png_get_bit_depth(png, info);
    const bool trns = png_get_valid(png, info, PNG_INFO_tRNS) != 0;
    // From here to png_set_bgr every colour type is brought to four bytes a pixel. A 2-bit grey of
    // value 2 without tRNS becomes 170, is copied to three channels and gets the filler 255: bytes
    // 170, 170, 170, 255.
    if (colour == PNG_COLOR_TYPE_PALETTE) {
        png_set_palette_to_rgb(png);
    }
    if (colour == PNG_COLOR_TYPE_GRAY && depth < 8) {
        png_set_expand_gray_1_2_4_to_8(png);
    }
    if (trns) {
        png_set_tRNS_to_alpha(png);
    }
    if (depth == 16) {
        png_set_strip_16(png);
    }
    if (colour == PNG_COLOR_TYPE_GRAY || colour == PNG_COLOR_TYPE_GRAY_ALPHA) {
        png_set_gray_to_rgb(png);
    }
    const bool alpha = trns || (colour & PNG_COLOR_MASK_ALPHA) != 0;
    if (!alpha) {
        png_set_filler(png, 0xff, PNG_FILLER_AFTER);
    }
    png_set_bgr(png);  // bytes B, G, R, A: ARGB8888 in a little-endian word
    const int passes = png_set_interlace_handling(png);
    // Applies the transforms requested above, so the row size checked next is that of the
    // converted rows; they must all be set before it.
    png_read_update_info(png, info);
    const std::size_t rowBytes = std::size_t{w} * 4;
    if (png_get_rowbytes(png, info) != rowBytes) {
        png_error(png, "unexpected row layout");
    }
    std::size_t pitch = rowBytes;
    if (dest.into) {
        // The size must match exactly, but the pitch may be larger: at width 100 a row takes 400
        // bytes, and a pitch of 512 leaves 112 untouched.
        if (dest.into->width != static_cast<int>(w) || dest.into->height != static_cast<int>(h) ||
            dest.into->pitch < 0 || static_cast<std::size_t>(dest.into->pitch) < rowBytes) {
            png_error(png, "picture size differs from its target");
        }
        pitch = static_cast<std::size_t>(dest.into->pitch);
        pixels = dest.into->pixels;
    } else {
        pixels = SDL_malloc(pitch * h);
    }
    if (!pixels) {
        png_error(png, "out of memory");
    }
    auto* base = static_cast<png_bytep>(pixels);
    // Keeps its top byte at 0xff only while each alpha is 0xff; one alpha of 0x80 makes it
    // 0x80000000. The colour bits start at zero and stay so, which allows the plain comparison at
    // the end.
    std::uint32_t opaqueAnd = 0xff000000u;
    for (int pass = 0; pass < passes; ++pass) {
        for (png_uint_32 y = 0; y < h; ++y) {
            png_bytep row = base + pitch * y;
            png_read_row(png, row, nullptr);
            // An interlaced picture fills its rows over several passes, so alpha is complete only
            // in the last.
            if (alpha && pass == passes - 1) {
                // While the row is in cache; whole words, so the loop vectorises.
                std::uint32_t rowAnd = 0xffffffffu;
                for (std::size_t x = 0; x < rowBytes; x += 4) {
                    std::uint32_t v;
                    std::memcpy(&v, row + x, 4);
                    rowAnd &= v;
                }
                opaqueAnd &= rowAnd;
            }
        }
    }
    if (!checkedByCaller) {
        png_read_end(png, nullptr);  // a stream cut after its last row still fails
    }
    // Set only after the last libpng call that can jump, since non-null pixels mean success to
    // Run.
    out.pixels = pixels;
    out.w = static_cast<int>(w);
    out.h = static_cast<int>(h);
    out.opaque = !alpha || opaqueAnd == 0xff000000u;
}

}  // namespace

bool PngDecoder::Init() {
    return true;  // libpng needs no set-up
}

namespace {

// libpng over `png` into `dest`; false when the bytes are no readable PNG within budget.
bool Run(std::span<const std::uint8_t> png, PngDecodeOptions options, Destination dest,
         Decoded& decoded) {
    if (png.size() < 8 || png.size() > static_cast<std::size_t>(INT32_MAX) ||
        png_sig_cmp(png.data(), 0, 8) != 0) {
        return false;
    }
    if (auto ok = CheckPngHeader(png); !ok) {
        Log::Error("[PngDecoder] picture refused: {}", ok.error().message);
        return false;
    }
    png_structp reader =
        png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, &OnError, &IgnoreWarning);
    if (!reader) {
        return false;
    }
    png_infop info = png_create_info_struct(reader);
    if (!info) {
        png_destroy_read_struct(&reader, nullptr, nullptr);
        return false;
    }
    // libpng keeps a pointer to this, so it must outlive DecodeRows.
    Reader source{png.data(), png.size()};
    png_set_read_fn(reader, &source, &ReadBytes);
    DecodeRows(reader, info, options.checkedByCaller, dest, decoded);
    png_destroy_read_struct(&reader, &info, nullptr);
    return decoded.pixels != nullptr;
}

}  // namespace

DecodedImage PngDecoder::Decode(std::span<const std::uint8_t> png, PngDecodeOptions options) {
    Decoded decoded;
    if (!Run(png, options, {}, decoded)) {
        return {};
    }
    DecodedImage image;
    image.surface = AdoptPixels(decoded.pixels, decoded.w, decoded.h);
    if (!image.surface) {
        // Without a surface nobody else owns the buffer.
        SDL_free(decoded.pixels);
        return {};
    }
    image.opaque = decoded.opaque;
    if (options.bleedEdges && !image.opaque) {
        BleedEdges(*image.surface);
        image.edgesBled = true;
    }
    return image;
}

// On failure the target may already hold some decoded rows, so its contents count only when
// `decoded` is true.
DecodedInto PngDecoder::DecodeInto(std::span<const std::uint8_t> png, const PixelTarget& target,
                                   PngDecodeOptions options) {
    Decoded decoded;
    if (!Run(png, options, {.into = &target}, decoded)) {
        return {};
    }
    DecodedInto out{.decoded = true, .opaque = decoded.opaque};
    if (options.bleedEdges && !out.opaque) {
        // A view of the target's pixels: SDL frees nothing of it.
        UniqueSurface view(SDL_CreateRGBSurfaceWithFormatFrom(target.pixels, target.width,
                                                              target.height, 32, target.pitch,
                                                              SDL_PIXELFORMAT_ARGB8888));
        // The rows are decoded by now, but without the view they cannot be bled as asked, so the
        // whole call reports failure.
        if (!view) {
            return {};
        }
        BleedEdges(*view);
        out.edgesBled = true;
    }
    return out;
}

}  // namespace engine

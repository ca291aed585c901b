// engine::PngDecoder::Decode (pictures out of downloaded bundles, decoded before the
// bundle's hash is known): any bytes give a surface within the header budget or none,
// with and without libpng's own checksums; a picture said to be opaque is; decoded into
// a buffer of its size instead, it gives the same pixels and writes nothing past it.

#include <SDL2/SDL.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <vector>

#include "engine/render/PngDecoder.h"
#include "engine/render/PngHeader.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::QuietLog();
    return fuzz::Run([&] {
        const std::span<const std::uint8_t> bytes(data, size);
        const engine::PngBudget budget;
        for (const bool checked : {false, true}) {
            auto image = engine::PngDecoder::Decode(
                bytes, {.checkedByCaller = checked, .bleedEdges = checked});
            if (!image.surface) {
                continue;
            }
            const SDL_Surface& s = *image.surface;
            FUZZ_CHECK(s.format->format == SDL_PIXELFORMAT_ARGB8888);
            FUZZ_CHECK(s.w > 0 && s.h > 0);
            FUZZ_CHECK(static_cast<std::uint64_t>(s.w) * s.h <= budget.maxPixels);
            FUZZ_CHECK(s.pitch == s.w * 4);
            bool opaque = true;
            for (int y = 0; y < s.h; ++y) {
                const auto* row = static_cast<const std::uint8_t*>(s.pixels) + y * s.pitch;
                for (int x = 0; x < s.w; ++x) {
                    opaque = opaque && row[x * 4 + 3] == 0xff;
                }
            }
            FUZZ_CHECK(opaque == image.opaque);
            // Into a buffer of exactly the picture's size (a locked texture's): the same
            // pixels, nothing written past it.
            if (static_cast<std::uint64_t>(s.w) * s.h <= (1u << 20)) {
                std::vector<std::uint8_t> target(static_cast<std::size_t>(s.pitch) * s.h);
                const auto into = engine::PngDecoder::DecodeInto(
                    bytes, {target.data(), s.pitch, s.w, s.h},
                    {.checkedByCaller = checked, .bleedEdges = checked});
                FUZZ_CHECK(into.decoded && into.opaque == image.opaque);
                FUZZ_CHECK(std::memcmp(target.data(), s.pixels, target.size()) == 0);
            }
        }
        // Declared one way, decoded into a buffer of that size whatever the rows hold.
        if (const auto size = engine::ReadPngSize(bytes, budget);
            size && static_cast<std::uint64_t>(size->width) * size->height <= (1u << 20)) {
            std::vector<std::uint8_t> target(static_cast<std::size_t>(size->width) * 4 *
                                             static_cast<std::size_t>(size->height));
            (void)engine::PngDecoder::DecodeInto(
                bytes, {target.data(), size->width * 4, size->width, size->height},
                {.checkedByCaller = true, .bleedEdges = true});
        }
    });
}

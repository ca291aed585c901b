/*
 * Encodes small pictures in memory with libpng and checks the decoder's output against SDL_image,
 * pixel by pixel. Encode turns a PngShape into PNG bytes, Reference loads the same bytes by the
 * other route, and Pixel reads both results as ARGB8888 values. The parameterised tests run each
 * entry of kKinds through decoding to a new surface and into a caller's buffer. The plain tests
 * cover input that must be refused, targets that do not fit, and edge bleeding.
 */
#include "engine/render/PngDecoder.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>
#include <png.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/render/EdgeBleed.h"

namespace {

using engine::PngDecoder;

struct PngShape {
    const char* name;
    int width, height, colour, depth;
    bool interlaced = false;
    bool transparency = false;  // a tRNS chunk
};

// libpng's write callback: the io pointer is the vector given to png_set_write_fn, and each piece
// of output is appended in order. That vector has to stay alive until png_write_end returns.
void Append(png_structp png, png_bytep data, png_size_t size) {
    auto* out = static_cast<std::vector<std::uint8_t>*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + size);
}

// A PNG of any kind libpng writes, its samples a fixed pattern.
std::vector<std::uint8_t> Encode(const PngShape& shape) {
    std::vector<std::uint8_t> out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    png_set_write_fn(png, &out, &Append, nullptr);
    png_set_IHDR(png, info, shape.width, shape.height, shape.depth, shape.colour,
                 shape.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    const bool palette = shape.colour == PNG_COLOR_TYPE_PALETTE;
    if (palette) {
        png_color colours[4] = {{250, 10, 10}, {10, 250, 10}, {10, 10, 250}, {90, 90, 90}};
        png_set_PLTE(png, info, colours, 4);
        if (shape.transparency) {
            // Only the first two palette entries get an alpha, 0 and 128; by the PNG rules the
            // entries past the end of the list are opaque.
            png_byte alpha[2] = {0, 128};
            png_set_tRNS(png, info, alpha, 2, nullptr);
        }
    } else if (shape.transparency) {
        png_color_16 key{};
        png_set_tRNS(png, info, nullptr, 0, &key);
    }
    png_write_info(png, info);
    const int channels = png_get_channels(png, info);
    // Rows are packed into whole bytes, hence the rounding up: 7 pixels at 2 bits are 14 bits, and
    // (14 + 7) / 8 gives 2 bytes.
    const std::size_t rowBytes =
        (static_cast<std::size_t>(shape.width) * channels * shape.depth + 7) / 8;
    std::vector<std::uint8_t> samples(rowBytes * shape.height);
    // Palette bytes at depth 8 cycle through 0 to 3. At a lower depth 0x1b is used, which in 2-bit
    // pixels reads 00 01 10 11, the indices 0, 1, 2, 3. Other kinds get a pattern that wraps at
    // 256.
    for (std::size_t i = 0; i < samples.size(); ++i) {
        // Palette indices must stay below the palette's size.
        samples[i] = palette ? static_cast<std::uint8_t>(shape.depth == 8 ? i % 4 : 0x1b)
                             : static_cast<std::uint8_t>(i * 37 + i / 7);
    }
    std::vector<png_bytep> rows(shape.height);
    for (int y = 0; y < shape.height; ++y) {
        rows[y] = samples.data() + rowBytes * y;
    }
    // Takes full-size rows for Adam7 too, since png_write_image makes the interlace passes itself.
    png_write_image(png, rows.data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return out;
}

// What SDL_image makes of the same bytes, converted to ARGB8888 by SDL.
engine::UniqueSurface Reference(const std::vector<std::uint8_t>& bytes) {
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    engine::UniqueSurface loaded(IMG_LoadPNG_RW(rw));
    // IMG_LoadPNG_RW leaves the stream open, so it is closed here, ahead of the null check, on
    // success and failure alike.
    SDL_RWclose(rw);
    if (!loaded) {
        return nullptr;
    }
    return engine::UniqueSurface(
        SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_ARGB8888, 0));
}

Uint32 Pixel(const SDL_Surface& s, int x, int y) {
    Uint32 v;
    // Copying the bytes out avoids an unaligned or wrongly typed read. The offset counts 4 bytes
    // per pixel, so the surface must be a 32-bit one; in ARGB8888 the top byte of the result is
    // alpha.
    std::memcpy(&v, static_cast<const Uint8*>(s.pixels) + y * s.pitch + x * 4, 4);
    return v;
}

// The first field becomes part of the test's name, so it must be unique and hold only letters,
// digits and underscores. The flags at the end, where given, are interlaced and then transparency.
const PngShape kKinds[] = {
    {"rgb8", 9, 7, PNG_COLOR_TYPE_RGB, 8},
    {"rgba8", 9, 7, PNG_COLOR_TYPE_RGBA, 8},
    {"rgba16_interlaced", 11, 9, PNG_COLOR_TYPE_RGBA, 16, true},
    {"rgb8_interlaced", 13, 5, PNG_COLOR_TYPE_RGB, 8, true},
    {"palette8", 6, 6, PNG_COLOR_TYPE_PALETTE, 8},
    {"palette2_translucent", 7, 5, PNG_COLOR_TYPE_PALETTE, 2, false, true},
    {"gray1", 11, 3, PNG_COLOR_TYPE_GRAY, 1},
    {"gray8", 5, 4, PNG_COLOR_TYPE_GRAY, 8},
    {"gray_alpha8", 6, 6, PNG_COLOR_TYPE_GRAY_ALPHA, 8},
};

class DecoderKinds : public testing::TestWithParam<PngShape> {
protected:
    static void SetUpTestSuite() { ASSERT_TRUE(PngDecoder::Init()); }
};

TEST_P(DecoderKinds, GiveTheSamePixelsAsSdlImageWithTheirOpacity) {
    const auto bytes = Encode(GetParam());
    auto reference = Reference(bytes);
    ASSERT_NE(reference, nullptr) << IMG_GetError();
    for (const bool checked : {false, true}) {
        auto image = PngDecoder::Decode(bytes, {.checkedByCaller = checked});
        ASSERT_NE(image.surface, nullptr);
        const SDL_Surface& s = *image.surface;
        ASSERT_EQ(s.format->format, SDL_PIXELFORMAT_ARGB8888);
        ASSERT_EQ(s.w, reference->w);
        ASSERT_EQ(s.h, reference->h);
        // Worked out from the pixels, not from the colour type: a single alpha below 0xff makes
        // the expected flag false.
        bool opaque = true;
        for (int y = 0; y < s.h; ++y) {
            for (int x = 0; x < s.w; ++x) {
                ASSERT_EQ(Pixel(s, x, y), Pixel(*reference, x, y)) << x << "," << y;
                opaque = opaque && (Pixel(s, x, y) >> 24) == 0xff;
            }
        }
        EXPECT_EQ(image.opaque, opaque);
        EXPECT_FALSE(image.edgesBled);
    }
}

TEST_P(DecoderKinds, DecodedIntoAPaddedTargetGiveTheSamePixelsAndLeaveThePaddingAlone) {
    const auto bytes = Encode(GetParam());
    auto image = PngDecoder::Decode(bytes, {.checkedByCaller = true, .bleedEdges = true});
    ASSERT_NE(image.surface, nullptr);
    const int w = image.surface->w, h = image.surface->h;
    // Twelve spare bytes per row: a width of 9 gives a pitch of 48, with bytes 36 to 47 as
    // padding. The 0xab fill shows whether a row was written past its end.
    const int pitch = w * 4 + 12;
    std::vector<std::uint8_t> buffer(static_cast<std::size_t>(pitch) * h, 0xab);
    const engine::PixelTarget target{buffer.data(), pitch, w, h};
    const auto into =
        PngDecoder::DecodeInto(bytes, target, {.checkedByCaller = true, .bleedEdges = true});
    ASSERT_TRUE(into.decoded);
    EXPECT_EQ(into.opaque, image.opaque);
    EXPECT_EQ(into.edgesBled, image.edgesBled);
    for (int y = 0; y < h; ++y) {
        const std::uint8_t* row = buffer.data() + static_cast<std::size_t>(y) * pitch;
        ASSERT_EQ(
            std::memcmp(row,
                        static_cast<const Uint8*>(image.surface->pixels) + y * image.surface->pitch,
                        static_cast<std::size_t>(w) * 4),
            0)
            << "row " << y;
        for (int x = w * 4; x < pitch; ++x) {
            ASSERT_EQ(row[x], 0xab) << "padding of row " << y;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Kinds, DecoderKinds, testing::ValuesIn(kKinds),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PngDecoderTest, CutOrDamagedPicturesGiveNothing) {
    const auto whole = Encode({"rgba", 64, 48, PNG_COLOR_TYPE_RGBA, 8});
    ASSERT_NE(PngDecoder::Decode(whole).surface, nullptr);
    // The lengths fall on the format's seams: nothing, one byte short of the 8-byte signature, the
    // signature alone, the header cut after the width, the header chunk just complete (8 + 25),
    // half the file, and one byte into the chunk ahead of the 12-byte end chunk.
    for (const std::size_t keep : {std::size_t{0}, std::size_t{7}, std::size_t{8}, std::size_t{20},
                                   std::size_t{33}, whole.size() / 2, whole.size() - 13}) {
        const std::vector<std::uint8_t> cut(whole.begin(),
                                            whole.begin() + static_cast<std::ptrdiff_t>(keep));
        for (const bool checked : {false, true}) {
            EXPECT_EQ(PngDecoder::Decode(cut, {.checkedByCaller = checked}).surface, nullptr)
                << keep << " bytes kept";
        }
    }
    // The end marker missing: the rows are all there, but a picture nobody vouches for
    // must be whole.
    const std::vector<std::uint8_t> noEnd(whole.begin(), whole.end() - 12);
    EXPECT_EQ(PngDecoder::Decode(noEnd).surface, nullptr);
    // A flipped byte in the compressed rows fails libpng's and zlib's checks.
    auto flipped = whole;
    // The last 12 bytes are the end chunk and the 4 before them the data chunk's CRC, so 20 from
    // the end is the fourth-last byte of that chunk's data.
    flipped[flipped.size() - 20] ^= 0x5a;
    EXPECT_EQ(PngDecoder::Decode(flipped).surface, nullptr);
    // Not a PNG at all, and a header declaring far more pixels than the budget.
    const std::string text = "GIF89a not a png at all";
    EXPECT_EQ(PngDecoder::Decode({reinterpret_cast<const std::uint8_t*>(text.data()), text.size()})
                  .surface,
              nullptr);
    auto huge = whole;
    const std::uint8_t side[4] = {0, 0, 0x4e, 0x20};  // 20000
    // The width sits at offset 16, after the signature (8), chunk length (4) and chunk type (4),
    // and the height follows at 20. Both are big-endian.
    std::memcpy(huge.data() + 16, side, 4);
    std::memcpy(huge.data() + 20, side, 4);
    EXPECT_EQ(PngDecoder::Decode(huge, {.checkedByCaller = true}).surface, nullptr);
}

TEST(PngDecoderTest, ATargetOfAnotherSizeOrACutPictureDecodesNothing) {
    const auto whole = Encode({"rgba", 16, 12, PNG_COLOR_TYPE_RGBA, 8});
    // Larger than any case needs (16 by 13 pixels take 832 bytes), so rows written by mistake
    // would still land inside the buffer.
    std::vector<std::uint8_t> buffer(64 * 64 * 4);
    struct Case {
        const char* what;
        int pitch, width, height;
        std::size_t keep;
    } const cases[] = {
        {"narrower", 15 * 4, 15, 12, whole.size()},
        {"taller", 16 * 4, 16, 13, whole.size()},
        {"pitch short of a row", 16 * 4 - 4, 16, 12, whole.size()},
        {"rows cut short", 16 * 4, 16, 12, whole.size() / 2},
    };
    for (const auto& c : cases) {
        const std::vector<std::uint8_t> bytes(whole.begin(),
                                              whole.begin() + static_cast<std::ptrdiff_t>(c.keep));
        EXPECT_FALSE(
            PngDecoder::DecodeInto(bytes, {buffer.data(), c.pitch, c.width, c.height}).decoded)
            << c.what;
    }
}

TEST(PngDecoderTest, EdgesAreBledOnTheDecodingThreadOnlyForTransparentPictures) {
    const auto cutOut = Encode({"rgba", 12, 10, PNG_COLOR_TYPE_RGBA, 8});
    auto plain = PngDecoder::Decode(cutOut);
    auto bled = PngDecoder::Decode(cutOut, {.bleedEdges = true});
    ASSERT_NE(plain.surface, nullptr);
    ASSERT_NE(bled.surface, nullptr);
    ASSERT_FALSE(plain.opaque);
    EXPECT_TRUE(bled.edgesBled);
    // Bleeding the plain copy separately gives the expected picture, so the option must match a
    // BleedEdges call pixel for pixel.
    engine::BleedEdges(*plain.surface);
    for (int y = 0; y < plain.surface->h; ++y) {
        for (int x = 0; x < plain.surface->w; ++x) {
            ASSERT_EQ(Pixel(*bled.surface, x, y), Pixel(*plain.surface, x, y));
        }
    }
    auto opaque =
        PngDecoder::Decode(Encode({"rgb", 12, 10, PNG_COLOR_TYPE_RGB, 8}), {.bleedEdges = true});
    ASSERT_NE(opaque.surface, nullptr);
    EXPECT_TRUE(opaque.opaque);
    EXPECT_FALSE(opaque.edgesBled);
}

}  // namespace

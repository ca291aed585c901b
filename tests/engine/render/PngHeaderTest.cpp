/*
 * Builds the first 24 bytes of a PNG by hand and checks that the header check accepts or refuses
 * them by the declared size, with no image data present.
 */
#include "engine/render/PngHeader.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

std::vector<std::uint8_t> Header(std::uint32_t w, std::uint32_t h) {
    std::vector<std::uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n',
                                     0,    0,   0,   13,  'I',  'H',  'D',  'R'};
    for (std::uint32_t v : {w, h}) {
        for (int shift = 24; shift >= 0; shift -= 8) {
            png.push_back(static_cast<std::uint8_t>(v >> shift));
        }
    }
    return png;
}

TEST(PngHeader, SizesOutsideTheBudgetAreRefusedFromTheHeader) {
    struct Case {
        std::uint32_t w, h;
        bool ok;
    };
    // 4096 by 4096 and 8192 by 2048 are both 16777216 pixels and pass; 8193 by 1 is refused for
    // its long side, though its area is tiny.
    const Case cases[] = {{1024, 768, true},   {4096, 4096, true},     {8192, 2048, true},
                          {8192, 8192, false}, {20000, 20000, false},  {8193, 1, false},
                          {0, 768, false},     {1, 0xffffffffu, false}};
    for (const auto& c : cases) {
        EXPECT_EQ(engine::CheckPngHeader(Header(c.w, c.h)).has_value(), c.ok) << c.w << "x" << c.h;
    }
}

TEST(PngHeader, ACutShortHeaderFailsAndOtherBytesAreLeftToTheDecoder) {
    auto cut = Header(100, 100);
    // Keeps the whole signature and the chunk length, but nothing of the width.
    cut.resize(12);
    EXPECT_FALSE(engine::CheckPngHeader(cut));
    const std::vector<std::uint8_t> gif = {'G', 'I', 'F', '8', '9', 'a'};
    EXPECT_TRUE(engine::CheckPngHeader(gif));
}

}  // namespace

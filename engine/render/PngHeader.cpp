/*
 * Reads the width and height a PNG states at fixed offsets near its start and refuses those
 * outside a budget, before any decoding. CheckPngHeader does the judging; ReadPngSize repeats the
 * signature test, then relies on it before reading the numbers.
 */
#include "engine/render/PngHeader.h"

#include <algorithm>

#include <fmt/format.h>

namespace engine {

namespace {

bool LooksLikePng(std::span<const std::uint8_t> head) {
    static constexpr std::uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    return head.size() >= sizeof kSignature &&
           std::equal(kSignature, kSignature + sizeof kSignature, head.begin());
}

// Most significant byte first: 00 00 04 00 gives 1024. The caller ensures that at + 3 is in range.
std::uint32_t Be32(std::span<const std::uint8_t> head, std::size_t at) {
    return static_cast<std::uint32_t>(head[at]) << 24 |
           static_cast<std::uint32_t>(head[at + 1]) << 16 |
           static_cast<std::uint32_t>(head[at + 2]) << 8 | static_cast<std::uint32_t>(head[at + 3]);
}

}  // namespace

std::optional<PngSize> ReadPngSize(std::span<const std::uint8_t> head, PngBudget budget) {
    if (!LooksLikePng(head) || !CheckPngHeader(head, budget)) {
        return std::nullopt;
    }
    return PngSize{static_cast<int>(Be32(head, 16)), static_cast<int>(Be32(head, 20))};
}

Result<void> CheckPngHeader(std::span<const std::uint8_t> head, PngBudget budget) {
    if (!LooksLikePng(head)) {
        return {};
    }
    // 8 signature bytes, 8 of chunk length and type, then 4 each for width and height.
    if (head.size() < 24) {
        return Fail("picture header cut short");
    }
    const std::uint32_t w = Be32(head, 16), h = Be32(head, 20);
    if (w == 0 || h == 0 || w > budget.maxSide || h > budget.maxSide) {
        return Fail(fmt::format("picture size {}x{} outside 1..{}", w, h, budget.maxSide));
    }
    // 8192×8192 passes the side test but is 67,108,864 pixels, over the default 16,777,216.
    if (std::uint64_t{w} * h > budget.maxPixels) {
        return Fail(
            fmt::format("picture size {}x{} over the budget of {} pixels", w, h, budget.maxPixels));
    }
    return {};
}

}  // namespace engine

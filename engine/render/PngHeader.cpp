#include "engine/render/PngHeader.h"

#include <algorithm>

#include <fmt/format.h>

namespace engine {

Result<void> CheckPngHeader(std::span<const std::uint8_t> head, PngBudget budget) {
    static constexpr std::uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (head.size() < sizeof kSignature ||
        !std::equal(kSignature, kSignature + sizeof kSignature, head.begin())) {
        return {};
    }
    if (head.size() < 24) {
        return Fail("picture header cut short");
    }
    auto be32 = [&](std::size_t at) {
        return static_cast<std::uint32_t>(head[at]) << 24 |
               static_cast<std::uint32_t>(head[at + 1]) << 16 |
               static_cast<std::uint32_t>(head[at + 2]) << 8 |
               static_cast<std::uint32_t>(head[at + 3]);
    };
    const std::uint32_t w = be32(16), h = be32(20);
    if (w == 0 || h == 0 || w > budget.maxSide || h > budget.maxSide) {
        return Fail(fmt::format("picture size {}x{} outside 1..{}", w, h, budget.maxSide));
    }
    if (std::uint64_t{w} * h > budget.maxPixels) {
        return Fail(
            fmt::format("picture size {}x{} over the budget of {} pixels", w, h, budget.maxPixels));
    }
    return {};
}

}  // namespace engine

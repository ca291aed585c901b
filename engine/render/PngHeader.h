#pragma once
// The size a PNG declares in its header, checked before anything is decoded: pictures
// come from downloaded bundles, and a small file can declare a huge image (20000×20000
// is 1.6 GB of pixels from a 1.6 MB file).
//
// Bounds: each side 1..8192 and at most 16 Mpx in all (64 MB decoded). Our scenes are
// 1024×768 and UI pictures smaller, so the budget leaves ample room.

#include <cstdint>
#include <optional>
#include <span>

#include "engine/core/Error.h"

namespace engine {

struct PngBudget {
    std::uint32_t maxSide = 8192;
    std::uint64_t maxPixels = 16ull << 20;
};

// Fails when the bytes start like a PNG and the declared size is outside the budget, or
// when they start like a PNG but the header is cut short. Bytes that are no PNG pass:
// the decoder decides about them.
Result<void> CheckPngHeader(std::span<const std::uint8_t> head, PngBudget budget = {});

struct PngSize {
    int width = 0;
    int height = 0;
};
// The size a PNG declares, when the bytes start like one within the budget.
std::optional<PngSize> ReadPngSize(std::span<const std::uint8_t> head, PngBudget budget = {});

}  // namespace engine

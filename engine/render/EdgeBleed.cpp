#include "engine/render/EdgeBleed.h"

#include <cstddef>
#include <utility>
#include <vector>

namespace engine {

void BleedEdges(SDL_Surface& s) {
    // A pixel of all zeroes is transparent and has no colour yet; any other counts as a
    // source. Each ring reads the picture as the ring before left it, so its changes are
    // gathered first and written after.
    auto row = [&](int y) {
        return reinterpret_cast<Uint32*>(static_cast<Uint8*>(s.pixels) +
                                         static_cast<std::ptrdiff_t>(y) * s.pitch);
    };
    std::vector<std::pair<Uint32*, Uint32>> changes;
    for (int ring = 0; ring < 2; ++ring) {
        changes.clear();
        for (int y = 0; y < s.h; ++y) {
            Uint32* r = row(y);
            const Uint32* above = y > 0 ? row(y - 1) : nullptr;
            const Uint32* below = y + 1 < s.h ? row(y + 1) : nullptr;
            for (int x = 0; x < s.w; ++x) {
                if (r[x] != 0) {
                    continue;  // visible, or already given a colour
                }
                Uint32 q = 0;
                if (x > 0 && r[x - 1] != 0) {
                    q = r[x - 1];
                } else if (x + 1 < s.w && r[x + 1] != 0) {
                    q = r[x + 1];
                } else if (above && above[x] != 0) {
                    q = above[x];
                } else if (below && below[x] != 0) {
                    q = below[x];
                } else {
                    continue;
                }
                changes.emplace_back(&r[x], q & 0x00ffffffu);
            }
        }
        if (changes.empty()) {
            return;
        }
        for (auto [pixel, colour] : changes) {
            *pixel = colour;
        }
    }
}

}  // namespace engine

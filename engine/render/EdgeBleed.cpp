#include "engine/render/EdgeBleed.h"

#include <algorithm>
#include <cstddef>
#include <utility>
#include <vector>

namespace engine {

void BleedEdges(SDL_Surface& s) {
    constexpr Uint32 kAlpha = 0xff000000u;  // ARGB8888
    std::vector<Uint32> next;
    for (int ring = 0; ring < 2; ++ring) {
        auto row = [&](int y) {
            return reinterpret_cast<Uint32*>(static_cast<Uint8*>(s.pixels) +
                                             static_cast<std::ptrdiff_t>(y) * s.pitch);
        };
        next.assign(static_cast<std::size_t>(s.w) * static_cast<std::size_t>(s.h), 0);
        bool changed = false;
        for (int y = 0; y < s.h; ++y) {
            for (int x = 0; x < s.w; ++x) {
                Uint32 p = row(y)[x];
                next[static_cast<std::size_t>(y) * s.w + x] = p;
                if ((p & kAlpha) != 0 || (p & 0x00ffffffu) != 0) {
                    continue;  // visible, or already given a colour
                }
                for (auto [dx, dy] : {std::pair{-1, 0}, {1, 0}, {0, -1}, {0, 1}}) {
                    int nx = x + dx, ny = y + dy;
                    if (nx < 0 || ny < 0 || nx >= s.w || ny >= s.h) {
                        continue;
                    }
                    Uint32 q = row(ny)[nx];
                    if ((q & kAlpha) != 0 || (q & 0x00ffffffu) != 0) {
                        next[static_cast<std::size_t>(y) * s.w + x] = q & 0x00ffffffu;
                        changed = true;
                        break;
                    }
                }
            }
        }
        if (!changed) {
            return;
        }
        for (int y = 0; y < s.h; ++y) {
            std::copy_n(&next[static_cast<std::size_t>(y) * s.w], s.w, row(y));
        }
    }
}

}  // namespace engine

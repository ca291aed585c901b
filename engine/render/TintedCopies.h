#pragma once
// Pictures drawn with a tint (coloured text, tinted icons and panels), kept as copies with
// the tint already in their pixels. SDL's software renderer blends a tinted or faded copy
// through its slow generic blitter, several times the cost of its plain alpha blend; a
// copy made once and drawn untinted takes the fast one. Only a tint that stays is worth a
// copy: one is made the second frame the same picture, part and tint are drawn, so fades
// and colour tweens never fill the cache. Copies unused for a while are dropped, and the
// whole is held to a byte budget. Main thread, one renderer.

#include <SDL2/SDL.h>

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Texture.h"

namespace engine {

class Renderer;

class TintedCopies {
public:
    // Pixels of copies held at most, and pixels of one copy at most.
    static constexpr std::size_t kBudgetBytes = 24u << 20;
    // A full-screen backdrop of a 1080×1920 window.
    static constexpr std::size_t kLargestBytes = 9u << 20;
    // Frames a copy (or a first sighting) is kept without being drawn.
    static constexpr std::uint64_t kKeepFrames = 90;

    // Counts frames; copies age by it.
    void NextFrame();
    // The copy of `src` of `texture` with `tint` applied, or null (not made yet, not worth
    // it, or the renderer cannot draw into a texture). `renderer` makes it, drawing into a
    // texture at once.
    const Texture* Find(Renderer& renderer, const Texture& texture, const SDL_Rect& src,
                        Color tint);
    void Clear() {
        entries_.clear();
        bytes_ = 0;
    }
    std::size_t Bytes() const { return bytes_; }
    std::size_t Count() const;

private:
    struct Entry {
        std::uint64_t textureId = 0;
        SDL_Rect src{};
        std::uint32_t tint = 0;
        std::uint64_t lastFrame = 0;
        TexturePtr copy;  // null while only seen once
    };
    void Evict();

    std::vector<Entry> entries_;
    std::uint64_t frame_ = 0;
    std::size_t bytes_ = 0;
};

}  // namespace engine

#pragma once
// The small pictures drawn turned on the CPU (CpuPicture), read back from their textures
// once per picture part and colour and kept while they are drawn. A picture part larger
// than kLargestSide either way is not kept (it is drawn by the renderer as before).
// Main thread, one renderer.

#include <SDL2/SDL.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/CpuPicture.h"
#include "engine/render/Texture.h"

namespace engine {

class Renderer;

class CpuPictures {
public:
    static constexpr int kLargestSide = 128;
    static constexpr std::size_t kMaxKept = 64;
    // Frames a picture is kept without being drawn.
    static constexpr std::uint64_t kKeepFrames = 90;

    void NextFrame() { ++frame_; }
    // The part `src` of `texture` tinted with `tint`'s colour, in `target`'s layout; null
    // when it is too large or cannot be read back.
    std::shared_ptr<const CpuPicture> Get(Renderer& renderer, const Texture& texture,
                                          const SDL_Rect& src, Color tint,
                                          const SDL_PixelFormat& target);
    std::size_t Count() const { return entries_.size(); }

private:
    struct Entry {
        std::uint64_t textureId = 0;
        SDL_Rect src{};
        std::uint32_t tint = 0;
        Uint32 format = 0;
        std::uint64_t lastFrame = 0;
        std::shared_ptr<const CpuPicture> picture;
    };

    std::vector<Entry> entries_;
    std::uint64_t frame_ = 0;
};

}  // namespace engine

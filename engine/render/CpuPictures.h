#pragma once
// Pictures drawn by hand on the CPU (CpuPicture), read back from their textures once per
// picture part and colour and kept while they are drawn. A part larger than the set side
// either way is not kept, nor one past the byte budget (the renderer then draws it as
// before). `steadyOnly`: a part is read back only the second frame it is asked for in the
// same colour, so colour tweens do not read back a copy a frame. Main thread, one renderer.

#include <SDL2/SDL.h>

#include <cstddef>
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
    // Frames a picture is kept without being drawn.
    static constexpr std::uint64_t kKeepFrames = 90;

    CpuPictures(int largestSide, std::size_t budgetBytes, bool steadyOnly)
        : largestSide_(largestSide), budgetBytes_(budgetBytes), steadyOnly_(steadyOnly) {}

    void NextFrame();
    // The part `src` of `texture` tinted with `tint`'s colour, in `target`'s layout, scaled
    // to `size` (as the renderer scales a copy; none when it is src's); null when it is not
    // kept (yet).
    std::shared_ptr<const CpuPicture> Get(Renderer& renderer, const Texture& texture,
                                          const SDL_Rect& src, Color tint,
                                          const SDL_PixelFormat& target, SDL_Point size);
    // Pictures kept, and their bytes.
    std::size_t Count() const;
    std::size_t Bytes() const { return bytes_; }
    void Clear();

private:
    struct Entry {
        std::uint64_t textureId = 0;
        SDL_Rect src{};
        SDL_Point size{};
        std::uint32_t tint = 0;
        Uint32 format = 0;
        std::uint64_t lastFrame = 0;
        std::shared_ptr<const CpuPicture> picture;  // null while seen once
    };
    void Evict();

    int largestSide_;
    std::size_t budgetBytes_;
    bool steadyOnly_;
    std::vector<Entry> entries_;
    std::uint64_t frame_ = 0;
    std::size_t bytes_ = 0;
};

}  // namespace engine

#include "engine/render/CpuPictures.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Renderer.h"

namespace engine {
namespace {

std::uint32_t PackColour(Color c) {
    auto byte = [](float v) {
        return static_cast<std::uint32_t>(std::lround(std::clamp(v, 0.f, 1.f) * 255.f));
    };
    return byte(c.r) << 16 | byte(c.g) << 8 | byte(c.b);
}

}  // namespace

std::shared_ptr<const CpuPicture> CpuPictures::Get(Renderer& renderer, const Texture& texture,
                                                   const SDL_Rect& src, Color tint,
                                                   const SDL_PixelFormat& target) {
    if (src.w <= 0 || src.h <= 0 || src.w > kLargestSide || src.h > kLargestSide ||
        target.BytesPerPixel != 4) {
        return nullptr;
    }
    const std::uint32_t colour = PackColour(tint);
    const std::uint64_t id = texture.Id();
    auto it = std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) {
        return e.textureId == id && e.tint == colour && e.format == target.format &&
               e.src.x == src.x && e.src.y == src.y && e.src.w == src.w && e.src.h == src.h;
    });
    if (it != entries_.end()) {
        it->lastFrame = frame_;
        return it->picture;
    }
    // The target's colour bytes with alpha in the byte left over.
    const Uint32 rgb = target.Rmask | target.Gmask | target.Bmask;
    const Uint32 layout =
        SDL_MasksToPixelFormatEnum(32, target.Rmask, target.Gmask, target.Bmask, ~rgb);
    SDL_Texture* from = texture.Handle();
    if (layout == SDL_PIXELFORMAT_UNKNOWN || !from) {
        return nullptr;
    }
    UniqueSurface pixels(SDL_CreateRGBSurfaceWithFormat(0, src.w, src.h, 32, layout));
    TexturePtr scratch = pixels ? renderer.CreateTargetTexture(src.w, src.h) : nullptr;
    if (!scratch || !renderer.BeginTarget(*scratch)) {
        return nullptr;
    }
    SDL_SetTextureBlendMode(from, SDL_BLENDMODE_NONE);
    SDL_SetTextureColorMod(from, 255, 255, 255);
    SDL_SetTextureAlphaMod(from, 255);
    const SDL_Rect whole{0, 0, src.w, src.h};
    const bool read =
        SDL_RenderCopy(renderer.Handle(), from, &src, &whole) == 0 &&
        SDL_RenderReadPixels(renderer.Handle(), &whole, layout, pixels->pixels, pixels->pitch) == 0;
    renderer.EndTarget();
    if (!read) {
        return nullptr;
    }
    int alphaShift = 0;
    while (alphaShift < 32 && ((~rgb >> alphaShift) & 1u) == 0u) {
        ++alphaShift;
    }
    auto picture = std::make_shared<const CpuPicture>(*pixels, alphaShift, tint);
    std::erase_if(entries_, [&](const Entry& e) { return frame_ - e.lastFrame > kKeepFrames; });
    if (entries_.size() >= kMaxKept) {
        entries_.erase(std::min_element(
            entries_.begin(), entries_.end(),
            [](const Entry& a, const Entry& b) { return a.lastFrame < b.lastFrame; }));
    }
    entries_.push_back({id, src, colour, target.format, frame_, picture});
    return picture;
}

}  // namespace engine

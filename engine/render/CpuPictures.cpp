/*
 * Caches texture parts, read back through the renderer, as CpuPicture objects. Get looks up an
 * entry by texture id, source part, packed colour, format and size; on a miss it draws the part
 * into a scratch target, reads it back and stores it. frame_ dates each use, Evict drops entries
 * by that date, and bytes_ totals the pictures held against the budget. NextFrame has to run once
 * a frame, or entries never age and steadyOnly_ never lets a new part through.
 */
#include "engine/render/CpuPictures.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Renderer.h"

namespace engine {
namespace {

// Colours that round to the same 8-bit channels share one picture; alpha stays out of the key.
std::uint32_t PackColour(Color c) {
    auto byte = [](float v) {
        return static_cast<std::uint32_t>(std::lround(std::clamp(v, 0.f, 1.f) * 255.f));
    };
    return byte(c.r) << 16 | byte(c.g) << 8 | byte(c.b);
}

std::size_t PictureBytes(SDL_Point size) {
    // The + 2 counts the frame: 10 by 10 takes 12 * 12 * 4 = 576 bytes.
    return static_cast<std::size_t>(size.x + 2) * static_cast<std::size_t>(size.y + 2) * 4u;
}

}  // namespace

void CpuPictures::NextFrame() {
    ++frame_;
    // A sweep costs a pass over every entry: now and then is enough.
    if (frame_ % 16 == 0) {
        Evict();
    }
}

std::size_t CpuPictures::Count() const {
    return static_cast<std::size_t>(
        std::count_if(entries_.begin(), entries_.end(), [](const Entry& e) { return e.picture; }));
}

void CpuPictures::Clear() {
    // Pictures already handed out live on through their callers' shared pointers.
    entries_.clear();
    bytes_ = 0;
}

void CpuPictures::Evict() {
    std::erase_if(entries_, [&](const Entry& e) {
        // frame_ only rises, so the difference cannot wrap. An entry last used at frame 10 may go
        // from frame 101 on.
        if (frame_ - e.lastFrame <= kKeepFrames) {
            return false;
        }
        if (e.picture) {
            // Entries without a picture were never added to bytes_.
            bytes_ -= PictureBytes(e.size);
        }
        return true;
    });
}

std::shared_ptr<const CpuPicture> CpuPictures::Get(Renderer& renderer, const Texture& texture,
                                                   const SDL_Rect& src, Color tint,
                                                   const SDL_PixelFormat& target, SDL_Point size) {
    const std::size_t bytes = PictureBytes(size);
    if (src.w <= 0 || src.h <= 0 || size.x <= 0 || size.y <= 0 ||
        std::max({src.w, src.h, size.x, size.y}) > largestSide_ || target.BytesPerPixel != 4 ||
        bytes > budgetBytes_) {
        return nullptr;
    }
    const std::uint32_t colour = PackColour(tint);
    const std::uint64_t id = texture.Id();
    auto it = std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) {
        return e.textureId == id && e.tint == colour && e.format == target.format &&
               e.src.x == src.x && e.src.y == src.y && e.src.w == src.w && e.src.h == src.h &&
               e.size.x == size.x && e.size.y == size.y;
    });
    if (it != entries_.end() && it->picture) {
        it->lastFrame = frame_;
        return it->picture;
    }
    if (steadyOnly_) {
        if (it == entries_.end()) {
            // Notes the request only; a call in a later frame finds this entry and reads the part
            // back.
            entries_.push_back({id, src, size, colour, target.format, frame_, nullptr});
            return nullptr;
        }
        if (it->lastFrame == frame_) {
            return nullptr;  // twice in one frame is not yet a colour that stays
        }
    }
    if (bytes_ + bytes > budgetBytes_) {
        // Drops only entries past kKeepFrames, so a new picture never pushes out one in recent
        // use.
        Evict();
        if (bytes_ + bytes > budgetBytes_) {
            return nullptr;
        }
    }
    // The target's colour bytes with alpha in the byte left over.
    const Uint32 rgb = target.Rmask | target.Gmask | target.Bmask;
    const Uint32 layout =
        SDL_MasksToPixelFormatEnum(32, target.Rmask, target.Gmask, target.Bmask, ~rgb);
    SDL_Texture* from = texture.Handle();
    if (layout == SDL_PIXELFORMAT_UNKNOWN || !from) {
        return nullptr;
    }
    UniqueSurface pixels(SDL_CreateRGBSurfaceWithFormat(0, size.x, size.y, 32, layout));
    TexturePtr scratch = pixels ? renderer.CreateTargetTexture(size.x, size.y) : nullptr;
    if (!scratch || !renderer.BeginTarget(*scratch)) {
        return nullptr;
    }
    // Without blending, alpha is copied as it is, and neutral mods keep an earlier draw's tint out
    // of the copy.
    SDL_SetTextureBlendMode(from, SDL_BLENDMODE_NONE);
    SDL_SetTextureColorMod(from, 255, 255, 255);
    SDL_SetTextureAlphaMod(from, 255);
    // Scaled as a copy to the frame would be (the texture's own filtering), then kept.
    const SDL_Rect whole{0, 0, size.x, size.y};
    const bool read =
        SDL_RenderCopy(renderer.Handle(), from, &src, &whole) == 0 &&
        SDL_RenderReadPixels(renderer.Handle(), &whole, layout, pixels->pixels, pixels->pitch) == 0;
    // Runs before the result is checked, so the target is also ended after a failed read.
    renderer.EndTarget();
    if (!read) {
        return nullptr;
    }
    int alphaShift = 0;
    // Finds the lowest bit no colour uses: masks 0xff0000, 0xff00 and 0xff give 24.
    while (alphaShift < 32 && ((~rgb >> alphaShift) & 1u) == 0u) {
        ++alphaShift;
    }
    auto picture = std::make_shared<const CpuPicture>(*pixels, alphaShift, tint);
    // Evict may have erased entries and made the first iterator invalid, so the entry is looked up
    // again.
    it = std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) {
        return e.textureId == id && e.tint == colour && e.format == target.format &&
               e.src.x == src.x && e.src.y == src.y && e.src.w == src.w && e.src.h == src.h &&
               e.size.x == size.x && e.size.y == size.y;
    });
    if (it == entries_.end()) {
        entries_.push_back({id, src, size, colour, target.format, frame_, picture});
    } else {
        it->lastFrame = frame_;
        it->picture = picture;
    }
    bytes_ += bytes;
    return picture;
}

}  // namespace engine

/*
 * Finds or makes copies of texture parts with a tint drawn into their pixels. Find notes the first
 * sighting of a part and tint as an entry without a copy, and a sighting in a later frame makes
 * the copy by drawing into a target texture. NextFrame moves the clock that entries age by, and
 * Evict drops the old ones and takes their copies out of bytes_. That total must change with every
 * copy gained or lost, since the budget test relies on it.
 */
#include "engine/render/TintedCopies.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Renderer.h"

namespace engine {
namespace {

// Rounds each channel to the 8 bits SDL's modulation takes, so tints that would draw alike share
// an entry. Color (1, 0.5, 0, 1) gives 0xFF8000FF, because 127.5 rounds to 128.
std::uint32_t PackTint(Color c) {
    auto byte = [](float v) {
        return static_cast<std::uint32_t>(std::lround(std::clamp(v, 0.f, 1.f) * 255.f));
    };
    return byte(c.r) << 24 | byte(c.g) << 16 | byte(c.b) << 8 | byte(c.a);
}

std::size_t CopyBytes(const SDL_Rect& src) {
    return static_cast<std::size_t>(src.w) * static_cast<std::size_t>(src.h) * 4u;
}

}  // namespace

void TintedCopies::NextFrame() {
    ++frame_;
    // Ageing is checked now and then: a sweep costs a pass over every entry.
    if (frame_ % 16 == 0) {
        Evict();
    }
}

std::size_t TintedCopies::Count() const {
    return static_cast<std::size_t>(
        std::count_if(entries_.begin(), entries_.end(), [](const Entry& e) { return e.copy; }));
}

void TintedCopies::Evict() {
    std::erase_if(entries_, [&](const Entry& e) {
        // An entry last used in frame 5 passes the limit of 90 in frame 96, which is also a sweep
        // frame. One used in frame 6 does so in frame 97 and waits for the sweep in frame 112.
        if (frame_ - e.lastFrame <= kKeepFrames) {
            return false;
        }
        if (e.copy) {
            bytes_ -= CopyBytes(e.src);
        }
        return true;
    });
}

const Texture* TintedCopies::Find(Renderer& renderer, const Texture& texture, const SDL_Rect& src,
                                  Color tint) {
    const std::size_t bytes = CopyBytes(src);
    if (src.w <= 0 || src.h <= 0 || bytes > kLargestBytes) {
        return nullptr;
    }
    const std::uint32_t packed = PackTint(tint);
    const std::uint64_t id = texture.Id();
    auto it = std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) {
        return e.textureId == id && e.tint == packed && e.src.x == src.x && e.src.y == src.y &&
               e.src.w == src.w && e.src.h == src.h;
    });
    if (it == entries_.end()) {
        entries_.push_back({id, src, packed, frame_, nullptr});
        return nullptr;
    }
    if (it->copy) {
        it->lastFrame = frame_;
        return it->copy.get();
    }
    if (it->lastFrame == frame_) {
        return nullptr;  // twice in one frame is not yet a tint that stays
    }
    // Set before the attempt, so a copy that fails to be made is tried again in a later frame, not
    // at the next draw in this one.
    it->lastFrame = frame_;
    if (bytes_ + bytes > kBudgetBytes) {
        Evict();  // this entry was just used: it stays, found again below
        if (bytes_ + bytes > kBudgetBytes) {
            return nullptr;
        }
    }
    SDL_Texture* from = texture.Handle();
    TexturePtr copy = from ? renderer.CreateTargetTexture(src.w, src.h) : nullptr;
    if (!copy || !renderer.BeginTarget(*copy)) {
        return nullptr;
    }
    // The tinted pixels replace the copy's (no blending), alpha times the tint's alpha.
    SDL_ScaleMode scale = SDL_ScaleModeLinear;
    SDL_GetTextureScaleMode(from, &scale);
    SDL_SetTextureBlendMode(from, SDL_BLENDMODE_NONE);
    SDL_SetTextureColorMod(from, static_cast<Uint8>(packed >> 24), static_cast<Uint8>(packed >> 16),
                           static_cast<Uint8>(packed >> 8));
    SDL_SetTextureAlphaMod(from, static_cast<Uint8>(packed));
    const SDL_Rect whole{0, 0, src.w, src.h};
    const bool drawn = SDL_RenderCopy(renderer.Handle(), from, &src, &whole) == 0;
    renderer.EndTarget();
    if (!drawn) {
        return nullptr;
    }
    SDL_SetTextureScaleMode(copy->Handle(), scale);
    // Evict may have shifted or erased elements of the vector, so the earlier iterator cannot be
    // used here.
    it = std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) {
        return e.textureId == id && e.tint == packed && e.src.x == src.x && e.src.y == src.y &&
               e.src.w == src.w && e.src.h == src.h;
    });
    if (it == entries_.end()) {
        return nullptr;
    }
    it->copy = std::move(copy);
    bytes_ += bytes;
    return it->copy.get();
}

}  // namespace engine

#pragma once
// A GPU (or software-renderer) texture. Shared through TexturePtr; the cache
// hands the same one to every user of a path and frees it once nobody holds it.

#include <memory>
#include <string>

#include "engine/render/SdlHandles.h"

namespace engine {

class Texture {
public:
    // `opaque`: every pixel has full alpha, so it can be copied with blending off.
    Texture(UniqueTexture texture, int width, int height, bool opaque, bool placeholder = false);

    SDL_Texture* Handle() const { return texture_.get(); }
    int Width() const { return width_; }
    int Height() const { return height_; }
    bool Opaque() const { return opaque_; }
    // The magenta stand-in for a picture that could not be loaded.
    bool IsPlaceholder() const { return placeholder_; }

private:
    UniqueTexture texture_;
    int width_;
    int height_;
    bool opaque_;
    bool placeholder_;
};

using TexturePtr = std::shared_ptr<Texture>;

}  // namespace engine

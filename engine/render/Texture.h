#pragma once
// A GPU (or software-renderer) texture. Shared through TexturePtr; the cache
// hands the same one to every user of a path and frees it once nobody holds it.
// A texture that outlives its renderer (SDL frees textures with their renderer)
// just lets go of its handle.

#include <memory>
#include <string>

#include "engine/render/SdlHandles.h"

namespace engine {

class Texture {
public:
    // `opaque`: every pixel has full alpha, so it can be copied with blending off.
    // `renderer`: expires when the renderer that made the texture is gone.
    Texture(UniqueTexture texture, int width, int height, bool opaque, bool placeholder = false,
            std::weak_ptr<const void> renderer = {});
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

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
    std::weak_ptr<const void> renderer_;
    bool tracksRenderer_;
};

using TexturePtr = std::shared_ptr<Texture>;

}  // namespace engine

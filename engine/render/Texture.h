#pragma once
// A GPU (or software-renderer) texture. Shared through TexturePtr; the cache
// hands the same one to every user of a path and frees it once nobody holds it.
// A texture that outlives its renderer (SDL frees textures with their renderer)
// just lets go of its handle. A deferred texture knows its size at once and decodes its
// pixels the first time it is drawn (or asked whether it is opaque), on the main thread.

#include <functional>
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

    // Makes the real texture; called once. Its result stands in from then on (a failed
    // load gives the placeholder).
    using Loader = std::function<std::shared_ptr<Texture>()>;
    static std::shared_ptr<Texture> Deferred(int width, int height, Loader load);

    SDL_Texture* Handle() const { return Resolved().texture_.get(); }
    // A deferred texture's declared size until it is decoded, then the picture's own.
    int Width() const { return resolved_ ? resolved_->width_ : width_; }
    int Height() const { return resolved_ ? resolved_->height_ : height_; }
    bool Opaque() const { return Resolved().opaque_; }
    // The magenta stand-in for a picture that could not be loaded.
    bool IsPlaceholder() const { return Resolved().placeholder_; }
    // False for a deferred texture not decoded yet.
    bool Loaded() const { return !load_; }

private:
    const Texture& Resolved() const;

    UniqueTexture texture_;
    int width_;
    int height_;
    bool opaque_;
    bool placeholder_;
    std::weak_ptr<const void> renderer_;
    bool tracksRenderer_;
    mutable Loader load_;
    mutable std::shared_ptr<Texture> resolved_;
};

using TexturePtr = std::shared_ptr<Texture>;

}  // namespace engine

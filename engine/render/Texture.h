#pragma once
// A GPU (or software-renderer) texture. Shared through TexturePtr; the cache
// hands the same one to every user of a path and frees it once nobody holds it.
// A texture that outlives its renderer (SDL frees textures with their renderer)
// just lets go of its handle. A deferred texture knows its size at once and decodes its
// pixels the first time it is drawn (or asked whether it is opaque), on the main thread.
// Release() frees the pixels while holders keep the texture: a deferred one decodes again
// when next drawn, any other draws nothing from then on.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/render/PictureMemory.h"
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

    // Makes the real texture when the pixels are first needed, and again after a Release.
    // A failed load gives the placeholder, kept from then on.
    using Loader = std::function<std::shared_ptr<Texture>()>;
    static std::shared_ptr<Texture> Deferred(int width, int height, Loader load);

    // Null once released (a deferred texture decodes here first).
    SDL_Texture* Handle() const { return Resolved().texture_.get(); }
    // A deferred texture's declared size until it is decoded, then the picture's own.
    int Width() const { return resolved_ ? resolved_->width_ : width_; }
    int Height() const { return resolved_ ? resolved_->height_ : height_; }
    bool Opaque() const { return Resolved().opaque_; }
    // The magenta stand-in for a picture that could not be loaded.
    bool IsPlaceholder() const { return Resolved().placeholder_; }
    // False for a deferred texture whose pixels are not decoded (yet, or since a Release).
    bool Loaded() const { return !load_ || resolved_; }
    // Decodes again after a Release (a deferred texture).
    bool Reloadable() const { return static_cast<bool>(load_); }

    // Frees the pixels (see above); a deferred placeholder stays. Main thread.
    void Release();
    // Adds this texture's pixels to `memory` until they are freed.
    void CountIn(std::shared_ptr<PictureMemory> memory);
    // What the pixels take (4 bytes a pixel), 0 for a deferred wrapper or a released one.
    std::size_t PixelBytes() const;
    // Never reused in the process: tells apart two textures that lived at the same address
    // (frames are compared by what they drew). Pixels that change (freed) get a new one.
    std::uint64_t Id() const { return id_; }

private:
    const Texture& Resolved() const;
    void FreeHandle();

    UniqueTexture texture_;
    int width_;
    int height_;
    bool opaque_;
    bool placeholder_;
    std::weak_ptr<const void> renderer_;
    bool tracksRenderer_;
    std::shared_ptr<PictureMemory> memory_;
    Loader load_;
    mutable bool loading_ = false;
    mutable std::shared_ptr<Texture> resolved_;
    std::uint64_t id_;
};

using TexturePtr = std::shared_ptr<Texture>;

}  // namespace engine

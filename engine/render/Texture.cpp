#include "engine/render/Texture.h"

#include <atomic>
#include <utility>

namespace engine {
namespace {
std::uint64_t NextId() {
    static std::atomic<std::uint64_t> next{1};
    return next.fetch_add(1, std::memory_order_relaxed);
}
}  // namespace

Texture::Texture(UniqueTexture texture, int width, int height, bool opaque, bool placeholder,
                 std::weak_ptr<const void> renderer)
    : texture_(std::move(texture)),
      width_(width),
      height_(height),
      opaque_(opaque),
      placeholder_(placeholder),
      renderer_(std::move(renderer)),
      tracksRenderer_(!renderer_.expired()),
      id_(NextId()) {}

std::shared_ptr<Texture> Texture::Deferred(int width, int height, Loader load) {
    auto t = std::make_shared<Texture>(nullptr, width, height, false);
    t->load_ = std::move(load);
    return t;
}

const Texture& Texture::Resolved() const {
    // The flag stops a loader that asks for this texture again from recursing.
    if (load_ && !resolved_ && !loading_) {
        loading_ = true;
        resolved_ = load_();
        loading_ = false;
    }
    return resolved_ ? *resolved_ : *this;
}

std::size_t Texture::PixelBytes() const {
    return texture_ ? static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) * 4u
                    : 0u;
}

void Texture::CountIn(std::shared_ptr<PictureMemory> memory) {
    if (memory_) {
        memory_->Remove(PixelBytes());
    }
    memory_ = std::move(memory);
    if (memory_) {
        memory_->Add(PixelBytes());
    }
}

void Texture::FreeHandle() {
    if (!texture_) {
        return;
    }
    if (memory_) {
        memory_->Remove(PixelBytes());
    }
    if (tracksRenderer_ && renderer_.expired()) {
        (void)texture_.release();  // already freed with its renderer
    } else {
        texture_.reset();
    }
}

void Texture::Release() {
    if (load_) {
        // A failed load is not retried (it would log again); the placeholder is shared.
        if (resolved_ && !resolved_->placeholder_) {
            resolved_.reset();
        }
        return;
    }
    if (!placeholder_) {
        FreeHandle();
        id_ = NextId();  // it draws nothing from now on
    }
}

Texture::~Texture() {
    FreeHandle();
}

}  // namespace engine

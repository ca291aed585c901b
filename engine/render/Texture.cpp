#include "engine/render/Texture.h"

#include <utility>

namespace engine {

Texture::Texture(UniqueTexture texture, int width, int height, bool opaque, bool placeholder,
                 std::weak_ptr<const void> renderer)
    : texture_(std::move(texture)),
      width_(width),
      height_(height),
      opaque_(opaque),
      placeholder_(placeholder),
      renderer_(std::move(renderer)),
      tracksRenderer_(!renderer_.expired()) {}

std::shared_ptr<Texture> Texture::Deferred(int width, int height, Loader load) {
    auto t = std::make_shared<Texture>(nullptr, width, height, false);
    t->load_ = std::move(load);
    return t;
}

const Texture& Texture::Resolved() const {
    if (load_) {
        // Cleared first, so a loader that asks for this texture again cannot recurse.
        Loader load = std::move(load_);
        load_ = nullptr;
        resolved_ = load();
    }
    return resolved_ ? *resolved_ : *this;
}

Texture::~Texture() {
    if (tracksRenderer_ && renderer_.expired()) {
        (void)texture_.release();  // already freed with its renderer
    }
}

}  // namespace engine

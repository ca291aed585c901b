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

Texture::~Texture() {
    if (tracksRenderer_ && renderer_.expired()) {
        (void)texture_.release();  // already freed with its renderer
    }
}

}  // namespace engine

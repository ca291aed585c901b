#pragma once
// A picture for the UI: a texture, the part of it to show (texture pixels;
// empty for the whole texture) and nine-slice borders (texture pixels). UI art
// is drawn at canvas size, so one texture pixel is one canvas unit unless an
// Image says otherwise.

#include "engine/core/Math.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"

namespace engine {

struct UiSprite {
    TexturePtr texture;
    Rect source{};
    NineSliceBorders border{};

    explicit operator bool() const { return texture != nullptr; }
    Rect SourceRect() const {
        if (source.width > 0.f && source.height > 0.f) {
            return source;
        }
        return texture ? Rect{0.f, 0.f, static_cast<float>(texture->Width()),
                              static_cast<float>(texture->Height())}
                       : Rect{};
    }
    bool HasBorder() const {
        return border.left > 0.f || border.right > 0.f || border.top > 0.f || border.bottom > 0.f;
    }
    friend bool operator==(const UiSprite& a, const UiSprite& b) {
        return a.texture == b.texture && a.source == b.source && a.border.left == b.border.left &&
               a.border.top == b.border.top && a.border.right == b.border.right &&
               a.border.bottom == b.border.bottom;
    }
};

}  // namespace engine

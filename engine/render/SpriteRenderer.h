#pragma once
// Draws a texture (or a rectangle of one) at its node's transform. The sprite
// is `size / pixelsPerUnit` world units large and placed so that `pivot`
// (0..1 of the sprite, origin bottom-left) sits on the node's position.
// Higher sorting orders draw later (on top); equal orders draw farther z first,
// then in hierarchy order.

#include <optional>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/render/Texture.h"

namespace engine {

// Normal draws as is; Hidden is not drawn (its collider still works);
// Tinted multiplies the sprite colour by the material tint.
enum class SpriteMaterial { Normal, Hidden, Tinted };

class SpriteRenderer : public CloneableBehaviour<SpriteRenderer> {
public:
    SpriteRenderer() = default;
    explicit SpriteRenderer(TexturePtr texture) : texture_(std::move(texture)) {}

    const TexturePtr& GetTexture() const { return texture_; }
    void SetTexture(TexturePtr texture);
    // Part of the texture in texture pixels (top-left origin); nullopt: all of it.
    std::optional<Rect> SourceRect() const { return source_; }
    void SetSourceRect(std::optional<Rect> rect);

    Color GetColor() const { return color_; }
    void SetColor(Color c);
    float Alpha() const { return color_.a; }
    void SetAlpha(float a);
    int SortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int order);
    bool FlipX() const { return flipX_; }
    bool FlipY() const { return flipY_; }
    void SetFlip(bool x, bool y);
    SpriteMaterial Material() const { return material_; }
    void SetMaterial(SpriteMaterial m);
    Color MaterialTint() const { return materialTint_; }
    void SetMaterialTint(Color c);
    float PixelsPerUnit() const { return pixelsPerUnit_; }
    void SetPixelsPerUnit(float ppu);
    Vec2 Pivot() const { return pivot_; }
    void SetPivot(Vec2 pivot);

    // Size of the source rectangle in texture pixels.
    Vec2 PixelSize() const;
    // Sprite rectangle in the node's local space.
    Rect LocalBounds() const;
    // Colour the sprite is drawn with (colour × material tint).
    Color DrawColor() const;
    // Drawn at all: enabled, has a texture, not hidden, not fully transparent.
    bool Visible() const;

private:
    void Changed();

    TexturePtr texture_;
    std::optional<Rect> source_;
    Color color_ = Color::White();
    Color materialTint_ = Color::White();
    int sortingOrder_ = 0;
    bool flipX_ = false;
    bool flipY_ = false;
    SpriteMaterial material_ = SpriteMaterial::Normal;
    float pixelsPerUnit_ = 100.f;
    Vec2 pivot_{0.5f, 0.5f};
};

}  // namespace engine

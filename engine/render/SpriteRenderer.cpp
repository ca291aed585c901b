/*
 * Holds what a sprite looks like and reports every change to the runtime through Changed. Some
 * setters return early on an equal value; those for texture, source rectangle, flip, pixels per
 * unit and pivot report each call. The getters at the end derive size, bounds, colour and
 * visibility from the fields on demand, so nothing derived can go stale.
 */
#include "engine/render/SpriteRenderer.h"

#include <algorithm>

#include "engine/core/Node.h"
#include "engine/core/Runtime.h"

namespace engine {

void SpriteRenderer::Changed() {
    GetRuntime().MarkChanged();
}

void SpriteRenderer::SetTexture(TexturePtr texture) {
    texture_ = std::move(texture);
    Changed();
}

void SpriteRenderer::SetSourceRect(std::optional<Rect> rect) {
    source_ = rect;
    Changed();
}

void SpriteRenderer::SetColor(Color c) {
    if (c == color_) {
        return;  // setting the same value every frame must not force redraws
    }
    color_ = c;
    Changed();
}

void SpriteRenderer::SetAlpha(float a) {
    if (a == color_.a) {
        return;
    }
    color_.a = a;
    Changed();
}

void SpriteRenderer::SetSortingOrder(int order) {
    if (order == sortingOrder_) {
        return;
    }
    sortingOrder_ = order;
    Changed();
}

void SpriteRenderer::SetFlip(bool x, bool y) {
    flipX_ = x;
    flipY_ = y;
    Changed();
}

void SpriteRenderer::SetMaterial(SpriteMaterial m) {
    if (m == material_) {
        return;
    }
    material_ = m;
    Changed();
}

void SpriteRenderer::SetMaterialTint(Color c) {
    if (c == materialTint_) {
        return;
    }
    materialTint_ = c;
    Changed();
}

void SpriteRenderer::SetPixelsPerUnit(float ppu) {
    // The floor keeps the division in LocalBounds finite: 0 or a negative value becomes 0.0001.
    pixelsPerUnit_ = std::max(ppu, 1e-4f);
    Changed();
}

void SpriteRenderer::SetPivot(Vec2 pivot) {
    pivot_ = pivot;
    Changed();
}

Vec2 SpriteRenderer::PixelSize() const {
    // A source rectangle gives the size even while no texture is set.
    if (source_) {
        return {source_->width, source_->height};
    }
    if (!texture_) {
        return {};
    }
    return {static_cast<float>(texture_->Width()), static_cast<float>(texture_->Height())};
}

Rect SpriteRenderer::LocalBounds() const {
    // A 200×100 picture at 100 pixels per unit is 2×1 units; with pivot (0.5, 0.5) its rectangle
    // starts at (-1, -0.5).
    const Vec2 size = PixelSize() / pixelsPerUnit_;
    return {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
}

Color SpriteRenderer::DrawColor() const {
    if (material_ != SpriteMaterial::Tinted) {
        return color_;
    }
    return {color_.r * materialTint_.r, color_.g * materialTint_.g, color_.b * materialTint_.b,
            color_.a * materialTint_.a};
}

bool SpriteRenderer::Visible() const {
    // Tests the combined alpha, so a Tinted sprite also vanishes when only its tint's alpha is 0.
    return IsActiveAndEnabled() && texture_ && material_ != SpriteMaterial::Hidden &&
           DrawColor().a > 0.f;
}

}  // namespace engine

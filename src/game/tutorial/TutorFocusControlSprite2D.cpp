#include "src/game/tutorial/TutorFocusControlSprite2D.h"

#include "engine/core/Node.h"
#include "src/game/tutorial/SpotlightShape.h"

namespace quorvane {
namespace {

constexpr float kBeyond = 3.f;

engine::SpriteRenderer& Piece(engine::Node& parent, const char* name,
                              const engine::UiSprite& sprite, engine::Rect source) {
    engine::Node& node = parent.AddChild(name);
    auto& r = node.AddBehaviour<engine::SpriteRenderer>(sprite.texture);
    r.SetSourceRect(source);
    r.SetPixelsPerUnit(1.f);
    r.SetPivot({0.f, 0.f});
    r.SetSortingOrder(TutorFocusControlSprite2D::kSortingOrder);
    return r;
}

void Place(engine::SpriteRenderer& r, engine::Rect rect) {
    bool shown = rect.width > 0.5f && rect.height > 0.5f;
    r.GetNode().SetActive(shown);
    if (!shown) {
        return;
    }
    engine::Vec2 px = r.PixelSize();
    if (px.x <= 0.f || px.y <= 0.f) {
        return;
    }
    engine::Node& node = r.GetNode();
    node.SetLocalPosition({rect.x, rect.y, 0.f});
    node.SetLocalScale({rect.width / px.x, rect.height / px.y});
}

}  // namespace

void TutorFocusControlSprite2D::Build(const engine::UiSprite& holeSprite, engine::Vec2 pictureSize,
                                      float holeEdge) {
    picture_ = pictureSize;
    holeEdge_ = holeEdge > 0.f ? holeEdge : SpotlightShape::kHoleEdge;
    engine::Rect whole = holeSprite.SourceRect();
    // Inset, so that filtering at the picture's edge never draws a lighter seam.
    engine::Rect inner{whole.x + 2.f, whole.y + 2.f, whole.width - 4.f, whole.height - 4.f};
    hole_ = &Piece(GetNode(), "Hole", holeSprite, inner);
    // A corner of the hole picture is the plain dimming; taken well inside the
    // picture so that scaling never samples a neighbour in the atlas.
    engine::Rect corner{whole.x + whole.width * 0.04f, whole.y + whole.height * 0.04f,
                        whole.width * 0.06f, whole.height * 0.06f};
    const char* names[] = {"DimLeft", "DimRight", "DimBelow", "DimAbove"};
    for (std::size_t i = 0; i < dims_.size(); ++i) {
        dims_[i] = &Piece(GetNode(), names[i], holeSprite, corner);
    }
    Apply();
}

void TutorFocusControlSprite2D::Apply() {
    if (!hole_) {
        return;
    }
    const engine::Rect pictureRect{0.f, 0.f, picture_.x, picture_.y};
    const engine::Rect area{-kBeyond * picture_.x, -kBeyond * picture_.y,
                            (2.f * kBeyond + 1.f) * picture_.x, (2.f * kBeyond + 1.f) * picture_.y};
    auto shape = SpotlightShape::Layout(pictureRect, area, _position, _radius, holeEdge_);
    Place(*hole_, shape.hole);
    // Each piece reaches a little under its neighbours: pixel rounding leaves no gap.
    constexpr float kOverlap = 0.5f;
    for (std::size_t i = 0; i < dims_.size(); ++i) {
        engine::Rect r = shape.dims[i];
        if (r.width > 0.5f && r.height > 0.5f) {
            r = {r.x - kOverlap, r.y - kOverlap, r.width + 2.f * kOverlap,
                 r.height + 2.f * kOverlap};
        }
        Place(*dims_[i], r);
    }
}

}  // namespace quorvane

/*
 * Turns the spotlight state inherited from the base class (_position, _radius) into five UI
 * images, one for the hole and four flat rectangles around it. Build creates them under this node
 * and lays them out at once. After that Apply asks SpotlightShape for the rectangles, and Place
 * moves, sizes or switches off each image. Until Build has run, hole_ is null and Apply returns
 * early.
 */
#include "src/game/tutorial/TutorFocusControl.h"

#include "engine/core/Node.h"
#include "engine/ui/RectTransform.h"
#include "src/game/tutorial/SpotlightShape.h"

namespace quorvane {
namespace {

engine::Image& Piece(engine::Node& parent, const char* name) {
    engine::Node& node = parent.AddChild(name);
    // Anchors and pivot are all at zero, so Place can use a rectangle's x, y, width and height
    // directly as anchored position and size delta.
    auto& rt = node.AddBehaviour<engine::RectTransform>();
    rt.SetAnchors({0.f, 0.f}, {0.f, 0.f});
    rt.SetPivot({0.f, 0.f});
    auto& image = node.AddBehaviour<engine::Image>();
    // The dimming swallows taps, as a modal lesson should.
    image.SetRaycastTarget(true);
    return image;
}

void Place(engine::Image& image, engine::Rect r) {
    // A piece half a unit thin or less is switched off, not drawn as a sliver; a later Apply
    // switches it on again.
    bool shown = r.width > 0.5f && r.height > 0.5f;
    image.GetNode().SetActive(shown);
    if (!shown) {
        return;
    }
    auto* rt = engine::RectTransform::Of(image.GetNode());
    rt->SetAnchoredPosition({r.x, r.y});
    rt->SetSizeDelta({r.width, r.height});
}

}  // namespace

void TutorFocusControl::Build(const engine::UiSprite& holeSprite, engine::Color dim) {
    engine::Node& node = GetNode();
    hole_ = &Piece(node, "Hole");
    if (holeSprite) {
        hole_->SetSprite(holeSprite);
    } else {
        hole_->SetColor(engine::Color::Clear());
    }
    const char* names[] = {"DimLeft", "DimRight", "DimBelow", "DimAbove"};
    for (std::size_t i = 0; i < dims_.size(); ++i) {
        dims_[i] = &Piece(node, names[i]);
        dims_[i]->SetColor(dim);
    }
    Apply();
}

engine::Vec2 TutorFocusControl::AreaSize() const {
    auto* rt = engine::RectTransform::Of(GetNode());
    if (!rt) {
        return {};
    }
    engine::Rect r = rt->LocalRect();
    return {r.width, r.height};
}

void TutorFocusControl::Apply() {
    if (!hole_) {
        return;
    }
    engine::Vec2 size = AreaSize();
    const engine::Rect area{0.f, 0.f, size.x, size.y};
    // The picture and the area to dim are the same layer here, hence area twice.
    auto shape = SpotlightShape::Layout(area, area, _position, _radius);
    Place(*hole_, shape.hole);
    for (std::size_t i = 0; i < dims_.size(); ++i) {
        Place(*dims_[i], shape.dims[i]);
    }
}

}  // namespace quorvane

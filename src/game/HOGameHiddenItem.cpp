/*
 * Turns a press and a release on one difference into a single click event, and answers for the
 * item's size, position and visibility. The press is held in one reference shared by all items:
 * pointer-down sets it and a pointer-up on an item drops it, so a release on another item raises
 * no click. Sprite and collider are looked up on the node at each call, and a missing one is
 * tolerated.
 */
#include "src/game/HOGameHiddenItem.h"

#include "engine/core/Log.h"

namespace {
// Shared by all items: at most one press is being resolved into a tap.
engine::Ref<HOGameHiddenItem>& LastDown() {
    static engine::Ref<HOGameHiddenItem> item;
    return item;
}
}  // namespace

void HOGameHiddenItem::ResetForTests() {
    LastDown().Reset();
}

HOGameHiddenItem* HOGameHiddenItem::LastDownClickedItem() {
    return LastDown().Get();
}

engine::SpriteRenderer* HOGameHiddenItem::Renderer() const {
    return GetNode().GetBehaviour<engine::SpriteRenderer>();
}

engine::PolygonCollider* HOGameHiddenItem::Collider() const {
    return GetNode().GetBehaviour<engine::PolygonCollider>();
}

void HOGameHiddenItem::SetColliderEnabled(bool enabled) {
    if (auto* c = Collider()) {
        c->SetEnabled(enabled);
    }
}

void HOGameHiddenItem::SetSpriteVisible(bool visible) {
    // The hidden material keeps the sprite's place in the hit order, unlike disabling it.
    if (auto* r = Renderer()) {
        r->SetMaterial(visible ? defSpriteMat_ : engine::SpriteMaterial::Hidden);
    }
}

float HOGameHiddenItem::Width() const {
    auto* r = Renderer();
    return r ? r->PixelSize().x : 0.f;
}

float HOGameHiddenItem::Height() const {
    auto* r = Renderer();
    return r ? r->PixelSize().y : 0.f;
}

engine::Vec3 HOGameHiddenItem::WorldPos() const {
    return GetNode().WorldPosition();
}
engine::Vec3 HOGameHiddenItem::LocalPos() const {
    return GetNode().LocalPosition();
}

// Item sprites are anchored at their lower-left corner.
engine::Vec3 HOGameHiddenItem::CenteredWorldPos() const {
    // An item of 80 by 60 at (100, 200) has its centre at (140, 230); without a sprite the size is
    // 0 and the corner itself comes back.
    return WorldPos() + engine::Vec3{Width() * 0.5f, Height() * 0.5f, 0.f};
}

engine::Vec3 HOGameHiddenItem::CenteredLocalPos() const {
    return LocalPos() + engine::Vec3{Width() * 0.5f, Height() * 0.5f, 0.f};
}

engine::Vec3 HOGameHiddenItem::CirclePlaceWorldPos() const {
    return WorldPos() + circleAddonPos;
}

void HOGameHiddenItem::OnPointerDown(const engine::PointerEventData& data) {
    // A second press before the release replaces the first, so only the item pressed last can
    // click.
    LastDown() = engine::Ref<HOGameHiddenItem>(this);
    mDownPos = data.position;
}

void HOGameHiddenItem::OnPointerUp(const engine::PointerEventData& data) {
    // Must be read before the reset below. The distance test is strict: from (10, 10) to (19, 22)
    // is exactly 15 pixels and raises nothing.
    bool mine = LastDown().Get() == this;
    LastDown().Reset();
    if (mine && engine::Vec2::Distance(data.position.v, mDownPos.v) < kClickSlopPixels) {
        OnItemClickEvent.Raise(this, data.position);
    }
}

void HOGameHiddenItem::OnDestroy() {
    // Destroying some other item must not cancel a press in progress.
    if (LastDown().Get() == this) {
        LastDown().Reset();
    }
}

std::shared_ptr<engine::Behaviour> HOGameHiddenItem::Clone() const {
    // Fields of the item; subscribers, animations and the press stay with the original.
    auto copy = std::make_shared<HOGameHiddenItem>();
    copy->SetEnabled(Enabled());
    copy->defSpriteMat_ = defSpriteMat_;
    copy->id = id;
    copy->itemName = itemName;
    copy->curItemType = curItemType;
    copy->SearchIndx = SearchIndx;
    copy->circleAddonPos = circleAddonPos;
    copy->circleWorldPos = circleWorldPos;
    copy->colourVisionLoss = colourVisionLoss;
    copy->founded_ = founded_;
    copy->mUsedCam = mUsedCam;
    return copy;
}

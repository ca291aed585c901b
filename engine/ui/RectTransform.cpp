/*
 * Turns anchors, pivot, anchored position and size delta into rects and matrices. Queries walk up
 * the parent chain at each call, while Sync gets the parent's rect and matrix handed in; both end
 * in the same PivotPositionIn and LocalRectIn, which keeps their results in step. The setters
 * store a value and go through Changed, which writes the pivot's place into the node. mirrored_
 * remembers that written position, and by comparing against it Sync tells a move made through the
 * node from one made by the layout.
 */
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>
#include <typeinfo>

#include "engine/core/Node.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Canvas.h"

namespace engine {
namespace {

Vec2 Mul(Vec2 a, Vec2 b) {
    return {a.x * b.x, a.y * b.y};
}

const Rect kCanvasRect{0.f, 0.f, Canvas::kWidth, Canvas::kHeight};

}  // namespace

RectTransform* RectTransform::Of(const Node& node) {
    auto behaviours = node.Behaviours();
    // The exact type match is what makes the static_cast valid. A RectTransform that is not the
    // first behaviour is found by the search below.
    if (!behaviours.empty() && typeid(*behaviours.front()) == typeid(RectTransform)) {
        return static_cast<RectTransform*>(behaviours.front().get());
    }
    return node.GetBehaviour<RectTransform>();
}

// Copies the layout values only. Root flag, mirror state, tween slots and cached parts start
// fresh, so a clone's first Sync does not take a difference from the old mirror for a move.
RectTransform::RectTransform(const RectTransform& other)
    : CloneableBehaviour<RectTransform>(other),
      anchorMin_(other.anchorMin_),
      anchorMax_(other.anchorMax_),
      pivot_(other.pivot_),
      anchoredPosition_(other.anchoredPosition_),
      sizeDelta_(other.sizeDelta_),
      fitSafeArea_(other.fitSafeArea_) {}

void RectTransform::Awake() {
    MirrorNode();
}

// The tween callbacks hold this object and its node by raw pointer, so they stop here; enabling
// again does not resume them.
void RectTransform::OnDisable() {
    KillTweens();
}

void RectTransform::KillTweens() {
    positionTween_.Kill();
    scaleTween_.Kill();
}

void RectTransform::Changed() {
    MirrorNode();
    if (IsActiveAndEnabled()) {
        GetRuntime().MarkChanged();
    }
}

void RectTransform::SetAnchorMin(Vec2 v) {
    if (!(v == anchorMin_)) {
        anchorMin_ = v;
        Changed();
    }
}

void RectTransform::SetAnchorMax(Vec2 v) {
    if (!(v == anchorMax_)) {
        anchorMax_ = v;
        Changed();
    }
}

// Both anchors are stored before the single Changed, so no layout with one old and one new anchor
// reaches the node.
void RectTransform::SetAnchors(Vec2 min, Vec2 max) {
    if (!(min == anchorMin_) || !(max == anchorMax_)) {
        anchorMin_ = min;
        anchorMax_ = max;
        Changed();
    }
}

void RectTransform::SetPivot(Vec2 v) {
    if (!(v == pivot_)) {
        pivot_ = v;
        Changed();
    }
}

void RectTransform::SetAnchoredPosition(Vec2 v) {
    if (!(v == anchoredPosition_)) {
        anchoredPosition_ = v;
        Changed();
    }
}

void RectTransform::SetSizeDelta(Vec2 v) {
    if (!(v == sizeDelta_)) {
        sizeDelta_ = v;
        Changed();
    }
}

Vec2 RectTransform::OffsetMin() const {
    return anchoredPosition_ - Mul(sizeDelta_, pivot_);
}

Vec2 RectTransform::OffsetMax() const {
    return anchoredPosition_ + Mul(sizeDelta_, Vec2{1.f - pivot_.x, 1.f - pivot_.y});
}

// Moves the lower-left corner and leaves the upper-right one in place. With pivot 0.5, position 0
// and size 100 the offsets are -50 and 50; setting -70 gives offset -20, size 120 and position
// -10, and OffsetMax is still -10 + 60 = 50.
void RectTransform::SetOffsetMin(Vec2 v) {
    Vec2 offset = v - OffsetMin();
    sizeDelta_ -= offset;
    anchoredPosition_ += Mul(offset, Vec2{1.f - pivot_.x, 1.f - pivot_.y});
    Changed();
}

void RectTransform::SetOffsetMax(Vec2 v) {
    Vec2 offset = v - OffsetMax();
    sizeDelta_ += offset;
    // The pivot's share of the growth goes into the position, which holds the lower-left corner
    // still.
    anchoredPosition_ += Mul(offset, pivot_);
    Changed();
}

void RectTransform::SetFixed(Vec2 anchor, Vec2 size, Vec2 position) {
    anchorMin_ = anchorMax_ = pivot_ = anchor;
    sizeDelta_ = size;
    anchoredPosition_ = position;
    Changed();
}

void RectTransform::SetStretch(float left, float bottom, float right, float top) {
    anchorMin_ = {0.f, 0.f};
    anchorMax_ = {1.f, 1.f};
    // offsetMin = (left, bottom), offsetMax = (-right, -top).
    sizeDelta_ = {-(left + right), -(bottom + top)};
    // The pivot is kept, so the position has to make up for it: left 10, right 30 and pivot 0.5
    // give sizeDelta -40 and position 10 - 20 = -10, hence offsets of 10 and -30.
    anchoredPosition_ = {left + pivot_.x * sizeDelta_.x, bottom + pivot_.y * sizeDelta_.y};
    Changed();
}

// Takes the anchor box off first: 1000 wide with anchors 0 and 1 in a parent of 1080 stores -80.
// The result holds for the parent's present size; with stretched anchors the node still grows with
// it.
void RectTransform::SetSize(Vec2 size) {
    Rect ref = ReferenceRect();
    Vec2 anchorBox{(anchorMax_.x - anchorMin_.x) * ref.width,
                   (anchorMax_.y - anchorMin_.y) * ref.height};
    SetSizeDelta(size - anchorBox);
}

void RectTransform::SetWidth(float w) {
    SetSize({w, Size().y});
}

void RectTransform::SetHeight(float h) {
    SetSize({Size().x, h});
}

void RectTransform::SetFitSafeArea(bool fit) {
    if (fit != fitSafeArea_) {
        fitSafeArea_ = fit;
        Changed();
    }
}

const RectTransform* RectTransform::ParentTransform() const {
    const Node* parent = GetNode().Parent();
    return parent ? RectTransform::Of(*parent) : nullptr;
}

Rect RectTransform::ReferenceRect() const {
    const RectTransform* parent = ParentTransform();
    if (!parent) {
        return kCanvasRect;
    }
    // Leaving here spares the walk for the parent's CanvasMatrix, which only the safe area needs.
    if (!fitSafeArea_) {
        return parent->LocalRect();
    }
    return ReferenceRect(parent->LocalRect(), parent->CanvasMatrix());
}

Rect RectTransform::ReferenceRect(Rect parentRect, const Affine2& parentToCanvas) const {
    if (!fitSafeArea_) {
        return parentRect;
    }
    const Canvas* canvas = GetNode().GetBehaviourInParent<Canvas>();
    if (!canvas) {
        return parentRect;
    }
    // The safe area is in canvas units; bring its corners into the parent's space.
    Rect safe = canvas->SafeArea();
    Affine2 inv = parentToCanvas.Inverse();
    Vec2 a = inv.Apply({safe.x, safe.y});
    Vec2 b = inv.Apply({safe.x + safe.width, safe.y + safe.height});
    // A mirrored parent swaps the corners: with x scaled by -1, 40 and 1040 become -40 and -1040,
    // so the smaller one is the origin and the width is taken without its sign.
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y)};
}

Vec2 RectTransform::SizeIn(Rect ref) const {
    return {(anchorMax_.x - anchorMin_.x) * ref.width + sizeDelta_.x,
            (anchorMax_.y - anchorMin_.y) * ref.height + sizeDelta_.y};
}

// The pivot fraction also picks the point between the anchors. In a parent 1080 wide from 0,
// anchors 0.25 and 0.75 lie at 270 and 810; pivot 0.5 gives 540, and an anchored position of 20
// makes it 560.
Vec2 RectTransform::PivotPositionIn(Rect ref) const {
    Vec2 amin{ref.x + anchorMin_.x * ref.width, ref.y + anchorMin_.y * ref.height};
    Vec2 amax{ref.x + anchorMax_.x * ref.width, ref.y + anchorMax_.y * ref.height};
    return Vec2{Lerp(amin.x, amax.x, pivot_.x), Lerp(amin.y, amax.y, pivot_.y)} + anchoredPosition_;
}

Rect RectTransform::LocalRectIn(Rect ref) const {
    Vec2 size = SizeIn(ref);
    return {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
}

Affine2 RectTransform::LocalMatrixIn(Rect ref) const {
    const Node& node = GetNode();
    return Affine2::FromTRS(PivotPositionIn(ref), node.LocalRotation(), node.LocalScale());
}

Rect RectTransform::LocalRect() const {
    if (isCanvasRoot_) {
        return rootRect_;
    }
    return LocalRectIn(ReferenceRect());
}

Vec2 RectTransform::Size() const {
    Rect r = LocalRect();
    return {r.width, r.height};
}

Affine2 RectTransform::CanvasMatrix() const {
    if (isCanvasRoot_) {
        return {};
    }
    const RectTransform* parent = ParentTransform();
    if (!parent) {
        return LocalMatrixIn(kCanvasRect);
    }
    // ReferenceRect climbs the chain again at each level, so the cost grows faster than the depth.
    return parent->CanvasMatrix() * LocalMatrixIn(ReferenceRect());
}

Rect RectTransform::CanvasRect() const {
    Rect r = LocalRect();
    Affine2 m = CanvasMatrix();
    Vec2 corners[4] = {m.Apply({r.x, r.y}), m.Apply({r.x + r.width, r.y}),
                       m.Apply({r.x, r.y + r.height}), m.Apply({r.x + r.width, r.y + r.height})};
    Vec2 lo = corners[0], hi = corners[0];
    for (Vec2 c : corners) {
        lo = {std::min(lo.x, c.x), std::min(lo.y, c.y)};
        hi = {std::max(hi.x, c.x), std::max(hi.y, c.y)};
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

Vec2 RectTransform::CanvasToLocal(Vec2 canvasPoint) const {
    return CanvasMatrix().Inverse().Apply(canvasPoint);
}

bool RectTransform::ContainsCanvasPoint(Vec2 canvasPoint) const {
    // Testing in local space follows the rotated rect itself, not its wider bounds on the canvas.
    return LocalRect().Contains(CanvasToLocal(canvasPoint));
}

// Works in one direction, from layout to node; taking over moves made through the node is left to
// Sync.
void RectTransform::MirrorNode() {
    if (isCanvasRoot_) {
        return;
    }
    Node& node = GetNode();
    Vec2 pos = PivotPositionIn(ReferenceRect());
    mirrored_ = pos;
    hasMirror_ = true;
    Vec3 current = node.LocalPosition();
    if (!(current.XY() == pos)) {
        node.SetLocalPosition({pos.x, pos.y, current.z});
    }
}

// Parents must be synced before their children, since parentRect and parentToCanvas are the
// parent's results.
Rect RectTransform::Sync(Rect parentRect, const Affine2& parentToCanvas, Affine2& toCanvas) {
    if (isCanvasRoot_) {
        toCanvas = {};
        return rootRect_;
    }
    Node& node = GetNode();
    Vec3 current = node.LocalPosition();
    if (hasMirror_ && !(current.XY() == mirrored_)) {
        // Someone moved the node itself: keep the move as part of the layout.
        anchoredPosition_ += current.XY() - mirrored_;
    }
    Rect ref = ReferenceRect(parentRect, parentToCanvas);
    Vec2 pos = PivotPositionIn(ref);
    // Stored after the move is adopted, or the next pass would add the same move again.
    mirrored_ = pos;
    hasMirror_ = true;
    if (!(current.XY() == pos)) {
        node.SetLocalPosition({pos.x, pos.y, current.z});
    }
    toCanvas = parentToCanvas * Affine2::FromTRS(pos, node.LocalRotation(), node.LocalScale());
    return LocalRectIn(ref);
}

std::shared_ptr<Tweener<Vec2>> RectTransform::TweenAnchoredPosition(Vec2 to, float duration) {
    auto t =
        GetRuntime().Tweens().To<Vec2>([this] { return anchoredPosition_; },
                                       [this](Vec2 v) { SetAnchoredPosition(v); }, to, duration);
    t->SetLink(GetNode()).SetUpdate(true);
    return positionTween_.Start(t);
}

std::shared_ptr<Tweener<Vec2>> RectTransform::TweenScale(Vec2 to, float duration) {
    Node* node = &GetNode();
    auto t =
        GetRuntime().Tweens().To<Vec2>([node] { return node->LocalScale(); },
                                       [node](Vec2 v) { node->SetLocalScale(v); }, to, duration);
    t->SetLink(*node).SetUpdate(true);
    return scaleTween_.Start(t);
}

}  // namespace engine

#pragma once
// The rectangle of a UI node, in the units of the 1080×1920 reference canvas
// (origin bottom-left, y up). Like a layout anchor box:
//   anchorMin/anchorMax  fractions of the parent's rect the node hangs from; equal
//                        anchors pin a point, different ones stretch with the parent
//   pivot                fraction of the node's own rect that sits at its position
//                        and about which the node's scale and rotation apply
//   anchoredPosition     the pivot relative to the anchor reference point
//   sizeDelta            the size minus the anchor box (the plain size when anchors meet)
//
// The node's local space has its origin at the pivot, so Node scale and rotation
// (for popups scaling in) turn about the pivot. The node's local position mirrors
// the pivot's place in the parent; moving the node moves the anchored position.
//
// Values are recomputed from the parent chain when asked, so a rect read right
// after a change is current; the canvas refreshes every node once per frame.

#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Tweener.h"
#include "engine/ui/TweenSlot.h"
#include "engine/ui/UiNodeParts.h"

namespace engine {

class RectTransform final : public CloneableBehaviour<RectTransform> {
public:
    // The node's RectTransform, or null (quick when it was the node's first behaviour).
    static RectTransform* Of(const Node& node);

    RectTransform() = default;
    RectTransform(const RectTransform& other);

    // --- layout values
    Vec2 AnchorMin() const { return anchorMin_; }
    Vec2 AnchorMax() const { return anchorMax_; }
    Vec2 Pivot() const { return pivot_; }
    Vec2 AnchoredPosition() const { return anchoredPosition_; }
    Vec2 SizeDelta() const { return sizeDelta_; }
    void SetAnchorMin(Vec2 v);
    void SetAnchorMax(Vec2 v);
    void SetAnchors(Vec2 min, Vec2 max);
    void SetPivot(Vec2 v);
    void SetAnchoredPosition(Vec2 v);
    void SetSizeDelta(Vec2 v);
    // Lower-left and upper-right corners relative to their anchors.
    Vec2 OffsetMin() const;
    Vec2 OffsetMax() const;
    void SetOffsetMin(Vec2 v);
    void SetOffsetMax(Vec2 v);

    // Shorthands: a fixed-size box pinned at `anchor` (pivot too), and a stretch
    // over the whole parent with insets (left, bottom, right, top).
    void SetFixed(Vec2 anchor, Vec2 size, Vec2 position = {});
    void SetStretch(float left = 0.f, float bottom = 0.f, float right = 0.f, float top = 0.f);
    // Sets the size on both axes; with stretched anchors this changes sizeDelta.
    void SetSize(Vec2 size);
    void SetWidth(float w);
    void SetHeight(float h);

    // The anchors refer to the canvas safe area instead of the parent's rect.
    void SetFitSafeArea(bool fit);
    bool FitSafeArea() const { return fitSafeArea_; }

    // --- computed (reference-canvas units)
    // The rect in the node's own space (origin at the pivot).
    Rect LocalRect() const;
    Vec2 Size() const;
    // The size the node would have in a parent rect of `parentRect` (no lookups up the tree).
    Vec2 SizeInParent(Rect parentRect) const { return SizeIn(parentRect); }
    // Local → canvas.
    Affine2 CanvasMatrix() const;
    // Axis-aligned bounds of the rect on the canvas (after scale and rotation).
    Rect CanvasRect() const;
    Vec2 CanvasToLocal(Vec2 canvasPoint) const;
    bool ContainsCanvasPoint(Vec2 canvasPoint) const;

    // --- tweens (unscaled time, linked to the node; a new one replaces the running one)
    std::shared_ptr<Tweener<Vec2>> TweenAnchoredPosition(Vec2 to, float duration);
    std::shared_ptr<Tweener<Vec2>> TweenScale(Vec2 to, float duration);
    void KillTweens();

    // The UI behaviours on this node (kept between frames).
    const UiNodeParts& Parts() const {
        parts_.Refresh(GetNode());
        return parts_;
    }

protected:
    void Awake() override;
    void OnDisable() override;

private:
    friend class Canvas;

    // The rect the anchors refer to, in the parent's local space.
    Rect ReferenceRect() const;
    Rect ReferenceRect(Rect parentRect, const Affine2& parentToCanvas) const;
    const RectTransform* ParentTransform() const;
    Vec2 PivotPositionIn(Rect reference) const;
    Vec2 SizeIn(Rect reference) const;
    Rect LocalRectIn(Rect reference) const;
    Affine2 LocalMatrixIn(Rect reference) const;
    void Changed();
    void MirrorNode();
    // Canvas pass: the node's local position follows the layout, adopting a move
    // made through the node since the last pass. Returns the local rect.
    Rect Sync(Rect parentRect, const Affine2& parentToCanvas, Affine2& toCanvas);

    Vec2 anchorMin_{0.5f, 0.5f};
    Vec2 anchorMax_{0.5f, 0.5f};
    Vec2 pivot_{0.5f, 0.5f};
    Vec2 anchoredPosition_{};
    Vec2 sizeDelta_{100.f, 100.f};
    bool fitSafeArea_ = false;
    bool isCanvasRoot_ = false;                // set by Canvas: the rect is the whole canvas
    Rect rootRect_{0.f, 0.f, 1080.f, 1920.f};  // the canvas's size, kept by Canvas
    Vec2 mirrored_{};                          // local position last written to the node
    bool hasMirror_ = false;
    TweenSlot positionTween_;
    TweenSlot scaleTween_;
    mutable UiNodeParts parts_;
};

}  // namespace engine

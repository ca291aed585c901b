#pragma once
// Base of the layout groups: positions (and optionally sizes) the node's active
// children that have a RectTransform, inside the node's rect less padding. The
// canvas runs Arrange on each enabled group in its per-frame pass, before it
// computes the children's rects. Children are pinned to the group's top-left
// corner; the group owns their anchors, anchored position and (when it
// controls sizes) their size. It places them again only when what it depends
// on changes (its rect, its settings, the set of children, their sizes and
// pivots), so a child's own position tween (a slot hopping up) plays.

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

namespace engine {

class Node;
class RectTransform;

enum class ChildAlignment {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

struct Padding {
    float left = 0.f, right = 0.f, top = 0.f, bottom = 0.f;
    friend constexpr bool operator==(Padding, Padding) = default;
};

class LayoutGroup : public Behaviour {
public:
    Padding GetPadding() const { return padding_; }
    void SetPadding(Padding p);
    ChildAlignment Alignment() const { return alignment_; }
    void SetAlignment(ChildAlignment a);

    // Lays the children out in `rect` (the node's local rect); returns the rect
    // the node ends up with (different when the group resizes itself to fit).
    virtual Rect Arrange(Node& node, Rect rect) = 0;

protected:
    // Fraction along x (0 left, 0.5 centre, 1 right) and y (0 top, 1 bottom) of the alignment.
    float AlignX() const;
    float AlignY() const;
    // The children that take part, in sibling order.
    static void CollectChildren(const Node& node, std::vector<RectTransform*>& out);
    // The size a child asks for on an axis (0 x, 1 y): its LayoutElement's, else its own.
    static float PreferredSize(const RectTransform& child, int axis, Rect parentRect);
    // Puts a child's rect at (left, top) measured from the parent rect's top-left, y down.
    static void Place(RectTransform& child, float left, float top, Vec2 size);
    void Changed();
    // Collects the children and tells whether anything the layout depends on
    // moved since the last arrangement.
    bool NeedsArrange(const Node& node, Rect rect);

    std::vector<RectTransform*> children_;  // scratch, reused each pass

private:
    std::vector<float> key_, lastKey_;
    std::vector<const RectTransform*> ids_, lastIds_;
    bool dirty_ = true;
    Padding padding_;
    ChildAlignment alignment_ = ChildAlignment::UpperLeft;
};

}  // namespace engine

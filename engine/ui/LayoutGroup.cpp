/*
 * Shared groundwork for layout groups: choosing the children that take part, finding the size they
 * ask for, detecting changes and pinning children in place. NeedsArrange refills children_ and
 * compares a snapshot of the layout's inputs with the previous one. When it returns true it has
 * already stored the new snapshot, so the caller must place the children in that same pass.
 */
#include "engine/ui/LayoutGroup.h"

#include "engine/core/Node.h"
#include "engine/core/Runtime.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void LayoutGroup::Changed() {
    dirty_ = true;
    if (IsActiveAndEnabled()) {
        GetRuntime().MarkChanged();
    }
}

void LayoutGroup::SetPadding(Padding p) {
    if (!(p == padding_)) {
        padding_ = p;
        Changed();
    }
}

void LayoutGroup::SetAlignment(ChildAlignment a) {
    if (a != alignment_) {
        alignment_ = a;
        Changed();
    }
}

float LayoutGroup::AlignX() const {
    // The enum runs row by row, three to a row: MiddleRight is 5, so 5 % 3 = 2 gives x 1, and 5 /
    // 3 = 1 gives y 0.5.
    return static_cast<float>(static_cast<int>(alignment_) % 3) * 0.5f;
}

float LayoutGroup::AlignY() const {
    return static_cast<float>(static_cast<int>(alignment_) / 3) * 0.5f;
}

void LayoutGroup::CollectChildren(const Node& node, std::vector<RectTransform*>& out) {
    out.clear();
    for (const auto& child : node.Children()) {
        if (!child->ActiveSelf() || child->IsDestroyed()) {
            continue;
        }
        auto* rt = RectTransform::Of(*child);
        if (!rt) {
            continue;
        }
        if (auto* le = rt->Parts().layoutElement; le && le->Enabled() && le->ignoreLayout) {
            continue;
        }
        out.push_back(rt);
    }
}

float LayoutGroup::PreferredSize(const RectTransform& child, int axis, Rect parentRect) {
    if (auto* le = child.Parts().layoutElement; le && le->Enabled()) {
        float v = axis == 0 ? le->preferredWidth : le->preferredHeight;
        if (v >= 0.f) {
            return v;
        }
    }
    Vec2 size = child.SizeInParent(parentRect);
    return axis == 0 ? size.x : size.y;
}

bool LayoutGroup::NeedsArrange(const Node& node, Rect rect) {
    CollectChildren(node, children_);
    key_.clear();
    ids_.clear();
    key_.insert(key_.end(), {rect.width, rect.height});
    for (const RectTransform* c : children_) {
        const Vec2 size = c->SizeDelta(), pivot = c->Pivot();
        ids_.push_back(c);
        key_.insert(key_.end(), {size.x, size.y, pivot.x, pivot.y});
        if (const auto* le = c->Parts().layoutElement) {
            key_.insert(key_.end(), {le->preferredWidth, le->preferredHeight});
        }
    }
    // The ids catch a child that was swapped or reordered while the sizes stayed equal, which the
    // numbers alone would miss.
    if (!dirty_ && key_ == lastKey_ && ids_ == lastIds_) {
        return false;
    }
    dirty_ = false;
    std::swap(key_, lastKey_);
    std::swap(ids_, lastIds_);
    return true;
}

void LayoutGroup::Place(RectTransform& child, float left, float top, Vec2 size) {
    const Vec2 pivot = child.Pivot();
    child.SetAnchors({0.f, 1.f}, {0.f, 1.f});
    child.SetSizeDelta(size);
    // The anchor is the parent's top-left with y up, so going down is negative. Left 10, top 20,
    // size 100x40 and a centred pivot give (60, -40).
    child.SetAnchoredPosition({left + pivot.x * size.x, -(top + (1.f - pivot.y) * size.y)});
}

}  // namespace engine

/*
 * Flattens the node tree under a canvas into a list of graphics in paint order, then draws that
 * list forwards and hit-tests it backwards. Refresh rebuilds the list through Visit only when the
 * screen, the canvas or the runtime's change counters have moved; Draw calls it first, while
 * Raycast uses the list as last built. Each entry carries its transform, rectangle and inherited
 * alpha, plus an index into the clip list, so both lists must be cleared and rebuilt together.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>

#include "engine/core/Node.h"
#include "engine/core/Runtime.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiDrawContext.h"
#include "engine/ui/UiNodeParts.h"
#include "engine/ui/UiSystem.h"

namespace engine {
namespace {

// Axis-aligned box around the transformed rectangle, so a rotated mask clips to its bounding box.
// A quarter turn taking (x, y) to (-y, x) maps {0, 0, 4, 2} to {-2, 0, 2, 4}.
Rect Bounds(const Affine2& m, Rect r) {
    Vec2 c[4] = {m.Apply({r.x, r.y}), m.Apply({r.x + r.width, r.y}), m.Apply({r.x, r.y + r.height}),
                 m.Apply({r.x + r.width, r.y + r.height})};
    Vec2 lo = c[0], hi = c[0];
    for (Vec2 p : c) {
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

Rect Intersect(Rect a, Rect b) {
    float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    float x1 = std::min(a.x + a.width, b.x + b.width),
          y1 = std::min(a.y + a.height, b.y + b.height);
    return {x0, y0, std::max(0.f, x1 - x0), std::max(0.f, y1 - y0)};
}

}  // namespace

Canvas::Canvas(UiSystem& system, int sortOrder) : system_(system.Handle()), sortOrder_(sortOrder) {}

// The lock ends on return, so the pointer is for immediate use and must not be stored. It is null
// once the system's handle is gone.
UiSystem* Canvas::System() const {
    auto handle = system_.lock();
    return handle ? *handle : nullptr;
}

void Canvas::Awake() {
    rect_ = GetNode().GetBehaviour<RectTransform>();
    if (!rect_) {
        rect_ = &GetNode().AddBehaviour<RectTransform>();
    }
    rect_->isCanvasRoot_ = true;
    if (UiSystem* s = System()) {
        SyncSize(s->GetScreen());
    }
}

void Canvas::SyncSize(const Screen& screen) {
    const Vec2 size = screen.CanvasSize();
    if (!rect_ || (rect_->rootRect_.width == size.x && rect_->rootRect_.height == size.y)) {
        return;
    }
    const Rect old = rect_->rootRect_;
    rect_->rootRect_ = {0.f, 0.f, size.x, size.y};
    // Compared with the old rectangle: going from 100x200 to 120x200, an area of {0, 0, 100, 200}
    // grows along, while {0, 10, 100, 180} stays as set.
    if (safeArea_ == old) {
        safeArea_ = rect_->rootRect_;  // a safe area never set follows the whole canvas
    }
    fresh_ = false;
    GetRuntime().MarkChanged();
}

Vec2 Canvas::Size() const {
    if (!rect_) {
        return {kWidth, kHeight};
    }
    return {rect_->rootRect_.width, rect_->rootRect_.height};
}

void Canvas::OnEnable() {
    fresh_ = false;
    if (UiSystem* s = System()) {
        s->Register(*this);
    }
}

void Canvas::OnDisable() {
    if (UiSystem* s = System()) {
        s->Unregister(*this);
    }
    // Entries hold raw Graphic pointers, so a disabled canvas drops them and Raycast finds
    // nothing.
    entries_.clear();
    clips_.clear();
    fresh_ = false;
}

void Canvas::SetSortOrder(int order) {
    if (order != sortOrder_) {
        sortOrder_ = order;
        // The system is told even while this canvas is inactive. The entries stay valid, as their
        // order does not depend on the sort order between canvases.
        if (UiSystem* s = System()) {
            s->SortChanged();
        }
        if (IsActiveAndEnabled()) {
            GetRuntime().MarkChanged();
        }
    }
}

void Canvas::SetSafeArea(Rect area) {
    if (!(area == safeArea_)) {
        safeArea_ = area;
        fresh_ = false;
        if (IsActiveAndEnabled()) {
            GetRuntime().MarkChanged();
        }
    }
}

void Canvas::Refresh(const Screen& screen) {
    SyncSize(screen);
    Runtime& runtime = GetRuntime();
    if (fresh_ && seenChanges_ == runtime.ChangeCount() &&
        seenDecorative_ == runtime.DecorativeChangeCount() && seenArea_ == screen.Area()) {
        return;
    }
    entries_.clear();
    clips_.clear();
    // An inactive canvas ends up with empty lists that still count as fresh.
    if (IsActiveAndEnabled()) {
        Visit(GetNode(), Affine2{}, rect_ ? rect_->rootRect_ : Rect{0.f, 0.f, kWidth, kHeight},
              Cascade{});
    }
    // What the pass itself wrote (node positions, layout) is already in the list.
    seenChanges_ = runtime.ChangeCount();
    seenDecorative_ = runtime.DecorativeChangeCount();
    seenArea_ = screen.Area();
    fresh_ = true;
}

// Depth first, a node's own graphics before its children's, so later entries paint on top. The
// cascade is passed by value: what a node changes reaches its subtree but not its siblings.
void Canvas::Visit(Node& node, const Affine2& parentToCanvas, Rect parentRect, Cascade cascade) {
    if (!node.ActiveInHierarchy() || node.IsDestroyed()) {
        return;
    }
    RectTransform* rt = RectTransform::Of(node);
    UiNodeParts scanned;
    if (!rt) {
        scanned.Scan(node);
    }
    const UiNodeParts& parts = rt ? rt->Parts() : scanned;
    if (parts.canvas && parts.canvas != this) {
        return;  // a nested canvas draws its own tree
    }
    if (CanvasGroup* g = parts.group; g && g->IsActiveAndEnabled()) {
        // Nested groups multiply, so 0.5 inside 0.5 gives 0.25; a group ignoring its parents
        // starts again at its own 0.5. The clip is inherited in both cases.
        if (g->IgnoreParentGroups()) {
            cascade.alpha = g->Alpha();
            cascade.blocks = g->BlocksRaycasts();
            cascade.interactable = g->Interactable();
        } else {
            cascade.alpha *= g->Alpha();
            cascade.blocks = cascade.blocks && g->BlocksRaycasts();
            cascade.interactable = cascade.interactable && g->Interactable();
        }
    }
    Affine2 toCanvas;
    Rect rect;
    if (rt) {
        rect = rt->Sync(parentRect, parentToCanvas, toCanvas);
    } else {
        toCanvas = parentToCanvas * node.LocalMatrix();
        // A node without a RectTransform still moves its children by its local matrix but passes
        // the parent's rectangle through.
        rect = parentRect;
    }
    // Arranging comes before the mask, the graphics and the children because all of them use the
    // rectangle it returns.
    if (LayoutGroup* layout = parts.layout; layout && layout->IsActiveAndEnabled()) {
        rect = layout->Arrange(node, rect);
    }
    // Done before the graphics are added, so a mask clips its own node's graphics too.
    // Intersecting with the inherited clip means one index stands for the whole chain of masks.
    if (parts.mask && parts.mask->IsActiveAndEnabled()) {
        Rect clip = Bounds(toCanvas, rect);
        if (cascade.clip >= 0) {
            clip = Intersect(clip, clips_[static_cast<std::size_t>(cascade.clip)]);
        }
        clips_.push_back(clip);
        cascade.clip = static_cast<int>(clips_.size() - 1);
    }
    for (int i = 0; i < parts.graphicCount; ++i) {
        if (Graphic* g = parts.graphics[i]; g->IsActiveAndEnabled()) {
            entries_.push_back(
                Entry{g, toCanvas, rect, cascade.alpha, cascade.clip, cascade.blocks});
        }
    }
    // Passed on whether true or false, so a control recovers once its group becomes interactable
    // again.
    if (parts.selectable) {
        parts.selectable->SetGroupInteractable(cascade.interactable);
    }
    for (const auto& child : node.Children()) {
        Visit(*child, toCanvas, rect, cascade);
    }
}

void Canvas::Draw(IUiPainter& painter, FontLibrary& fonts, const Screen& screen, float textScale) {
    Refresh(screen);
    int clip = -1;
    UiDrawContext ctx{painter, fonts, screen, {}, {}, 1.f};
    ctx.textScale = textScale;
    auto windowClip = [&](Rect c) {
        // The y edges are swapped on purpose: the upper canvas edge supplies the window
        // rectangle's top, which keeps the height positive when the two y axes run opposite ways.
        Vec2 a = ctx.CanvasToWindow({c.x, c.y + c.height});
        Vec2 b = ctx.CanvasToWindow({c.x + c.width, c.y});
        return Rect{a.x, a.y, b.x - a.x, b.y - a.y};
    };
    for (const Entry& e : entries_) {
        if (e.alpha <= 0.f) {
            continue;
        }
        // Consecutive entries under the same mask share one SetClip call. Index -1 means
        // unclipped, which is also the state restored after the loop.
        if (e.clip != clip) {
            clip = e.clip;
            ctx.clip = clip >= 0
                           ? std::optional<Rect>(windowClip(clips_[static_cast<std::size_t>(clip)]))
                           : std::nullopt;
            painter.SetClip(ctx.clip);
        }
        ctx.toCanvas = e.toCanvas;
        ctx.rect = e.rect;
        ctx.alpha = e.alpha;
        e.graphic->Draw(ctx);
    }
    if (clip >= 0) {
        painter.SetClip(std::nullopt);
    }
}

Graphic* Canvas::Raycast(Vec2 p) const {
    // Backwards, so the topmost graphic wins. Alpha plays no part here: a fully transparent entry
    // that Draw skips can still be hit.
    for (auto it = entries_.rbegin(); it != entries_.rend(); ++it) {
        const Entry& e = *it;
        if (!e.raycast || !e.graphic->RaycastTarget()) {
            continue;
        }
        if (e.clip >= 0 && !clips_[static_cast<std::size_t>(e.clip)].Contains(p)) {
            continue;
        }
        const Affine2& m = e.toCanvas;
        if (m.a * m.d - m.b * m.c == 0.f) {
            continue;  // scaled to nothing (a popup before it pops in)
        }
        // The point is taken into the graphic's own space, which keeps the test exact under
        // rotation. With scale 2 and offset (10, 0), canvas point (14, 4) becomes (2, 2).
        if (e.rect.Contains(m.Inverse().Apply(p))) {
            return e.graphic;
        }
    }
    return nullptr;
}

}  // namespace engine

/*
 * Moves a content rect inside a viewport by dragging, inertia, edge springs and page snapping.
 * Pointer events set the position during a drag while Update samples the velocity; after release,
 * Update carries the content on or pulls it back, unless a snap tween is running. CalculateOffset
 * says how far the content is from a permitted place, and PageTarget where a page would rest.
 * Movement ends in SetContentPosition, which honours the locked axes and reports changes. Bounds
 * are compared in the viewport's local space, so they depend on where the content is at the time
 * of the call.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Runtime.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

float Get(Vec2 v, int axis) {
    return axis == 0 ? v.x : v.y;
}
void Set(Vec2& v, int axis, float value) {
    (axis == 0 ? v.x : v.y) = value;
}

// Pull of content dragged `overStretch` past an edge of a view `viewSize` long.
float RubberDelta(float overStretch, float viewSize) {
    // A view without length would divide by zero below.
    if (viewSize <= 0.f) {
        return 0.f;
    }
    // Grows ever more slowly and stays below viewSize: 1000 past the edge of a view 1000 long
    // gives (1 - 1 / 1.55) * 1000, about 355. The sign follows overStretch.
    return (1.f - 1.f / (std::fabs(overStretch) * 0.55f / viewSize + 1.f)) * viewSize *
           (overStretch < 0.f ? -1.f : 1.f);
}

// Critically damped spring towards `target` (the classic smooth-damp).
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.f / smoothTime;
    const float x = omega * dt;
    const float e = 1.f / (1.f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * e;
    float out = target + (change + temp) * e;
    // A step that would pass the target ends on it with no speed left, instead of swinging back.
    if ((target - current > 0.f) == (out > target)) {
        out = target;
        velocity = 0.f;
    }
    return out;
}

}  // namespace

void ScrollRect::SetContent(RectTransform* content) {
    content_ = Ref<RectTransform>(content);
}

void ScrollRect::SetViewport(RectTransform* viewport) {
    viewport_ = Ref<RectTransform>(viewport);
}

void ScrollRect::SetDirections(bool horizontal, bool vertical) {
    horizontal_ = horizontal;
    vertical_ = vertical;
}

void ScrollRect::SetInertia(bool on, float decelerationRate) {
    inertia_ = on;
    // Update uses the rate as the share of speed left after one second; above 1 the content would
    // speed up.
    deceleration_ = std::clamp(decelerationRate, 0.f, 1.f);
}

void ScrollRect::SetSnap(SnapMode mode, float pageSize, float duration, Ease ease) {
    snap_ = mode;
    pageSize_ = pageSize;
    snapDuration_ = duration;
    snapEase_ = ease;
}

RectTransform* ScrollRect::Viewport() const {
    if (RectTransform* v = viewport_.Get()) {
        return v;
    }
    return GetNode().GetBehaviour<RectTransform>();
}

bool ScrollRect::Collapsed() const {
    // A view scaled to nothing (a popup's first frame) has no space to measure the
    // content in; acting on it would move the content for nothing.
    RectTransform* v = Viewport();
    if (!v) {
        return true;
    }
    const Affine2 m = v->CanvasMatrix();
    // A zero determinant means the matrix has no inverse, and ContentBounds needs one.
    return m.a * m.d - m.b * m.c == 0.f;
}

ScrollRect::Bounds ScrollRect::ViewBounds() const {
    RectTransform* v = Viewport();
    Rect r = v ? v->LocalRect() : Rect{};
    return {{r.x, r.y}, {r.x + r.width, r.y + r.height}};
}

ScrollRect::Bounds ScrollRect::ContentBounds() const {
    RectTransform* c = content_.Get();
    RectTransform* v = Viewport();
    if (!c || !v) {
        return {};
    }
    Rect r = c->LocalRect();
    // Goes from content space through the canvas into the viewport's space. All four corners are
    // then measured, because rotation can make any of them the outermost.
    Affine2 m = v->CanvasMatrix().Inverse() * c->CanvasMatrix();
    Vec2 pts[4] = {m.Apply({r.x, r.y}), m.Apply({r.x + r.width, r.y}),
                   m.Apply({r.x, r.y + r.height}), m.Apply({r.x + r.width, r.y + r.height})};
    Bounds b{pts[0], pts[0]};
    for (Vec2 p : pts) {
        b.min = {std::min(b.min.x, p.x), std::min(b.min.y, p.y)};
        b.max = {std::max(b.max.x, p.x), std::max(b.max.y, p.y)};
    }
    return b;
}

// Returns the shift that would bring the content back to its edge if it were first moved by
// `delta`; zero means it may stay. For a view from 0 to 1000, content from 50 to 2050 gives -50,
// and content from -1200 to 800 gives 200.
Vec2 ScrollRect::CalculateOffset(Vec2 delta) const {
    Vec2 offset{};
    if (movement_ == MovementType::Unrestricted) {
        return offset;
    }
    const Bounds view = ViewBounds();
    Bounds content = ContentBounds();
    content.min += delta;
    content.max += delta;
    for (int axis = 0; axis < 2; ++axis) {
        if ((axis == 0 && !horizontal_) || (axis == 1 && !vertical_)) {
            continue;
        }
        const float cmin = Get(content.min, axis), cmax = Get(content.max, axis);
        const float vmin = Get(view.min, axis), vmax = Get(view.max, axis);
        float o = 0.f;
        if (cmax - cmin < vmax - vmin) {
            // Smaller than the view: rests at the start (left, or top).
            o = axis == 0 ? vmin - cmin : vmax - cmax;
        } else if (cmin > vmin) {
            o = vmin - cmin;
        } else if (cmax < vmax) {
            o = vmax - cmax;
        }
        Set(offset, axis, o);
    }
    return offset;
}

void ScrollRect::NotifyMoved() {
    Vec2 n = NormalizedPosition();
    // Content that fits the view keeps the same normalized position wherever it is, so moving it
    // raises no event.
    if (!(n == lastNotified_)) {
        lastNotified_ = n;
        OnValueChanged.Raise(n);
    }
}

void ScrollRect::SetContentPosition(Vec2 pos) {
    RectTransform* c = content_.Get();
    if (!c) {
        return;
    }
    Vec2 cur = c->AnchoredPosition();
    // Locked axes get their present value back here, so callers can pass a full position without
    // masking it.
    if (!horizontal_) {
        pos.x = cur.x;
    }
    if (!vertical_) {
        pos.y = cur.y;
    }
    if (!(pos == cur)) {
        c->SetAnchoredPosition(pos);
        NotifyMoved();
    }
}

bool ScrollRect::CanDrag() const {
    return IsActiveAndEnabled() && content_.Get() != nullptr;
}

void ScrollRect::StopMovement() {
    velocity_ = {};
    snapTween_.Kill();
}

void ScrollRect::OnUiInitializeDrag(const UiPointerEvent&) {
    velocity_ = {};
    snapTween_.Kill();  // a touch stops the glide; the release snaps again
}

void ScrollRect::OnUiBeginDrag(const UiPointerEvent& e) {
    RectTransform* c = content_.Get();
    if (!c || !IsActiveAndEnabled()) {
        return;
    }
    dragging_ = true;
    snapTween_.Kill();
    velocity_ = {};
    pointerStart_ = e.canvasPosition;
    contentStart_ = c->AnchoredPosition();
    prevPosition_ = contentStart_;
    hasPrev_ = true;
}

void ScrollRect::OnUiDrag(const UiPointerEvent& e) {
    RectTransform* c = content_.Get();
    RectTransform* v = Viewport();
    if (!dragging_ || !c || !v) {
        return;
    }
    // Pointer movement in the viewport's own units (it may be scaled).
    Affine2 inv = v->CanvasMatrix().Inverse();
    Vec2 delta = inv.Apply(e.canvasPosition) - inv.Apply(pointerStart_);
    // Counted from the start of the drag, not from the last event, so the rubber pull does not add
    // up from one event to the next.
    Vec2 pos = contentStart_ + delta;
    // CalculateOffset measures the content where it is now, so the new position is passed as a
    // difference from that.
    Vec2 offset = CalculateOffset(pos - c->AnchoredPosition());
    pos += offset;
    if (movement_ == MovementType::Elastic) {
        const Bounds view = ViewBounds();
        if (offset.x != 0.f) {
            // The offset has already put the content on its edge; this lets it out again by the
            // damped amount. Dragged 200 past the left edge of a view 1000 wide, offset is -200
            // and the content rests about 99 past the edge.
            pos.x -= RubberDelta(offset.x, view.Size().x);
        }
        if (offset.y != 0.f) {
            pos.y -= RubberDelta(offset.y, view.Size().y);
        }
    }
    SetContentPosition(pos);
}

// The velocity is left as it is: SnapAfterRelease reads it to detect a fling, and without snapping
// Update glides on with it.
void ScrollRect::OnUiEndDrag(const UiPointerEvent&) {
    if (!dragging_) {
        return;
    }
    dragging_ = false;
    if (snap_ != SnapMode::None) {
        SnapAfterRelease();
    }
}

void ScrollRect::OnUiReleaseWithoutDrag(const UiPointerEvent&) {
    if (snap_ != SnapMode::None && !dragging_) {
        SnapAfterRelease();
    }
}

void ScrollRect::OnDisable() {
    snapTween_.Kill();
    dragging_ = false;
    velocity_ = {};
    hasPrev_ = false;
}

void ScrollRect::Update() {
    RectTransform* c = content_.Get();
    if (!c || Collapsed()) {
        return;
    }
    const float dt = GetRuntime().GetTime().UnscaledDeltaTime();
    // dt is a divisor when the velocity is sampled below.
    if (dt <= 0.f) {
        return;
    }
    const Vec2 current = c->AnchoredPosition();
    if (!dragging_ && !snapTween_.Running()) {
        Vec2 offset = CalculateOffset({});
        if (offset.x != 0.f || offset.y != 0.f || velocity_.x != 0.f || velocity_.y != 0.f) {
            Vec2 pos = current;
            for (int axis = 0; axis < 2; ++axis) {
                float v = Get(velocity_, axis);
                // Past an edge the spring takes the place of inertia on that axis, starting from
                // the speed the content already has.
                if (movement_ == MovementType::Elastic && Get(offset, axis) != 0.f) {
                    float p = SmoothDamp(Get(pos, axis), Get(pos, axis) + Get(offset, axis), v,
                                         elasticity_, dt);
                    if (std::fabs(v) < 1.f) {
                        v = 0.f;
                    }
                    Set(pos, axis, p);
                } else if (inertia_) {
                    // The power makes the slowdown independent of the frame rate: with a rate of
                    // 0.1, one second leaves a tenth of the speed however many frames it took.
                    // Speeds under one unit per second are cut, or the glide would creep on.
                    v *= std::pow(deceleration_, dt);
                    if (std::fabs(v) < 1.f) {
                        v = 0.f;
                    }
                    Set(pos, axis, Get(pos, axis) + v * dt);
                } else {
                    v = 0.f;
                }
                Set(velocity_, axis, v);
            }
            if (movement_ == MovementType::Clamped) {
                // Inertia may have carried the content past an edge in this step, so the new
                // position is corrected before it is applied.
                pos += CalculateOffset(pos - current);
            }
            SetContentPosition(pos);
        }
    }
    if (dragging_ && inertia_ && hasPrev_) {
        Vec2 now = c->AnchoredPosition();
        Vec2 fresh = (now - prevPosition_) / dt;
        // Blending evens out single jerky frames: at dt 0.02 a fifth of the fresh speed is taken,
        // from 0.1 on all of it. Holding the pointer still before release lets the speed fade, so
        // no fling follows.
        velocity_ = Lerp(velocity_, fresh, std::min(1.f, dt * 10.f));
    }
    prevPosition_ = c->AnchoredPosition();
    hasPrev_ = true;
}

// x runs from 0 at the left to 1 at the right, y from 1 at the top to 0 at the bottom. With a view
// from 0 to 1000 and content 3000 tall whose top is at 1500, y is 1 - 500 / 2000 = 0.75. Content
// that fits reports the start, (0, 1).
Vec2 ScrollRect::NormalizedPosition() const {
    const Bounds view = ViewBounds();
    const Bounds content = ContentBounds();
    Vec2 n{};
    const float rangeX = content.Size().x - view.Size().x;
    const float rangeY = content.Size().y - view.Size().y;
    n.x = rangeX > 0.f ? (view.min.x - content.min.x) / rangeX : 0.f;
    n.y = rangeY > 0.f ? 1.f - (content.max.y - view.max.y) / rangeY : 1.f;
    return n;
}

void ScrollRect::SetNormalizedPosition(Vec2 p) {
    RectTransform* c = content_.Get();
    if (!c) {
        return;
    }
    const Bounds view = ViewBounds();
    const Bounds content = ContentBounds();
    Vec2 pos = c->AnchoredPosition();
    const float rangeX = content.Size().x - view.Size().x;
    const float rangeY = content.Size().y - view.Size().y;
    if (horizontal_ && rangeX > 0.f) {
        pos.x += (view.min.x - std::clamp(p.x, 0.f, 1.f) * rangeX) - content.min.x;
    }
    if (vertical_ && rangeY > 0.f) {
        pos.y += (view.max.y + (1.f - std::clamp(p.y, 0.f, 1.f)) * rangeY) - content.max.y;
    }
    // A running snap tween would overwrite the new position at its next step.
    StopMovement();
    SetContentPosition(pos);
}

int ScrollRect::PageCount() const {
    RectTransform* c = content_.Get();
    if (!c || snap_ == SnapMode::None) {
        return 1;
    }
    const int axis = Axis();
    if (snap_ == SnapMode::Children) {
        int n = 0;
        for (const auto& child : c->GetNode().Children()) {
            // PageTarget skips the same children; both tests must agree, or page numbers would
            // point at the wrong child.
            n += child->ActiveSelf() && child->GetBehaviour<RectTransform>() ? 1 : 0;
        }
        return std::max(1, n);
    }
    const float view = Get(ViewBounds().Size(), axis);
    const float stride = pageSize_ > 0.f ? pageSize_ : view;
    const float extra = Get(ContentBounds().Size(), axis) - view;
    if (stride <= 0.f || extra <= 0.f) {
        return 1;
    }
    // A partly filled last page counts as a page, while the 0.01 forgives rounding. With stride
    // 1000, an extra of 2005 gives ceil(1.995) = 2 and so 3 pages, and 2100 gives 4.
    return 1 + static_cast<int>(std::ceil(extra / stride - 0.01f));
}

// Gives the anchored position along the scroll axis at which `page` rests, found as the present
// position plus the shift still needed. The content must be set; callers check that first.
float ScrollRect::PageTarget(int page) const {
    RectTransform* c = content_.Get();
    const int axis = Axis();
    const float current = Get(c->AnchoredPosition(), axis);
    const Bounds view = ViewBounds();
    const Bounds content = ContentBounds();
    float target = current;
    if (snap_ == SnapMode::Children) {
        int i = 0;
        RectTransform* v = Viewport();
        for (const auto& child : c->GetNode().Children()) {
            auto* rt = child->GetBehaviour<RectTransform>();
            if (!child->ActiveSelf() || !rt) {
                continue;
            }
            if (i++ == page) {
                Rect r = rt->LocalRect();
                Vec2 centre = (v->CanvasMatrix().Inverse() * rt->CanvasMatrix()).Apply(r.Center());
                Vec2 viewCentre = (view.min + view.max) * 0.5f;
                target = current + Get(viewCentre, axis) - Get(centre, axis);
                break;
            }
        }
    } else {
        const float stride = pageSize_ > 0.f ? pageSize_ : Get(view.Size(), axis);
        const float step = static_cast<float>(page) * stride;
        if (axis == 0) {
            target = current + (view.min.x - step) - content.min.x;
        } else {
            // Vertical pages count down from the top, so a later page lifts the content.
            target = current + (view.max.y + step) - content.max.y;
        }
    }
    if (movement_ != MovementType::Unrestricted) {
        // Keep the glide inside the content's range.
        const float extent = Get(content.Size(), axis) - Get(view.Size(), axis);
        float lo, hi;
        if (axis == 0) {
            hi = current + Get(view.min, axis) - Get(content.min, axis);
            // The floor of zero keeps lo at or below hi, as std::clamp requires, when the content
            // is shorter than the view. With a view of 1000 and content of 2500 resting at 0, the
            // range is -1500 to 0, so page 2 stops at -1500 instead of -2000.
            lo = hi - std::max(0.f, extent);
        } else {
            lo = current + Get(view.max, axis) - Get(content.max, axis);
            hi = lo + std::max(0.f, extent);
        }
        target = std::clamp(target, lo, hi);
    }
    return target;
}

int ScrollRect::CurrentPage() const {
    if (!content_.Get()) {
        return 0;
    }
    const float current = Get(content_->AnchoredPosition(), Axis());
    const int count = PageCount();
    int best = 0;
    float bestDistance = std::numeric_limits<float>::max();
    for (int i = 0; i < count; ++i) {
        // Distances are compared page by page because children may be unevenly spaced and the last
        // targets may be clamped.
        float d = std::fabs(PageTarget(i) - current);
        // Halfway between two pages goes to the even one.
        if (d < bestDistance - 0.001f || (std::fabs(d - bestDistance) <= 0.001f && i % 2 == 0)) {
            bestDistance = d;
            best = i;
        }
    }
    return best;
}

void ScrollRect::SnapAfterRelease() {
    if (!content_.Get()) {
        return;
    }
    const int axis = Axis();
    const float current = Get(content_->AnchoredPosition(), axis);
    const float speed = Get(velocity_, axis);
    int page = CurrentPage();
    if (std::fabs(speed) > flingSpeed_) {
        // The next page in the fling's direction from where the content is now.
        const int count = PageCount();
        int best = -1;
        float bestDistance = std::numeric_limits<float>::max();
        for (int i = 0; i < count; ++i) {
            float d = PageTarget(i) - current;
            // The product is positive only for pages lying in the direction of the fling, and the
            // threshold leaves out a page the content already rests on. At the last page none
            // qualifies and the nearest page stays chosen.
            if (d * speed > 0.5f && std::fabs(d) < bestDistance) {
                bestDistance = std::fabs(d);
                best = i;
            }
        }
        page = best >= 0 ? best : page;
    }
    ScrollToPage(page);
}

void ScrollRect::ScrollToPage(int page, float duration) {
    RectTransform* c = content_.Get();
    if (!c) {
        return;
    }
    page = std::clamp(page, 0, PageCount() - 1);
    const int axis = Axis();
    velocity_ = {};
    Vec2 target = c->AnchoredPosition();
    Set(target, axis, PageTarget(page));
    // A negative duration asks for the one given to SetSnap; zero, or a view that is not active,
    // jumps at once and raises the event before returning.
    if (duration < 0.f) {
        duration = snapDuration_;
    }
    if (duration <= 0.f || !IsActiveAndEnabled()) {
        snapTween_.Kill();
        SetContentPosition(target);
        OnPageSnapped.Raise(page);
        return;
    }
    auto t = GetRuntime().Tweens().To<Vec2>(
        [content = content_, target] { return content ? content->AnchoredPosition() : target; },
        [this](Vec2 v) { SetContentPosition(v); }, target, duration);
    t->SetLink(GetNode()).SetUpdate(true).SetEase(snapEase_);
    // The event waits for the end of the glide, so listeners hear of the page when the content has
    // arrived.
    t->OnComplete([this, page] { OnPageSnapped.Raise(page); });
    snapTween_.Start(t);
}

}  // namespace engine

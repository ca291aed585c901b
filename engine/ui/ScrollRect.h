#pragma once
// A scroll view: the pointer drags a content rect inside a viewport (this node's
// rect, or another one), horizontally and/or vertically.
//   Elastic      content dragged past an edge follows with a rubber-band pull
//                and springs back (over `elasticity` seconds) when released
//   Clamped      content stops at the edges
//   inertia      a released content keeps moving and slows down by
//                decelerationRate per second (0.135: a swift stop)
//   snapping     on release the content glides to a page: the nearest one, or
//                after a fling (speed above flingSpeed) the next one in the
//                fling's direction. Pages are steps of pageSize (the viewport
//                size when 0) from the start, or the content's children
//                (each child's centre brought to the viewport's centre).
// A press that starts on a button inside and then drags scrolls the view and
// does not click. Time is unscaled, so views scroll in a paused game.

#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/Ease.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Node.h"
#include "engine/ui/IUiDragHandler.h"
#include "engine/ui/TweenSlot.h"

namespace engine {

class RectTransform;

class ScrollRect : public Behaviour, public IUiDragHandler {
public:
    enum class MovementType { Unrestricted, Elastic, Clamped };
    enum class SnapMode { None, Pages, Children };

    // Raised with the normalized position whenever the content moves.
    Event<Vec2> OnValueChanged;
    // Raised with the page index when a snap or ScrollToPage glide ends.
    Event<int> OnPageSnapped;

    void SetContent(RectTransform* content);
    RectTransform* Content() const { return content_.Get(); }
    void SetViewport(RectTransform* viewport);
    void SetDirections(bool horizontal, bool vertical);
    void SetMovementType(MovementType type) { movement_ = type; }
    void SetElasticity(float seconds) { elasticity_ = seconds; }
    void SetInertia(bool on, float decelerationRate = 0.135f);
    void SetSnap(SnapMode mode, float pageSize = 0.f, float duration = 0.15f,
                 Ease ease = Ease::InSine);
    void SetFlingSpeed(float canvasUnitsPerSecond) { flingSpeed_ = canvasUnitsPerSecond; }

    // 0..1 per axis: x from the left end, y from the bottom end (1 = top).
    Vec2 NormalizedPosition() const;
    void SetNormalizedPosition(Vec2 p);
    // The viewport is scaled to nothing, so positions cannot be measured.
    bool Collapsed() const;
    Vec2 Velocity() const { return velocity_; }
    bool IsDragging() const { return dragging_; }

    int PageCount() const;
    // The page nearest to the current position.
    int CurrentPage() const;
    // Glides to a page; duration < 0 uses the snap duration, 0 jumps at once.
    void ScrollToPage(int page, float duration = -1.f);
    void StopMovement();

    // IUiDragHandler
    void OnUiInitializeDrag(const UiPointerEvent& e) override;
    void OnUiBeginDrag(const UiPointerEvent& e) override;
    void OnUiDrag(const UiPointerEvent& e) override;
    void OnUiEndDrag(const UiPointerEvent& e) override;
    void OnUiReleaseWithoutDrag(const UiPointerEvent& e) override;
    bool CanDrag() const override;

protected:
    void Update() override;
    void OnDisable() override;

private:
    struct Bounds {
        Vec2 min, max;
        Vec2 Size() const { return max - min; }
    };
    RectTransform* Viewport() const;
    Bounds ViewBounds() const;
    Bounds ContentBounds() const;  // in the viewport's space
    // What must be added to the content position (after moving by `delta`) to bring it in bounds.
    Vec2 CalculateOffset(Vec2 delta) const;
    void SetContentPosition(Vec2 pos);
    int Axis() const { return horizontal_ ? 0 : 1; }
    // The content's anchored position along the scroll axis that shows a page.
    float PageTarget(int page) const;
    void SnapAfterRelease();
    void NotifyMoved();

    Ref<RectTransform> content_;
    Ref<RectTransform> viewport_;
    bool horizontal_ = true;
    bool vertical_ = true;
    MovementType movement_ = MovementType::Elastic;
    float elasticity_ = 0.1f;
    bool inertia_ = true;
    float deceleration_ = 0.135f;
    SnapMode snap_ = SnapMode::None;
    float pageSize_ = 0.f;
    float snapDuration_ = 0.15f;
    Ease snapEase_ = Ease::InSine;
    float flingSpeed_ = 400.f;

    bool dragging_ = false;
    Vec2 pointerStart_{};
    Vec2 contentStart_{};
    Vec2 velocity_{};
    Vec2 prevPosition_{};
    bool hasPrev_ = false;
    Vec2 lastNotified_{-1.f, -1.f};
    TweenSlot snapTween_;
};

}  // namespace engine

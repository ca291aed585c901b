#pragma once
// Behaviours on UI nodes that take part in the pointer dispatch. The dispatch
// raycasts the pointer's down position, then looks from the hit node up its
// parents for the nearest press handler (Button, Toggle) and, separately, the
// nearest drag handler (ScrollRect).

#include "engine/core/Math.h"
#include "engine/core/Screen.h"

namespace engine {

struct UiPointerEvent {
    int pointerId = 0;
    ScreenPoint position;      // screen pixels
    Vec2 canvasPosition;       // reference-canvas units
    Vec2 canvasDelta;          // since the previous event of this pointer
    Vec2 pressCanvasPosition;  // where the pointer went down
};

class IUiPressHandler {
public:
    virtual ~IUiPressHandler() = default;
    virtual void OnUiPointerDown(const UiPointerEvent&) {}
    // The press ended: released (anywhere), moved into a drag, or cancelled.
    virtual void OnUiPointerUp(const UiPointerEvent&) {}
    // Released over the handler's node without having moved beyond the drag threshold.
    virtual void OnUiPointerClick(const UiPointerEvent&) {}
    // While pressed: whether the pointer is over the handler's node.
    virtual void OnUiPressInside(bool /*inside*/) {}
};

class IUiDragHandler {
public:
    virtual ~IUiDragHandler() = default;
    // Down on the handler or a child; the drag may or may not follow.
    virtual void OnUiInitializeDrag(const UiPointerEvent&) {}
    virtual void OnUiBeginDrag(const UiPointerEvent&) {}
    virtual void OnUiDrag(const UiPointerEvent&) {}
    virtual void OnUiEndDrag(const UiPointerEvent&) {}
    // Released (or cancelled) after OnUiInitializeDrag without a drag having begun.
    virtual void OnUiReleaseWithoutDrag(const UiPointerEvent&) {}
    // Whether a drag may start now (a disabled scroll view passes).
    virtual bool CanDrag() const { return true; }
};

}  // namespace engine

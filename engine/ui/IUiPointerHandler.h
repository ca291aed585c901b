#pragma once
// A behaviour on a UI node that takes presses (Button, Toggle). The dispatch
// raycasts the pointer's down position, then looks from the hit node up its
// parents for the nearest press handler and, separately, the nearest drag
// handler (IUiDragHandler).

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

}  // namespace engine

#pragma once
// A behaviour on a UI node that can be dragged (ScrollRect): found above the
// node the pointer went down on; once the pointer moves past the drag threshold
// the press ends without a click and the drag begins.

#include "engine/ui/IUiPointerHandler.h"

namespace engine {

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

#pragma once
// What the scene needs of the shared pan and zoom controller: whether the
// current touch moved or zoomed the views (so it is no wrong tap), the zoom
// level, and the camera requests made on behalf of the play logic.
//
// The optional part (defaults do nothing) is what play and the tutorial use:
// the view-started-to-move notification, the forced camera position and the
// zoom level as the tutorial's hands follow it.

#include <functional>

#include "engine/core/Math.h"
#include "src/game/IZoomInfo.h"
#include "src/game/InputGate.h"

class IZoomController {
public:
    virtual ~IZoomController() = default;
    virtual void Init(float cameraOrthographicSize) = 0;
    virtual bool IsMoving() const = 0;
    virtual bool NowInZoom() const = 0;
    virtual bool WasZoom() const = 0;
    virtual float CurZoom() const = 0;
    virtual void SetLock(bool locked) = 0;
    virtual void ZoomOutCam(std::function<void()> complete) = 0;
    virtual void ZoomOutAndMoveCam(engine::Vec3 newLocalCamPos, float duration,
                                   std::function<void()> complete) = 0;

    // Raised on every frame that pans or zooms and when an animated zoom-out
    // starts; adding with a subscribed key replaces that subscription.
    virtual void AddOnStartZoomEvent(const void* /*subscriber*/, std::function<void()> /*cb*/) {}
    virtual void RemoveOnStartZoomEvent(const void* /*subscriber*/) {}
    // A camera-local position (x, y; z ignored) every change snaps to, until reset.
    virtual void SetZoomPos(engine::Vec3 /*newLocalCamPos*/) {}
    virtual void ResetZoomPos() {}
    // The play controller's gate: while it is closed no touch pans or zooms.
    virtual void SetInputGate(const InputGate* /*gate*/) {}
    // Raised whenever a camera's size or position changes (the zoom labels follow it).
    virtual void AddOnCamPosChangedEvent(const void* /*subscriber*/, std::function<void()> /*cb*/) {
    }
    virtual void RemoveOnCamPosChangedEvent(const void* /*subscriber*/) {}
    // The zoom level source for the tutorial, or null.
    virtual IZoomInfo* GetZoomInfo() { return nullptr; }
};

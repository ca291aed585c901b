#pragma once
// What the scene needs of the shared pan and zoom controller: whether the
// current touch moved or zoomed the views (so it is no wrong tap), the zoom
// level, and the camera requests made on behalf of the play logic.

#include <functional>

#include "engine/core/Math.h"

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
};

#pragma once
// An orthographic camera on a node: it looks at its node's world position and
// shows `OrthographicSize()` world units above and below it, over its viewport
// rectangle (0..1 of the screen, origin bottom-left). Cameras draw in ascending
// Depth(); pointers go to the highest-depth camera whose viewport holds them
// (and on to lower ones while no collider is hit). The node's rotation and
// scale do not turn or scale the view; zoom with the orthographic size.

#include <cstdint>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Screen.h"
#include "engine/render/Points.h"
#include "engine/render/RenderLayer.h"

namespace engine {

enum class CameraClear { SolidColor, Nothing };

class Camera : public CloneableBehaviour<Camera> {
public:
    explicit Camera(const Screen& screen) : screen_(&screen) {}

    float OrthographicSize() const { return orthoSize_; }
    void SetOrthographicSize(float halfHeight);
    Rect ViewportRect() const { return viewport_; }
    void SetViewportRect(Rect normalized);
    Color ClearColor() const { return clearColor_; }
    void SetClearColor(Color c);
    CameraClear ClearMode() const { return clear_; }
    void SetClearMode(CameraClear mode);
    float Depth() const { return depth_; }
    void SetDepth(float depth);
    std::uint32_t CullingMask() const { return cullingMask_; }
    void SetCullingMask(std::uint32_t mask);
    bool SeesLayer(int layer) const { return (cullingMask_ & RenderLayer::Bit(layer)) != 0; }

    const Screen& GetScreen() const { return *screen_; }
    // The viewport in screen pixels (bottom-left origin); may have zero area.
    Rect PixelRect() const;
    bool HasArea() const;
    // Viewport width / height; 1 for a viewport of zero area.
    float Aspect() const;
    // World rectangle seen through the viewport.
    Rect WorldBounds() const;
    Vec2 Center() const;

    ViewportPoint ScreenToViewport(ScreenPoint p) const;
    ScreenPoint ViewportToScreen(ViewportPoint p) const;
    WorldPoint ViewportToWorld(ViewportPoint p) const;
    ViewportPoint WorldToViewport(WorldPoint p) const;
    WorldPoint ScreenToWorld(ScreenPoint p) const { return ViewportToWorld(ScreenToViewport(p)); }
    ScreenPoint WorldToScreen(WorldPoint p) const { return ViewportToScreen(WorldToViewport(p)); }
    // True when the screen point lies inside this camera's viewport.
    bool ViewportContains(ScreenPoint p) const;
    // Screen pixels per world unit.
    float PixelsPerUnit() const;

private:
    void Changed();

    const Screen* screen_;
    float orthoSize_ = 5.f;
    Rect viewport_{0.f, 0.f, 1.f, 1.f};
    Color clearColor_ = Color::Black();
    CameraClear clear_ = CameraClear::SolidColor;
    float depth_ = 0.f;
    std::uint32_t cullingMask_ = RenderLayer::kAllLayers;
};

}  // namespace engine

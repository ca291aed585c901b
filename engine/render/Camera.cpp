/*
 * Converts points between screen pixels, viewport fractions and world units. PixelRect() and
 * WorldBounds() are the basis of the conversions and are computed anew on each call, so a resized
 * screen or moved node needs no update here. The setters store their value and mark the runtime as
 * changed.
 */
#include "engine/render/Camera.h"

#include <algorithm>

#include "engine/core/Node.h"
#include "engine/core/Runtime.h"

namespace engine {

void Camera::Changed() {
    GetRuntime().MarkChanged();
}

void Camera::SetOrthographicSize(float halfHeight) {
    // A size of zero would divide by zero in every conversion.
    if (!(halfHeight > 1e-4f)) {  // also catches NaN
        halfHeight = 1e-4f;
    }
    // Compared after clamping, so setting 0 twice marks a change at most once.
    if (halfHeight == orthoSize_) {
        return;  // unchanged values must not force redraws
    }
    orthoSize_ = halfHeight;
    Changed();
}

void Camera::SetViewportRect(Rect r) {
    r.width = std::max(r.width, 0.f);
    r.height = std::max(r.height, 0.f);
    if (r == viewport_) {
        return;
    }
    viewport_ = r;
    Changed();
}

void Camera::SetClearColor(Color c) {
    clearColor_ = c;
    Changed();
}

void Camera::SetClearMode(CameraClear mode) {
    clear_ = mode;
    Changed();
}

void Camera::SetDepth(float depth) {
    depth_ = depth;
    Changed();
}

void Camera::SetCullingMask(std::uint32_t mask) {
    cullingMask_ = mask;
    Changed();
}

Rect Camera::PixelRect() const {
    const float w = static_cast<float>(screen_->Width());
    const float h = static_cast<float>(screen_->Height());
    // On a 1920x1080 screen, the viewport {0.5, 0, 0.5, 1} gives {960, 0, 960, 1080}.
    return {viewport_.x * w, viewport_.y * h, viewport_.width * w, viewport_.height * h};
}

bool Camera::HasArea() const {
    Rect r = PixelRect();
    return r.width >= 1e-3f && r.height >= 1e-3f;
}

float Camera::Aspect() const {
    Rect r = PixelRect();
    return HasArea() ? r.width / r.height : 1.f;
}

Vec2 Camera::Center() const {
    return GetNode().WorldPosition().XY();
}

Rect Camera::WorldBounds() const {
    const Vec2 c = Center();
    // Width follows the viewport's shape: size 5 over 960x1080 pixels shows about 8.89 by 10
    // units.
    const float halfW = orthoSize_ * Aspect();
    return {c.x - halfW, c.y - orthoSize_, 2.f * halfW, 2.f * orthoSize_};
}

float Camera::PixelsPerUnit() const {
    // Height alone is enough, because WorldBounds() scales width by the aspect: 1080 / 10 and 960
    // / 8.89 both give 108.
    return PixelRect().height / (2.f * orthoSize_);
}

ViewportPoint Camera::ScreenToViewport(ScreenPoint p) const {
    const Rect r = PixelRect();
    if (!HasArea()) {
        return {{-1.f, -1.f}};  // nothing lies inside an empty viewport
    }
    return {{(p.v.x - r.x) / r.width, (p.v.y - r.y) / r.height}};
}

ScreenPoint Camera::ViewportToScreen(ViewportPoint p) const {
    const Rect r = PixelRect();
    return {{r.x + p.v.x * r.width, r.y + p.v.y * r.height}};
}

WorldPoint Camera::ViewportToWorld(ViewportPoint p) const {
    const Rect b = WorldBounds();
    return {{b.x + p.v.x * b.width, b.y + p.v.y * b.height}};
}

ViewportPoint Camera::WorldToViewport(WorldPoint p) const {
    const Rect b = WorldBounds();
    // Neither divisor is zero with an area or without: the size is at least 1e-4, and Aspect()
    // returns 1 for an empty viewport.
    return {{(p.v.x - b.x) / b.width, (p.v.y - b.y) / b.height}};
}

bool Camera::ViewportContains(ScreenPoint p) const {
    if (!HasArea()) {
        return false;
    }
    const Rect r = PixelRect();
    // The right and top edges are excluded, so viewports side by side do not both claim a point on
    // their shared border.
    return p.v.x >= r.x && p.v.x < r.x + r.width && p.v.y >= r.y && p.v.y < r.y + r.height;
}

}  // namespace engine

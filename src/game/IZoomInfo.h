#pragma once
// The zoom level as the tutorial's hands see it: the current zoom factor
// (1 = whole picture, larger magnifies) and a notification of its changes.

#include <functional>

class IZoomInfo {
public:
    using ZoomChanged = std::function<void(float zoomFactor)>;

    virtual ~IZoomInfo() = default;
    // Adding with a key already subscribed replaces that subscription.
    virtual void AddOnZoomChangedEvent(const void* subscriber, ZoomChanged callback) = 0;
    virtual void RemoveOnZoomChangedEvent(const void* subscriber) = 0;
    virtual float CurZoom() const = 0;
};

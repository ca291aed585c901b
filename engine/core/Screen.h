#pragma once
// The game's screen: in a window taller than wide (or square), a portrait area
// letterboxed inside it; in a window wider than tall, the whole window, whose
// canvas keeps the reference height and grows wider. "Screen" coordinates are
// pixels of that area with the origin at its bottom-left, y up, as cameras and
// game code expect. The window owner updates it on resize; input and rendering
// read it.

#include "engine/core/Math.h"

namespace engine {

struct ScreenPoint {
    Vec2 v;
};

class Screen {
public:
    static constexpr int kReferenceWidth = 1080;
    static constexpr int kReferenceHeight = 1920;

    // Portrait windows: the reference aspect ratio fitted inside. Wide windows:
    // all of it.
    void SetWindowSize(int width, int height);
    // The window is wider than tall: the canvas is wider than the reference.
    bool IsWide() const { return wide_; }

    int WindowWidth() const { return windowWidth_; }
    int WindowHeight() const { return windowHeight_; }
    // The letterboxed area in window pixels, top-left origin (as SDL reports positions).
    Rect Area() const { return area_; }
    int Width() const { return static_cast<int>(area_.width); }
    int Height() const { return static_cast<int>(area_.height); }
    // Screen pixels per canvas unit (the canvas is always the reference height).
    float Scale() const {
        return wide_ ? area_.height / static_cast<float>(kReferenceHeight)
                     : area_.width / static_cast<float>(kReferenceWidth);
    }
    // Canvas units across the area: the reference size, or wider in a wide window.
    Vec2 CanvasSize() const {
        return {wide_ ? area_.width / Scale() : static_cast<float>(kReferenceWidth),
                static_cast<float>(kReferenceHeight)};
    }

    // Window pixel (top-left origin) → screen point (bottom-left origin of the area).
    ScreenPoint FromWindow(Vec2 window) const {
        return {{window.x - area_.x, area_.y + area_.height - window.y}};
    }
    Vec2 ToWindow(ScreenPoint p) const { return {p.v.x + area_.x, area_.y + area_.height - p.v.y}; }
    bool Contains(ScreenPoint p) const {
        return p.v.x >= 0.f && p.v.y >= 0.f && p.v.x < area_.width && p.v.y < area_.height;
    }

private:
    int windowWidth_ = kReferenceWidth / 2;
    int windowHeight_ = kReferenceHeight / 2;
    Rect area_{0.f, 0.f, kReferenceWidth / 2.f, kReferenceHeight / 2.f};
    bool wide_ = false;
};

inline void Screen::SetWindowSize(int width, int height) {
    windowWidth_ = width < 1 ? 1 : width;
    windowHeight_ = height < 1 ? 1 : height;
    const float target = static_cast<float>(kReferenceWidth) / static_cast<float>(kReferenceHeight);
    float w = static_cast<float>(windowWidth_);
    float h = static_cast<float>(windowHeight_);
    wide_ = windowWidth_ > windowHeight_;
    if (wide_) {
        area_ = {0.f, 0.f, w, h};
    } else if (w / h > target) {
        float areaW = h * target;
        area_ = {(w - areaW) * 0.5f, 0.f, areaW, h};
    } else {
        float areaH = w / target;
        area_ = {0.f, (h - areaH) * 0.5f, w, areaH};
    }
}

}  // namespace engine

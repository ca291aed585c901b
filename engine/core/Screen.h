#pragma once
// The game's screen: a portrait area letterboxed inside the window (or the
// headless surface). "Screen" coordinates are pixels of that area with the
// origin at its bottom-left, y up, as cameras and game code expect. The window
// owner updates it on resize; input and rendering read it.

#include "engine/core/Math.h"

namespace engine {

struct ScreenPoint {
    Vec2 v;
};

class Screen {
public:
    static constexpr int kReferenceWidth = 1080;
    static constexpr int kReferenceHeight = 1920;

    // Fits the reference aspect ratio into a window of the given pixel size.
    void SetWindowSize(int width, int height);

    int WindowWidth() const { return windowWidth_; }
    int WindowHeight() const { return windowHeight_; }
    // The letterboxed area in window pixels, top-left origin (as SDL reports positions).
    Rect Area() const { return area_; }
    int Width() const { return static_cast<int>(area_.width); }
    int Height() const { return static_cast<int>(area_.height); }
    // Screen pixels per reference-canvas unit.
    float Scale() const { return area_.width / static_cast<float>(kReferenceWidth); }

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
};

inline void Screen::SetWindowSize(int width, int height) {
    windowWidth_ = width < 1 ? 1 : width;
    windowHeight_ = height < 1 ? 1 : height;
    const float target = static_cast<float>(kReferenceWidth) / static_cast<float>(kReferenceHeight);
    float w = static_cast<float>(windowWidth_);
    float h = static_cast<float>(windowHeight_);
    if (w / h > target) {
        float areaW = h * target;
        area_ = {(w - areaW) * 0.5f, 0.f, areaW, h};
    } else {
        float areaH = w / target;
        area_ = {0.f, (h - areaH) * 0.5f, w, areaH};
    }
}

}  // namespace engine

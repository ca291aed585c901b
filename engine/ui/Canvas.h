#pragma once
// The root of a UI tree: a behaviour on a node whose subtree is laid out on the
// canvas — 1080×1920 units, or wider at the same height in a wide window —
// scaled to the Screen.
// Canvases register with a UiSystem, which draws them (ascending sort order, then
// in the order they were enabled) and raycasts them the other way round.
//
// Each frame in which something changed, the canvas walks its tree once: rects
// from the parent chain, layout groups, canvas-group cascades and clipping, and
// keeps the list of graphics in draw order for drawing and raycasting.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Screen.h"

namespace engine {

class FontLibrary;
class Graphic;
class IUiPainter;
class Node;
class RectTransform;
class UiSystem;

class Canvas : public Behaviour {
public:
    static constexpr float kWidth = static_cast<float>(Screen::kReferenceWidth);
    static constexpr float kHeight = static_cast<float>(Screen::kReferenceHeight);

    explicit Canvas(UiSystem& system, int sortOrder = 0);

    // The system, or null once it is gone (a canvas may outlive it at shutdown).
    UiSystem* System() const;
    int SortOrder() const { return sortOrder_; }
    void SetSortOrder(int order);
    // The part of the canvas clear of notches and rounded corners (canvas units).
    Rect SafeArea() const { return safeArea_; }
    void SetSafeArea(Rect area);
    RectTransform& Transform() const { return *rect_; }

    static Vec2 ScreenToCanvas(ScreenPoint p, const Screen& screen) { return p.v / screen.Scale(); }
    static ScreenPoint CanvasToScreen(Vec2 p, const Screen& screen) { return {p * screen.Scale()}; }

    // Takes the screen's canvas size (wider than the reference in a wide window).
    void SyncSize(const Screen& screen);
    Vec2 Size() const;
    // Brings the draw list up to date (does nothing when nothing changed).
    void Refresh(const Screen& screen);
    void Draw(IUiPainter& painter, FontLibrary& fonts, const Screen& screen, float textScale = 1.f);
    // The topmost graphic that catches the pointer at a canvas point, or null.
    Graphic* Raycast(Vec2 canvasPoint) const;
    // Graphics in draw order after the last Refresh (for tests and tools).
    std::size_t GraphicCount() const { return entries_.size(); }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    struct Entry {
        Graphic* graphic;
        Affine2 toCanvas;
        Rect rect;
        float alpha;
        int clip;      // index into clips_, -1 for none
        bool raycast;  // no canvas group above blocks it (the graphic's own flag is read live)
    };
    struct Cascade {
        float alpha = 1.f;
        bool blocks = true;
        bool interactable = true;
        int clip = -1;
    };

    void Visit(Node& node, const Affine2& parentToCanvas, Rect parentRect, Cascade cascade);

    std::weak_ptr<UiSystem* const> system_;
    int sortOrder_;
    Rect safeArea_{0.f, 0.f, kWidth, kHeight};
    RectTransform* rect_ = nullptr;
    std::vector<Entry> entries_;
    std::vector<Rect> clips_;
    std::uint64_t seenChanges_ = 0;
    std::uint64_t seenDecorative_ = 0;
    Rect seenArea_{};
    bool fresh_ = false;
};

}  // namespace engine

/*
 * Places two view frames and the strip between them whenever the canvas size differs from the one
 * last applied. The order matters: the canvas is synced first, then the frames are placed, and
 * only then are the camera viewports read from the frames.
 */
#include "src/ui/StageLayout.h"

#include <algorithm>

#include "engine/core/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "src/ui/GameFrame.h"

namespace quorvane::ui {

// Three gaps are taken from the width: both edges and the middle. With a canvas 1260 wide, gap 20
// and a band from 100 to 800, each view is 600 by 450, its x is 310 either side of the centre, and
// y is 225, which centres it in the band.
StageLayout::Placement StageLayout::Wide(engine::Vec2 canvasSize, Bands b) {
    const float bandHeight = std::max(0.f, b.top - b.bottom - 2.f * b.gap);
    const float byWidth = std::max(0.f, (canvasSize.x - 3.f * b.gap) * 0.5f);
    const float width = std::min(byWidth, bandHeight * 4.f / 3.f);
    const float height = width * 3.f / 4.f;
    const float y = b.bottom + (b.top - b.bottom - height) * 0.5f;
    const float dx = (width + b.gap) * 0.5f;
    Placement p;
    p.size = {width, height};
    p.topAt = {-dx, y};
    p.bottomAt = {dx, y};
    p.gapSize = {b.gap, height};
    p.gapAt = {0.f, y};
    return p;
}

void StageLayout::Start() {
    Apply();
}

void StageLayout::Update() {
    Apply();
}

void StageLayout::Apply() {
    if (!screen) {
        return;
    }
    const engine::Vec2 size = screen->CanvasSize();
    if (size == applied_) {
        return;
    }
    // Read before applied_ is overwritten: a zero width means no size has been placed yet.
    const bool first = applied_.x == 0.f;
    applied_ = size;
    if (canvas) {
        canvas->SyncSize(*screen);
    }
    Place(screen->IsWide() ? Wide(size, bands) : tall);
    if (first) {
        return;  // the cameras take their viewports with the first level
    }
    // A level in play keeps its picture under the pointer.
    if (engine::Camera* cam = cameraBottom.Get(); cam && gameFrameBottom) {
        cam->SetViewportRect(gameFrameBottom->GetFrameRectOnUIViewPort());
    }
    if (engine::Camera* cam = cameraTop.Get(); cam && gameFrameTop) {
        cam->SetViewportRect(gameFrameTop->GetFrameRectOnUIViewPort());
    }
}

void StageLayout::Place(const Placement& p) {
    const engine::Vec2 anchor{0.5f, 0.f};
    if (frameBottom) {
        frameBottom->SetFixed(anchor, p.size, p.bottomAt);
    }
    if (frameTop) {
        frameTop->SetFixed(anchor, p.size, p.topAt);
    }
    if (gapStrip) {
        gapStrip->SetFixed(anchor, p.gapSize, p.gapAt);
    }
}

}  // namespace quorvane::ui

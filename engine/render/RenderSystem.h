#pragma once
// Draws the frame: every active camera (ascending depth) renders the sprites
// on its layers into its viewport, then the overlay drawers (the UI) draw on
// top. A frame in which nothing changed is not redrawn.

#include <cstdint>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/core/Screen.h"
#include "engine/render/IOverlayDrawer.h"
#include "engine/render/Renderer.h"

namespace engine {

class Camera;
class SpriteRenderer;

class RenderSystem : public IRuntimeSystem {
public:
    RenderSystem(Renderer& renderer, Screen& screen);

    void AddOverlay(IOverlayDrawer& drawer);
    void RemoveOverlay(IOverlayDrawer& drawer);

    void Render(Runtime& runtime) override;
    // Forces the next frame to be drawn (window resized, exposed, ...).
    void MarkDirty() { dirty_ = true; }

    Renderer& GetRenderer() { return renderer_; }
    const Screen& GetScreen() const { return screen_; }
    // Colour of the bars around the letterboxed area and of screen parts no camera covers.
    void SetBackgroundColor(Color c) {
        background_ = c;
        dirty_ = true;
    }

    std::uint64_t FramesDrawn() const { return framesDrawn_; }
    bool LastFrameDrawn() const { return lastDrawn_; }

private:
    void DrawFrame(Runtime& runtime);

    Renderer& renderer_;
    Screen& screen_;
    std::vector<IOverlayDrawer*> overlays_;
    std::vector<Camera*> cameras_;
    std::vector<SpriteRenderer*> sprites_;
    Color background_ = Color::Black();
    std::uint64_t seenChanges_ = 0;
    int seenWidth_ = -1;
    int seenHeight_ = -1;
    bool dirty_ = true;
    bool lastDrawn_ = false;
    std::uint64_t framesDrawn_ = 0;
};

}  // namespace engine

#pragma once
// Draws the frame: every active camera (ascending depth) renders the sprites
// on its layers into its viewport, then the overlay drawers (the UI) draw on
// top, then the frame is presented. A frame in which nothing changed (the
// runtime's change count, the screen size, the overlays and our own flag all
// as before) is not redrawn. A frame whose only changes are decorative (see
// ChangeCounter) is drawn at most at the decorative frame rate, by unscaled
// frame time; any other change draws at once.
//
// Where the target keeps its pixels between frames (Renderer::RetainsFrame), a frame is
// first recorded as a DrawList and compared with the previous one: only the rectangles
// where they differ are drawn again, over the previous frame, and only they are presented;
// a frame that draws what the previous one drew is not presented at all. Elsewhere every
// drawn frame is drawn whole.

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/core/Screen.h"
#include "engine/render/DrawList.h"
#include "engine/render/IOverlayDrawer.h"
#include "engine/render/Renderer.h"
#include "engine/render/SceneQuery.h"

namespace engine {

class Camera;

class RenderSystem : public IRuntimeSystem {
public:
    RenderSystem(Renderer& renderer, const Screen& screen);
    ~RenderSystem() override;
    RenderSystem(const RenderSystem&) = delete;
    RenderSystem& operator=(const RenderSystem&) = delete;

    void AddOverlay(IOverlayDrawer& drawer);
    void RemoveOverlay(IOverlayDrawer& drawer);

    void Render(Runtime& runtime) override;
    // Draws the whole frame now whether or not anything changed (no present).
    void DrawFrame(Runtime& runtime);
    // Forces the next frame to be drawn and presented whole (window exposed, ...).
    void MarkDirty() {
        dirty_ = true;
        full_ = true;
    }
    // Saves the next drawn frame as a PNG (forces that frame to be drawn).
    void RequestScreenshot(std::filesystem::path path);

    Renderer& GetRenderer() { return renderer_; }
    const Screen& GetScreen() const { return screen_; }
    // Colour of the bars around the letterboxed area and of screen parts no camera covers.
    void SetBackgroundColor(Color c) {
        background_ = c;
        dirty_ = true;
    }

    // Headless runs nobody watches (tests, the bot without --screenshot) can
    // skip drawing except for the frames a screenshot was asked of.
    void SetDrawOnlyForScreenshots(bool on) { onlyForScreenshots_ = on; }

    // 0: decorative changes draw every frame like any other.
    void SetDecorativeFrameRate(int fps) { decorativeFps_ = fps > 0 ? fps : 0; }
    int DecorativeFrameRate() const { return decorativeFps_; }

    // Frames built (some change was seen) and, of those, frames that reached the screen
    // (they drew something else than the frame before).
    std::uint64_t FramesDrawn() const { return framesDrawn_; }
    std::uint64_t FramesPresented() const { return framesPresented_; }
    bool LastFrameDrawn() const { return lastDrawn_; }
    // Window pixels redrawn by the last presented frame (all of them when drawn whole).
    const std::vector<PixelRect>& LastRedrawn() const { return damage_.rects; }

private:
    struct DrawCommand {
        const Texture* texture;
        Rect src;
        Rect dst;  // window pixels
        Color color;
        float rotation;
        bool flipX;
        bool flipY;
        BlendMode blend;
        bool covers = false;  // opaque over the whole viewport
    };

    bool NeedsDraw(const Runtime& runtime) const;
    // Builds the frame into `list` (nothing is drawn).
    void Record(Runtime& runtime, DrawList& list);
    void SaveScreenshots();
    void DrawCamera(const Camera& camera);
    static int WatchWindow(void* self, SDL_Event* event);

    Renderer& renderer_;
    const Screen& screen_;
    std::vector<IOverlayDrawer*> overlays_;
    std::vector<Camera*> cameras_;
    std::vector<SpriteEntry> sprites_;
    SceneQuery query_;
    std::vector<DrawCommand> commands_;
    std::vector<std::filesystem::path> screenshots_;
    Color background_ = Color::Black();
    std::uint64_t seenChanges_ = 0;
    std::uint64_t seenDecorative_ = 0;
    double lastDrawTime_ = -1.0;  // unscaled runtime time of the last drawn frame
    int decorativeFps_ = 30;
    Rect seenArea_{};
    int seenOutputW_ = -1;
    int seenOutputH_ = -1;
    bool dirty_ = true;
    bool onlyForScreenshots_ = false;
    bool lastDrawn_ = false;
    std::uint64_t framesDrawn_ = 0;
    std::uint64_t framesPresented_ = 0;
    DrawList lists_[2];
    int shown_ = 0;  // lists_[shown_] is what the target holds
    DrawList::Damage damage_;
    bool full_ = true;  // the target's pixels cannot be trusted: draw everything
    std::atomic<bool> exposed_{false};
    std::atomic<bool> targetsLost_{false};
};

}  // namespace engine

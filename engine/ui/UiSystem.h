#pragma once
// The UI's place in the frame. As an IRuntimeSystem its DispatchPointers runs
// the UI pointer dispatch (add it to the Runtime BEFORE the system that does the
// world dispatch); as an IOverlayDrawer (add it to the RenderSystem) it draws
// every enabled canvas over the cameras. It owns the fonts.
//
// Pointer dispatch, per pointer event of the frame, in order:
//   Down    raycast all canvases (highest sort order first, topmost graphic
//           first). A hit captures the pointer: the event and every later event
//           of that pointer up to its Up/Cancel are consumed. The nearest press
//           handler (Button, Toggle) and drag handler (ScrollRect) at or above
//           the hit node are remembered. A miss leaves the event to the world.
//   Move    past the drag threshold (canvas units) the press can no longer click;
//           with a drag handler the press ends and the drag begins.
//   Up      ends a drag, or releases the press; a release over the pressed node
//           that never passed the threshold is a click.
//   Cancel  ends the drag or the press, no click.
// Pointers that went down on the world are left alone by the UI.
//
// Lifetime: Text nodes and the font cache hold textures of the renderer, so the
// runtime's nodes and this system go before the renderer does.

#include <filesystem>
#include <functional>
#include <memory>
#include <span>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Node.h"
#include "engine/core/Runtime.h"
#include "engine/core/Screen.h"
#include "engine/input/PointerEvent.h"
#include "engine/render/IOverlayDrawer.h"
#include "engine/ui/IUiDragHandler.h"
#include "engine/ui/IUiPointerHandler.h"

namespace engine {

class Canvas;
class FontLibrary;
class Graphic;
class IUiPainter;
class Input;
class Node;

struct UiSystemDef {
    // Folder holding DejaVuSans.ttf and DejaVuSans-Bold.ttf (Platform::ResourcesPath() / "fonts").
    std::filesystem::path fontsDir;
    float dragThreshold = 20.f;  // canvas units a press may move and still click
    int overlayOrder = 100;      // among overlay drawers
};

class UiSystem final : public IRuntimeSystem, public IOverlayDrawer {
public:
    // `input` may be null when events are fed through Dispatch (tests).
    UiSystem(const Screen& screen, Input* input, UiSystemDef def = {});
    ~UiSystem() override;
    UiSystem(const UiSystem&) = delete;
    UiSystem& operator=(const UiSystem&) = delete;

    FontLibrary& Fonts() { return *fonts_; }
    const Screen& GetScreen() const { return screen_; }
    float DragThreshold() const { return def_.dragThreshold; }

    // Text drawn `scale` times its size (at least 1) where its rect has room, and shrunk back
    // towards its own size where it has not: a reading aid, applied from the next frame.
    void SetTextScale(float scale) { textScale_ = scale < 1.f ? 1.f : scale; }
    float TextScale() const { return textScale_; }

    // Played by every button click unless the button has its own sound hook.
    void SetClickSound(std::function<void()> sound) { clickSound_ = std::move(sound); }
    const std::function<void()>& ClickSound() const { return clickSound_; }

    // --- IRuntimeSystem / IOverlayDrawer
    void DispatchPointers(Runtime& runtime) override;
    void Draw(Renderer& renderer, const Screen& screen) override;
    int Order() const override { return def_.overlayOrder; }

    // Runs the dispatch over a list of events (what DispatchPointers does with Input's).
    void Dispatch(std::span<PointerEvent> events);
    // Draws every canvas through any painter.
    void DrawAll(IUiPainter& painter);

    // Topmost graphic under a screen point across canvases, or null.
    Graphic* Raycast(ScreenPoint point);
    // The pointer went down on the UI and has not been released yet.
    bool IsPointerCaptured(int pointerId) const;
    // Ends every press and drag without clicks (focus lost, screen swapped).
    void CancelAll();

    // Canvases call these from OnEnable/OnDisable.
    void Register(Canvas& canvas);
    void Unregister(Canvas& canvas);
    void SortChanged() { sorted_ = false; }
    // Canvases hold this weakly, so one that outlives the system forgets it.
    std::weak_ptr<UiSystem* const> Handle() const { return handle_; }

private:
    struct PointerState {
        int id = 0;
        Ref<Behaviour> press;  // the IUiPressHandler
        Ref<Behaviour> drag;   // the IUiDragHandler
        Ref<Node> pressNode;
        Vec2 downCanvas;
        Vec2 lastCanvas;
        bool moved = false;  // passed the threshold
        bool dragging = false;
        bool inside = true;
    };

    void SortCanvases();
    void RefreshCanvases();
    Graphic* RaycastCanvas(Vec2 canvasPoint);
    bool IsOver(Vec2 canvasPoint, const Node& node);
    PointerState* Find(int id);
    void OnDown(PointerEvent& ev);
    void OnMove(PointerState& s, PointerEvent& ev);
    void OnUp(PointerState& s, PointerEvent& ev, bool cancelled);
    UiPointerEvent MakeEvent(const PointerState& s, const PointerEvent& ev) const;

    const Screen& screen_;
    Input* input_;
    UiSystemDef def_;
    std::unique_ptr<FontLibrary> fonts_;
    std::function<void()> clickSound_;
    float textScale_ = 1.f;
    std::vector<Canvas*> canvases_;  // registered while enabled; sorted for drawing
    bool sorted_ = true;
    std::vector<PointerState> pointers_;
    std::shared_ptr<UiSystem* const> handle_;
};

}  // namespace engine

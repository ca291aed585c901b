#pragma once
// Where frames go: a resizable portrait window with a vsynced renderer, or,
// headless, a software renderer drawing into a plain surface under SDL's dummy
// video driver (same pixels, no display needed). Keeps the Screen in step with
// the output size.

#include <memory>
#include <string>

#include "engine/core/Error.h"
#include "engine/core/Screen.h"
#include "engine/render/Renderer.h"
#include "engine/render/SdlHandles.h"

namespace engine {

struct DisplayDef {
    bool headless = false;
    int width = 540;  // window (or headless surface) size in pixels
    int height = 960;
    std::string title = "Corvellan";
    bool vsync = true;
};

class Display {
public:
    // Windowed: fails when there is no display to open a window on.
    static Result<std::unique_ptr<Display>> Open(const DisplayDef& def, Screen& screen);
    // A desktop session to open a window in (X11 or Wayland).
    static bool DisplayAvailable();

    ~Display();
    Display(const Display&) = delete;
    Display& operator=(const Display&) = delete;

    Renderer& GetRenderer() { return *renderer_; }
    SDL_Window* Window() const { return window_.get(); }
    bool Headless() const { return !window_; }
    // Reads the output size again (after a resize) and updates the Screen.
    void SyncScreen();

private:
    Display(Screen& screen, Uint32 subsystems);

    Screen& screen_;
    Uint32 subsystems_;
    UniqueWindow window_;
    std::unique_ptr<Renderer> renderer_;
};

}  // namespace engine

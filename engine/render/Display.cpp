/*
 * Starts SDL video, a window and its renderer, or a renderer alone when headless, and passes the
 * output size on to the Screen. Open wraps a started subsystem in a Display at once, so a later
 * failure cleans up through the destructor. The Screen is held by reference and must still exist
 * whenever SyncScreen runs.
 */
#include "engine/render/Display.h"

#include <algorithm>
#include <cstdlib>

#include <fmt/format.h>

#include "engine/core/Log.h"

namespace engine {

bool Display::DisplayAvailable() {
    auto set = [](const char* name) {
        const char* v = std::getenv(name);
        // A variable set to an empty string counts as not set.
        return v && *v;
    };
    return set("DISPLAY") || set("WAYLAND_DISPLAY");
}

Display::Display(Screen& screen, Uint32 subsystems) : screen_(screen), subsystems_(subsystems) {}

Display::~Display() {
    // The renderer goes before its window, and both before the subsystem quits; left to the
    // members' own destructors they would go after it.
    renderer_.reset();
    window_.reset();
    // Zero means that neither video nor events could be started, so nothing is handed back.
    if (subsystems_) {
        SDL_QuitSubSystem(subsystems_);
    }
}

Result<std::unique_ptr<Display>> Display::Open(const DisplayDef& def, Screen& screen) {
    // A zero or negative size becomes one pixel.
    const int w = std::max(def.width, 1);
    const int h = std::max(def.height, 1);
    if (def.headless) {
        // Never a real display, and never the offscreen driver, which would route
        // the software renderer through OpenGL.
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "dummy", SDL_HINT_OVERRIDE);
        // Hints go in ahead of SDL_InitSubSystem, which picks the driver; override priority also
        // beats environment variables.
        SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_OVERRIDE);
        Uint32 subsystems = SDL_INIT_VIDEO;
        if (SDL_InitSubSystem(subsystems) != 0) {
            // Events alone still let scripted input and quit through.
            subsystems = SDL_InitSubSystem(SDL_INIT_EVENTS) == 0 ? SDL_INIT_EVENTS : 0u;
        }
        std::unique_ptr<Display> d(new Display(screen, subsystems));
        auto r = Renderer::CreateHeadless(w, h);
        if (!r) {
            return Fail(r.error().message);
        }
        d->renderer_ = std::move(*r);
        d->SyncScreen();
        return d;
    }

    if (!DisplayAvailable()) {
        return Fail("no display (neither DISPLAY nor WAYLAND_DISPLAY is set)");
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        return Fail(fmt::format("cannot start video: {}", SDL_GetError()));
    }
    std::unique_ptr<Display> d(new Display(screen, SDL_INIT_VIDEO));
    // When the display named by DISPLAY cannot be reached SDL falls back to a
    // driver without a screen; a window there would never be seen.
    const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    if (driver == "offscreen" || driver == "dummy") {
        return Fail(
            fmt::format("no display could be opened (SDL fell back to its {} driver)", driver));
    }
    d->window_.reset(SDL_CreateWindow(def.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                      SDL_WINDOWPOS_CENTERED, w, h,
                                      SDL_WINDOW_RESIZABLE | SDL_WINDOW_SHOWN));
    if (!d->window_) {
        return Fail(fmt::format("cannot open a window: {}", SDL_GetError()));
    }
    auto r = Renderer::CreateForWindow(*d->window_, def.vsync);
    if (!r) {
        return Fail(r.error().message);
    }
    d->renderer_ = std::move(*r);
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(d->renderer_->Handle(), &info);
    Log::Info("[Display] {}x{} window, renderer {}{}", w, h, info.name ? info.name : "?",
              d->renderer_->HasFrameTexture() ? ", frame kept in a texture" : "");
    // Takes the size from the renderer, as the window may not have been granted at w by h.
    d->SyncScreen();
    return d;
}

void Display::SyncScreen() {
    screen_.SetWindowSize(renderer_->OutputWidth(), renderer_->OutputHeight());
}

}  // namespace engine

/*
 * Gives each kind of SDL handle a move-only owner that frees it with SDL's matching call.
 */
#pragma once
// unique_ptr owners for the SDL handles the renderer holds.

#include <SDL2/SDL.h>

#include <memory>

namespace engine {

// The pointer's type picks the overload, so one stateless deleter serves all the aliases;
// unique_ptr never calls it for null.
struct SdlDeleter {
    void operator()(SDL_Window* w) const { SDL_DestroyWindow(w); }
    void operator()(SDL_Renderer* r) const { SDL_DestroyRenderer(r); }
    void operator()(SDL_Texture* t) const { SDL_DestroyTexture(t); }
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};

using UniqueWindow = std::unique_ptr<SDL_Window, SdlDeleter>;
using UniqueRenderer = std::unique_ptr<SDL_Renderer, SdlDeleter>;
using UniqueTexture = std::unique_ptr<SDL_Texture, SdlDeleter>;
using UniqueSurface = std::unique_ptr<SDL_Surface, SdlDeleter>;

}  // namespace engine

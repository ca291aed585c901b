#pragma once
// The one table between our Key values and SDL key codes.

#include <SDL2/SDL.h>

#include <optional>

#include "engine/input/Key.h"

namespace engine {

std::optional<Key> KeyFromSdl(SDL_Keycode code);
SDL_Keycode SdlFromKey(Key key);

}  // namespace engine

/*
 * Translates between Key and SDL key codes by scanning one table in both directions. A new key or
 * alias needs a row, and an alias also a larger array size; a slot left without a row would be
 * zero-filled and turn code 0 into Escape.
 */
#include "engine/input/SdlKeys.h"

#include <array>
#include <utility>

namespace engine {

namespace {

// Each key's first code is the one scripts send; later ones are aliases.
constexpr std::array<std::pair<Key, SDL_Keycode>, static_cast<std::size_t>(Key::Count) + 3> kKeys{{
    {Key::Escape, SDLK_ESCAPE},
    {Key::Back, SDLK_AC_BACK},
    {Key::Space, SDLK_SPACE},
    {Key::Return, SDLK_RETURN},
    {Key::Backspace, SDLK_BACKSPACE},
    {Key::Tab, SDLK_TAB},
    {Key::Left, SDLK_LEFT},
    {Key::Right, SDLK_RIGHT},
    {Key::Up, SDLK_UP},
    {Key::Down, SDLK_DOWN},
    {Key::F1, SDLK_F1},
    {Key::F12, SDLK_F12},
    {Key::H, SDLK_h},
    {Key::P, SDLK_p},
    {Key::Plus, SDLK_PLUS},
    {Key::Plus, SDLK_EQUALS},
    {Key::Plus, SDLK_KP_PLUS},
    {Key::Minus, SDLK_MINUS},
    {Key::Minus, SDLK_KP_MINUS},
}};

}  // namespace

// Codes outside the table give nullopt, so callers can ignore those keys.
std::optional<Key> KeyFromSdl(SDL_Keycode code) {
    for (const auto& [key, sdl] : kKeys) {
        if (sdl == code) {
            return key;
        }
    }
    return std::nullopt;
}

// The first matching row wins, so Plus gives SDLK_PLUS and not SDLK_EQUALS.
SDL_Keycode SdlFromKey(Key key) {
    for (const auto& [k, sdl] : kKeys) {
        if (k == key) {
            return sdl;
        }
    }
    return SDLK_UNKNOWN;
}

}  // namespace engine

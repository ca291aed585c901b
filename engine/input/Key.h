#pragma once
// The few keys the game asks about, independent of SDL key codes.

namespace engine {

enum class Key {
    Escape,
    Back,  // the Android-style back key (AC_BACK)
    Space,
    Return,
    Backspace,
    Tab,
    Left,
    Right,
    Up,
    Down,
    F1,
    F12,
    H,
    P,
    Plus,   // also '=' (the same key unshifted) and the keypad's +
    Minus,  // also the keypad's -
    Count
};

enum class MouseButton { Left, Right, Middle, Count };

}  // namespace engine

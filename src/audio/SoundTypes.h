#pragma once
// The game's sound effects; the values are stable (the play view passes them on).

namespace quorvane::audio {

enum class SoundTypes {
    WrongClick = 0,
    SuccessClick_1 = 1,
    SuccessClick_2 = 2,
    SuccessClick_3 = 3,
    SuccessClick_4 = 4,
    SuccessClick_5 = 5,
    WinLevel = 6,
    PreWin = 7,
    ClickUI = 8,
};

inline constexpr int kSoundTypesCount = 9;

}  // namespace quorvane::audio

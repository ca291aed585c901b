#pragma once
// The quit popup's answers; until it is built the player always stays.

namespace quorvane::ui {

class QuitGameScreen {
public:
    enum class BtnTypes { QuitBtn = 0, ReturnBtn = 1 };
};

}  // namespace quorvane::ui

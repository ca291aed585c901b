#pragma once
// The leave confirmation: Quit or Return, reported once after the popup has
// closed. During a level Quit leaves the level; on the start screen it closes
// the game.

#include <functional>

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "src/ui/BaseScreen.h"
#include "src/ui/IQuitGameScreen.h"

namespace quorvane::ui {

class QuitGameScreen : public BaseScreen, public IQuitGameScreen {
public:
    // Set by whoever builds the screen, then Wire().
    engine::Button* quitBtn = nullptr;
    engine::Button* returnBtn = nullptr;
    engine::Text* titleText = nullptr;
    void Wire();

    void Show(std::function<void(QuitBtnTypes)> onBtnClickCallback) override;
    // The text above the buttons (leaving a level or the game).
    void SetTitle(const std::string& text);

protected:
    void setScreenType() override { CurrentScreenType = ScreenTypes::Other; }

private:
    void OnClick(QuitBtnTypes button);

    std::function<void(QuitBtnTypes)> mBtnClickCallback;
    bool closing_ = false;
};

}  // namespace quorvane::ui

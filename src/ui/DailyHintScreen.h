#pragma once
// The daily free hint popup: Get takes the hint, then the popup closes.

#include <functional>

#include "engine/ui/Button.h"
#include "src/ui/BaseScreen.h"

namespace quorvane::ui {

class DailyHintScreen : public BaseScreen {
public:
    engine::Button* GetBtn = nullptr;
    void Wire();

    // onGetCallback runs once, when Get is pressed (before the popup has hidden).
    void Show(std::function<void()> onGetCallback);

protected:
    void setScreenType() override { CurrentScreenType = ScreenTypes::Other; }

private:
    std::function<void()> mOnGet;
};

}  // namespace quorvane::ui

#pragma once
// Builds the modal popups of the main screen (options/pause, rate, quit, info)
// on the screens canvas, each hidden until shown.

#include "engine/core/Node.h"
#include "src/ui/UiKit.h"

namespace quorvane::ui {

class DailyHintScreen;
class GDPRScreen;
class InfoPopupScreen;
class OptionsScreen;
class QuitGameScreen;
class RateGameScreen;

struct PopupScreens {
    OptionsScreen* options = nullptr;
    RateGameScreen* rate = nullptr;
    QuitGameScreen* quit = nullptr;
    InfoPopupScreen* info = nullptr;
    GDPRScreen* gdpr = nullptr;
    DailyHintScreen* dailyHint = nullptr;
};

class PopupScreensBuilder {
public:
    static PopupScreens Build(const UiKit& kit, engine::Node& canvas);
};

}  // namespace quorvane::ui

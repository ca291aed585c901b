#pragma once
// Builds the game's whole interface: the stage interface around the two views
// (status bar with pause, level, timer and hint; the item panel; the two view
// frames), the start/pause, finish and time-up screens, the fader and the boot
// screen, each on its own canvas so they stack in that order. Registers the
// UIManager instance and returns what the composition root wires further.

#include <functional>

#include "engine/core/Math.h"
#include "engine/core/Node.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiAtlas.h"
#include "engine/ui/UiSystem.h"
#include "src/ui/GameScreenView.h"
#include "src/ui/PopupScreensBuilder.h"

namespace engine {
class Camera;
class Input;
}  // namespace engine

namespace quorvane {
class TutorialGameUI;
}

namespace quorvane::modules::achieves {
class AchieveMenuIcon;
}

class CamZoomInfo;

namespace quorvane::ui {

class AddTimeScreen;
class BombContainer;
class StarsScoreText;
class TimerText;
class FinishScreen;
class GlobalBackground;
class NeedLoadLevelScreen;
class SceneUnavailableScreen;
class PreloaderScreen;
class StartPauseScreen;
class UIManager;

struct UiRootDeps {
    engine::UiSystem* ui = nullptr;          // required
    const engine::UiAtlas* atlas = nullptr;  // null: flat colours (tests)
    engine::Camera* cameraTop = nullptr;     // switched off under full screens
    engine::Camera* cameraBottom = nullptr;
    const engine::Input* input = nullptr;  // the back key; null: none
    GameScreenHooks hooks;                 // pause, hint, back buttons of the game screen
    std::function<void(int)> vibrate;      // the device's vibration (ms); empty: none
    bool bootScreen = true;                // the boot screen with its progress bar
};

// The in-play offer panel's widgets, for the panel's logic to drive.
struct OfferPanelWidgets {
    engine::Button* acceptButton = nullptr;
    engine::Image* progress = nullptr;
    engine::RectTransform* movePanel = nullptr;
    engine::Image* icon = nullptr;
    engine::Vec2 hidePos{}, showPos{};
};

struct UiRootHandles {
    UIManager* manager = nullptr;
    GameScreenView* view = nullptr;      // the play controller's IGamePlayView
    CamZoomInfo* zoomInfoTop = nullptr;  // the views' zoom labels, for the play controller
    CamZoomInfo* zoomInfoBottom = nullptr;
    StarsScoreText* stars = nullptr;
    BombContainer* bomb = nullptr;
    // Viewport rectangles (0..1 of the screen) of the two view frames.
    std::function<engine::Rect()> gameFrameBottom;
    std::function<engine::Rect()> gameFrameTop;
    StartPauseScreen* startPause = nullptr;
    FinishScreen* finish = nullptr;
    AddTimeScreen* addTime = nullptr;
    GlobalBackground* fader = nullptr;
    NeedLoadLevelScreen* needLoad = nullptr;  // press OK while WaitsForOk()
    PreloaderScreen* preloader = nullptr;
    TutorialGameUI* tutorial = nullptr;
    OfferPanelWidgets offerPanel;  // the lessons' runner, wired with the play controller
    TimerText* timer = nullptr;
    // The buttons a player (or the bot) presses.
    engine::Button* playButton = nullptr;
    engine::Button* nextButton = nullptr;
    engine::Button* pauseButton = nullptr;
    engine::Button* backButton = nullptr;
    PopupScreens popups;
    engine::Button* hintButton = nullptr;
    engine::Button* addTimeAdsButton = nullptr;
    engine::Button* addTimeRestartButton = nullptr;
    engine::Button* needLoadOkButton = nullptr;
    SceneUnavailableScreen* sceneUnavailable = nullptr;  // press Retry while WaitsForRetry()
    engine::Button* sceneUnavailableRetryButton = nullptr;
    // The achievements buttons; wired to the tracker once the game tree exists.
    modules::achieves::AchieveMenuIcon* startAchievesIcon = nullptr;
    modules::achieves::AchieveMenuIcon* finishAchievesIcon = nullptr;
};

class UiRoot {
public:
    // Layout of the stage interface in canvas units (1080×1920), bottom to top:
    // the ad banner's strip (kept free whether or not a banner shows), the item
    // panel, the bottom view, the gap, the top view, the status bar.
    static constexpr float kBannerHeight = 150.f;
    static constexpr float kPanelHeight = 0.07f * 1920.f;
    static constexpr float kViewGap = 0.01f * 1920.f;
    static constexpr float kHudHeight =
        1920.f - kPanelHeight - 2.f * (1080.f * 3.f / 4.f) - kViewGap;
    static constexpr float kViewHeight =
        (1920.f - kBannerHeight - kPanelHeight - kViewGap - kHudHeight) / 2.f;
    // Each view frames its whole 4:3 picture, centred.
    static constexpr float kViewWidth = kViewHeight * 4.f / 3.f;
    static constexpr int kSlotCount = 16;

    static UiRootHandles Build(engine::Runtime& runtime, engine::Node& parent,
                               const UiRootDeps& deps);
};

}  // namespace quorvane::ui

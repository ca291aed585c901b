#pragma once
// The one registry of the game's screens and of the stage interface, reached
// through class-wide operations. The instance is set by UiRoot when the screens
// are built; with no instance (tests of other parts, a run without UI) every
// operation completes at once and the screens answer as a player who presses
// Play and restarts on time-up.

#include <functional>
#include <memory>
#include <set>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Node.h"
#include "engine/core/Sequence.h"
#include "engine/core/Tween.h"
#include "src/challenges/IDailyChallengesScreens.h"
#include "src/game/MissedReview.h"
#include "src/ui/AchievesScreenController.h"
#include "src/ui/AddTimeScreen.h"
#include "src/ui/IInfoPopupScreen.h"
#include "src/ui/IMissClickLockScreen.h"
#include "src/ui/IOptionsScreen.h"
#include "src/ui/IQuitGameScreen.h"
#include "src/ui/IRateGameScreen.h"
#include "src/ui/NeedLoadLevelScreen.h"
#include "src/ui/PreloaderScreen.h"
#include "src/ui/StartPauseScreen.h"

namespace engine {
class Camera;
class CanvasGroup;
class RectTransform;
}  // namespace engine

namespace quorvane::analytics {
class IGameEventsAnalytics;
}

namespace quorvane::ui {

class DailyHintScreen;
class GDPRScreen;

class BoosterHintBtn;
class FinishScreen;
class GamePrestartScreen;
class GlobalBackground;
class ItemsContainer;
class MissedReviewScreen;
class SceneUnavailableScreen;
class TimerText;

// The challenge win screen's buttons.
enum class DCWinBtnTypes { Main = 0, Back = 1 };

// What the challenge win screen shows: the stage just won (1-based) of all, the day and
// the month's name; `isFake` for a replay of a day already complete.
struct DCWinScreenRequest {
    bool isFake = false;
    int completedStages = 0;
    int totalStages = 0;
    int dayNum = 0;
    std::string month;
};

class UIManager : public engine::Behaviour {
public:
    // Set by whoever builds the screens; any may be null.
    engine::Camera* gameCameraTop = nullptr;
    engine::Camera* gameCameraBottom = nullptr;
    engine::Node* canvasGameUI = nullptr;
    GlobalBackground* globalBack = nullptr;
    engine::Node* dynamicPopupsContainer = nullptr;
    StartPauseScreen* startpauseScreenUI = nullptr;
    AddTimeScreen* addTimeScreenUI = nullptr;
    FinishScreen* finishScreenUI = nullptr;
    PreloaderScreen* preloaderScreenUI = nullptr;
    NeedLoadLevelScreen* needLoadLevelScreenUI = nullptr;
    engine::Ref<GamePrestartScreen> prestartScreen;
    engine::Node* m_ScreenBlocker = nullptr;
    engine::CanvasGroup* mainUITopContainer0 = nullptr;
    engine::CanvasGroup* mainUITopContainer1 = nullptr;
    engine::Node* mainUIMiddleContainer = nullptr;
    engine::RectTransform* mainUIBottomContainer = nullptr;
    BoosterHintBtn* hintBtn = nullptr;
    engine::Node* timerTextPanel = nullptr;
    TimerText* timerText = nullptr;
    ItemsContainer* itemsPreviewContainer = nullptr;
    IOptionsScreen* optionsScreenUI = nullptr;
    IQuitGameScreen* quitGameScreenUI = nullptr;
    IMissClickLockScreen* missClickLockScreenUI = nullptr;
    SceneUnavailableScreen* sceneUnavailableScreenUI = nullptr;
    IRateGameScreen* rateGameScreenUI = nullptr;
    IInfoPopupScreen* infoPopupScreenUI = nullptr;
    GDPRScreen* gdprScreenUI = nullptr;
    DailyHintScreen* dailyHintScreenUI = nullptr;
    MissedReviewScreen* missedReviewScreenUI = nullptr;
    // Where the screens send their game events; null: none are sent.
    analytics::IGameEventsAnalytics* events = nullptr;
    // What the achievements screen is built with; no manager: it never opens.
    modules::achieves::AchievesScreenDeps achievesScreenDeps;
    // Builds and removes the challenges screen; empty: it never opens.
    struct DCScreenHooks {
        std::function<void(engine::Node& parent, modules::dc::ShowRequestTypes requestType,
                           bool needShowMedalAnim, std::function<void()> onCloseClick)>
            show;
        std::function<void()> hide;
    };
    DCScreenHooks dcScreen;
    // Builds and shows the challenge win screen under `parent` (the screen lives with the
    // challenges, wired by the composition root); empty: Main is pressed at once.
    std::function<void(engine::Node& parent, const DCWinScreenRequest& request,
                       std::function<void()> onShow, std::function<void(DCWinBtnTypes)> onComplete)>
        dcWinScreen;

    // Makes this the instance and puts the stage interface in its start state.
    void Register();

    // Raised with "start", "pause", "level", "finish", "timeup" the first time each is fully
    // shown, and "level_progress" the first time a level has two finds and a miss on screen.
    static engine::Event<const std::string&>& OnScreenFirstShownEvent();

    static UIManager* Instance() { return instance; }
    static analytics::IGameEventsAnalytics* Events() {
        return instance ? instance->events : nullptr;
    }
    static void ResetForTests();

    // --- fader
    static void ShowFader(std::function<void()> complete);
    static void HideFader(std::function<void()> complete);
    static void ShowFaderNow();
    static void ScreenBlockerEnable(bool enable);
    static void ActivateGameMode(bool isGameMode);

    // --- stage interface
    static void HideStageUI();
    static void ShowStageUIAnim(std::function<void()> complete = nullptr);
    static void HideStageUIAnim(std::function<void()> completeCallback);
    static void UpdateStageUI();
    static TimerText* GetTimer();
    static ItemsContainer* ItemsPreviewContainer();
    static engine::Node* DynamicPopupsContainer();
    // Opens the achievements screen over the dynamic popups container.
    static void ShowAchievementsPopup(modules::achieves::SourceScreenTypes sourceScreen);
    // The challenge win screen over the dynamic popups container, game views off once shown;
    // `onComplete` receives the button once the screen is gone.
    static void ShowDCWinScreen(const DCWinScreenRequest& request,
                                std::function<void(DCWinBtnTypes)> onComplete);

    // --- start, pause and finish screens
    static void StartPauseScreenShow(StartPauseScreen::ScreenType screenType,
                                     std::function<void(StartPauseScreen::BtnTypes)> onBtnClick);
    static void DeactivateStartScreen(std::function<void()> complete);
    static void ActivateStartScreen();
    static void HideStartPauseScreenWithRestartBtn();
    static IOptionsScreen* GetOptionsScreen();
    // The options screen in its pause view; `complete` once the player continues.
    static void ShowOptionsPause(std::function<void()> complete);
    // The options screen over the start screen; `complete` once closed.
    static void ShowOptions(std::function<void()> complete);
    static void ShowFinishScreen(std::function<void()> nextClickCallback);
    static void HideFinishScreen(std::function<void()> completeCallback);
    static void HideFinishScreenImmediate();

    // --- challenges screen
    // Over the fader: hides the start and finish screens and opens the challenges screen; on
    // close brings back the screen of the last request other than ReturnFromGame.
    static void ShowDCScreen(modules::dc::ShowRequestTypes reqType, bool needShowMedalAnim);
    static void HideDailyChallengesScreen();
    // Where closing the challenges screen returns to (also set by a play started elsewhere).
    static void SetDCOrigin(modules::dc::ShowRequestTypes origin);
    static modules::dc::ShowRequestTypes LastDCRequest() { return mLasDCRequest; }

    // --- time-up offer
    static void AddTimeScreenShow(std::function<void(AddTimeScreen::BtnTypes)> onBtnClickCallback);
    static void AddTimeScreenHide(std::function<void()> hideComplete);
    static AddTimeScreen* AddTimeScreenUI();

    // --- boot screen
    static void HideGamePrestartScreen(std::function<void()> complete);
    static void GamePrestartScreenSetProgress(float curVal, float nextVal);

    // --- popups; without a screen each completes at once (no lock, the player stays)
    static void ShowMissClickLockScreen(std::function<void()> complete);
    // Tells the player that the level's scene cannot be opened right now; onRetry once
    // Retry is pressed and the message is gone. False (onRetry dropped) without the screen.
    // Consent popup: acceptRes(accepted) once it has hidden; true at once without a screen.
    static void ShowGDPRScreen(std::function<void(bool)> acceptRes);
    // Daily hint popup: onGet when Get is pressed; at once without a screen.
    static void ShowDailyHintScreen(std::function<void()> onGet);
    static bool ShowSceneUnavailable(std::function<void()> onRetry);
    // The missed differences of a lost or left level; without the screen `done` runs at once.
    static void ShowMissedReview(const MissedReview& review, std::function<void()> done);
    // Leaving the level, or with `leaveGame` the game (the start screen's Back).
    static void QuitGameScreenShow(std::function<void(QuitBtnTypes)> complete,
                                   bool leaveGame = false);
    static IRateGameScreen& GetRateGameScreen();
    static IInfoPopupScreen& GetInfoPopupScreen();
    // Without built screens: ones that complete every call at once (OK pressed, no lock).
    static IPreloaderScreen& GetPreloaderScreen();
    static INeedLoadLevelScreen& GetNeedLoadLevelScreen();

    // Reports a screen as shown (once per name per process).
    static void ScreenShown(const std::string& name);

protected:
    void OnDestroy() override;

private:
    void KillSeq();
    // A sequence fading both stage bars to `alpha` over 0.5 s (unscaled, linked to this node).
    std::shared_ptr<engine::Sequence> FadeStageBars(float alpha);

    static UIManager* instance;
    static inline modules::dc::ShowRequestTypes mLasDCRequest =
        modules::dc::ShowRequestTypes::StartScreen;
    std::shared_ptr<engine::Tween> seq;
};

}  // namespace quorvane::ui

#pragma once
// Stand-in for the screen manager and the screens the level loop calls, until
// the screens land: every operation logs and completes at once.

#include <functional>
#include <string>

namespace quorvane::ui {

class PreloaderScreen {
public:
    void ShowProgress(float delay, float hideAfterSecs);
    void SetProgressValue(int percent);
    void Hide(std::function<void()> complete);
};

class RateGameScreen {
public:
    void Show(std::function<void()> onHideCallback);
};

// The download form presses OK at once.
class NeedLoadLevelScreen {
public:
    enum class ActionBtnTypes { Ok = 0, Close = 1 };
    void ShowForDLC(std::function<void(ActionBtnTypes)> okClickCallback, bool hideCloseBtn);
    void ShowWindowOnly(std::function<void(ActionBtnTypes)> okClickCallback, bool hideCloseBtn);
    void HideWindowOnly(std::function<void()> complete);
    void Hide(std::function<void()> complete);
    void ShowFake(std::function<void()> onHideComplete);
};

class StartPauseScreen {
public:
    enum class ScreenType { Start = 0, Pause = 1 };
    enum class BtnTypes { Play = 0, Restart = 1 };
};

class AddTimeScreen {
public:
    enum class BtnTypes { AdsBtn = 0, CloseBtn = 1, RestartBtn = 2 };
};

class QuitGameScreen {
public:
    enum class BtnTypes { QuitBtn = 0, ReturnBtn = 1 };
};

class UIManager {
public:
    // Play screens: the stand-ins answer as a player who restarts on time-up,
    // stays in the level when asked to quit, and closes the options at once.
    static void ShowStageUIAnim();
    static void HideStageUIAnim(std::function<void()> completeCallback);
    static void UpdateStageUI();
    static void AddTimeScreenShow(std::function<void(AddTimeScreen::BtnTypes)> onBtnClickCallback);
    static void AddTimeScreenHide(std::function<void()> hideComplete);
    static void QuitGameScreenShow(std::function<void(QuitGameScreen::BtnTypes)> complete);
    static void ShowOptionsPause(std::function<void()> complete);
    static void ShowMissClickLockScreen(std::function<void()> complete);
    // Tells the player that the level's scene cannot be opened right now.
    static void ShowSceneUnavailable(const std::string& sceneName);

    static void ShowFaderNow();
    static void ShowFader(std::function<void()> complete);
    static void HideFader(std::function<void()> complete);
    static void HideStageUI();
    static void StartPauseScreenShow(StartPauseScreen::ScreenType screenType,
                                     std::function<void(StartPauseScreen::BtnTypes)> onBtnClick);
    static void ShowFinishScreen(std::function<void()> nextClickCallback);
    static void HideFinishScreen(std::function<void()> completeCallback);
    static PreloaderScreen& GetPreloaderScreen();
    static RateGameScreen& GetRateGameScreen();
    static NeedLoadLevelScreen& GetNeedLoadLevelScreen();
    static void GamePrestartScreenSetProgress(float curVal, float nextVal);
    static void HideGamePrestartScreen(std::function<void()> complete);
};

}  // namespace quorvane::ui

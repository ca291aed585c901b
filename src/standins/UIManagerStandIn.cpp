/*
 * Answers UI calls with a log line, and where the caller passed a callback, runs it before the
 * call returns. Simple completions go through Done; the screens that report a button choose a
 * fixed answer and hand it straight to the callback. No operation waits for a frame or for input,
 * so callers must have their own state ready before they call, and a chain of callbacks unwinds on
 * a single call stack. The three screen objects are shared instances handed out by the getters and
 * carry no state.
 */
#include "src/standins/UIManagerStandIn.h"

#include "engine/core/Log.h"

namespace quorvane::ui {
namespace {

// Logs first and calls back second, so the log shows an operation before anything its callback
// starts. An empty callback is skipped, because calling an empty std::function would throw.
void Done(const char* what, const std::function<void()>& cb) {
    engine::Log::Info("[stand-in] UI {}", what);
    if (cb) {
        cb();
    }
}

}  // namespace

void PreloaderScreen::ShowProgress(float delay, float hideAfterSecs) {
    engine::Log::Info("[stand-in] UI PreloaderScreen.ShowProgress {} {}", delay, hideAfterSecs);
}
void PreloaderScreen::SetProgressValue(int percent) {
    engine::Log::Info("[stand-in] UI PreloaderScreen.SetProgressValue {}", percent);
}
void PreloaderScreen::Hide(std::function<void()> complete) {
    Done("PreloaderScreen.Hide", complete);
}
void RateGameScreen::Show(std::function<void()> cb) {
    Done("RateGameScreen.Show (not shown)", cb);
}
void NeedLoadLevelScreen::ShowForDLC(std::function<void(ActionBtnTypes)> cb, bool hideCloseBtn) {
    // The flag is inverted for the log: hideCloseBtn true prints close:false. It changes nothing
    // else, as the answer is Ok either way.
    engine::Log::Info("[stand-in] UI NeedLoadLevelScreen.ShowForDLC close:{} → Ok", !hideCloseBtn);
    if (cb) {
        cb(ActionBtnTypes::Ok);
    }
}
void NeedLoadLevelScreen::ShowWindowOnly(std::function<void(ActionBtnTypes)> cb,
                                         bool hideCloseBtn) {
    engine::Log::Info("[stand-in] UI NeedLoadLevelScreen.ShowWindowOnly close:{} → Ok",
                      !hideCloseBtn);
    if (cb) {
        // Close is never reported from here, so a caller's branch for a dismissed form does not
        // run.
        cb(ActionBtnTypes::Ok);
    }
}
void NeedLoadLevelScreen::HideWindowOnly(std::function<void()> cb) {
    Done("NeedLoadLevelScreen.HideWindowOnly", cb);
}
void NeedLoadLevelScreen::Hide(std::function<void()> cb) {
    Done("NeedLoadLevelScreen.Hide", cb);
}
void NeedLoadLevelScreen::ShowFake(std::function<void()> cb) {
    Done("NeedLoadLevelScreen.ShowFake", cb);
}

void UIManager::ShowFaderNow() {
    // nullptr becomes an empty std::function for the length of the call, so Done only logs.
    Done("ShowFaderNow", nullptr);
}
void UIManager::ShowFader(std::function<void()> complete) {
    Done("ShowFader", complete);
}
void UIManager::HideFader(std::function<void()> complete) {
    Done("HideFader", complete);
}
void UIManager::HideStageUI() {
    Done("HideStageUI", nullptr);
}

void UIManager::StartPauseScreenShow(StartPauseScreen::ScreenType screenType,
                                     std::function<void(StartPauseScreen::BtnTypes)> onBtnClick) {
    engine::Log::Info("[stand-in] UI StartPauseScreenShow {} → Play",
                      screenType == StartPauseScreen::ScreenType::Start ? "Start" : "Pause");
    // The screen type affects only the log text; both Start and Pause are answered with Play, and
    // Restart is never sent.
    if (onBtnClick) {
        onBtnClick(StartPauseScreen::BtnTypes::Play);
    }
}

void UIManager::ShowFinishScreen(std::function<void()> next) {
    Done("ShowFinishScreen → Next", next);
}
void UIManager::HideFinishScreen(std::function<void()> complete) {
    Done("HideFinishScreen", complete);
}

PreloaderScreen& UIManager::GetPreloaderScreen() {
    // Built on the first call and kept until the program ends, so callers may hold on to the
    // reference. The two getters below work the same way.
    static PreloaderScreen screen;
    return screen;
}
RateGameScreen& UIManager::GetRateGameScreen() {
    static RateGameScreen screen;
    return screen;
}
NeedLoadLevelScreen& UIManager::GetNeedLoadLevelScreen() {
    static NeedLoadLevelScreen screen;
    return screen;
}

void UIManager::GamePrestartScreenSetProgress(float curVal, float nextVal) {
    engine::Log::Info("[stand-in] UI GamePrestartScreenSetProgress {:.2f} {:.2f}", curVal, nextVal);
}
void UIManager::HideGamePrestartScreen(std::function<void()> complete) {
    Done("HideGamePrestartScreen", complete);
}

void UIManager::ShowStageUIAnim() {
    Done("ShowStageUIAnim", nullptr);
}
void UIManager::HideStageUIAnim(std::function<void()> complete) {
    Done("HideStageUIAnim", complete);
}
void UIManager::UpdateStageUI() {
    Done("UpdateStageUI", nullptr);
}

void UIManager::AddTimeScreenShow(std::function<void(AddTimeScreen::BtnTypes)> onBtnClickCallback) {
    engine::Log::Info("[stand-in] UI AddTimeScreenShow → Restart");
    if (onBtnClickCallback) {
        // RestartBtn is the only answer given, so the paths for AdsBtn and CloseBtn are not
        // reached through this call.
        onBtnClickCallback(AddTimeScreen::BtnTypes::RestartBtn);
    }
}

void UIManager::AddTimeScreenHide(std::function<void()> hideComplete) {
    Done("AddTimeScreenHide", hideComplete);
}

void UIManager::QuitGameScreenShow(std::function<void(QuitGameScreen::BtnTypes)> complete) {
    engine::Log::Info("[stand-in] UI QuitGameScreenShow → Return");
    if (complete) {
        complete(QuitGameScreen::BtnTypes::ReturnBtn);
    }
}

void UIManager::ShowOptionsPause(std::function<void()> complete) {
    Done("ShowOptionsPause", complete);
}
void UIManager::ShowMissClickLockScreen(std::function<void()> complete) {
    Done("ShowMissClickLockScreen", complete);
}

void UIManager::ShowSceneUnavailable(const std::string& sceneName) {
    // Logged as an error, while the other operations log as information. It takes no callback, so
    // the caller gets no signal to continue from here.
    engine::Log::Error("[stand-in] UI: the picture \"{}\" cannot be opened; trying again",
                       sceneName);
}

}  // namespace quorvane::ui

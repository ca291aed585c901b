/*
 * Routes requests to the screens, popups, fader and stage bars through static calls that act on
 * one registered instance. Without that instance, or without the screen asked for, a call
 * typically answers its callback at once with a default choice, so the flow goes on. The start,
 * pause and finish screens turn the game cameras and canvas off once shown and on again as they
 * leave. ScreenShown announces a screen name the first time it appears, and the fades of the stage
 * bars share one sequence field.
 */
#include "src/ui/UIManager.h"

#include "src/ui/DailyHintScreen.h"
#include "src/ui/GDPRScreen.h"

#include "src/ui/MissedReviewScreen.h"
#include "src/ui/SceneUnavailableScreen.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Sequence.h"
#include "engine/render/Camera.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTweens.h"
#include "src/data/GlobalGameData.h"
#include "src/services/AbsentNeedLoadLevelScreen.h"
#include "src/services/AbsentPreloaderScreen.h"
#include "src/ui/AfterHint2ForAdPopupController.h"
#include "src/ui/BaseScreen.h"
#include "src/ui/BoosterHintBtn.h"
#include "src/ui/EnglishTexts.h"
#include "src/ui/FinishScreen.h"
#include "src/ui/GamePrestartScreen.h"
#include "src/ui/GlobalBackground.h"
#include "src/ui/ItemsContainer.h"
#include "src/ui/QuitGameScreen.h"
#include "src/ui/TimerText.h"

namespace quorvane::ui {
namespace {

// Calling an empty std::function throws, and callbacks here may be null, so they go through this
// check.
void Call(const std::function<void()>& cb) {
    if (cb) {
        cb();
    }
}

// A run without screens: the rate popup is never shown.
class AbsentRateGameScreen final : public IRateGameScreen {
public:
    void Show(std::function<void()> onHideCallback) override {
        engine::Log::Info("[UIManager] RateGameScreen.Show without a screen");
        Call(onHideCallback);
    }
};

// A run without screens: the message is logged and OK pressed at once.
class AbsentInfoPopupScreen final : public IInfoPopupScreen {
public:
    void Show(const std::string& titletext, const std::string&,
              std::function<void()> onHideComplete) override {
        // Only the title is logged; the message body is ignored.
        engine::Log::Info("[UIManager] info popup without a screen: {}", titletext);
        Call(onHideComplete);
    }
};

// Names shown since the program started. The set is static, so it outlives a UIManager that is
// destroyed and replaced.
std::set<std::string>& ShownNames() {
    static std::set<std::string> names;
    return names;
}

}  // namespace

UIManager* UIManager::instance = nullptr;

engine::Event<const std::string&>& UIManager::OnScreenFirstShownEvent() {
    static engine::Event<const std::string&> event;
    return event;
}

// Clears the static state, which would otherwise carry over from one test to the next.
void UIManager::ResetForTests() {
    instance = nullptr;
    ShownNames().clear();
    mLasDCRequest = modules::dc::ShowRequestTypes::StartScreen;
    OnScreenFirstShownEvent().Clear();
    BaseScreen::ResetForTests();
    modules::achieves::AchievesScreenController::ResetForTests();
    AfterHint2ForAdPopupController::ResetForTests();
}

void UIManager::ScreenShown(const std::string& name) {
    // The insert succeeds only for a new name, so showing "start" twice raises the event once.
    if (ShownNames().insert(name).second) {
        OnScreenFirstShownEvent().Raise(name);
    }
}

void UIManager::Register() {
    // Set first, because HideStageUI below is static and works through instance. A later
    // registration replaces an earlier one.
    instance = this;
    if (timerTextPanel) {
        timerTextPanel->SetActive(false);
    }
    HideStageUI();
}

void UIManager::OnDestroy() {
    KillSeq();
    // A newer manager may have registered already; its pointer must survive the destruction of the
    // old one.
    if (instance == this) {
        instance = nullptr;
    }
}

void UIManager::KillSeq() {
    if (auto t = std::exchange(seq, nullptr)) {
        t->Kill(false);
    }
}

// --- fader

void UIManager::ShowFader(std::function<void()> complete) {
    // Without a fader the covering counts as done, and complete runs before this returns.
    if (instance && instance->globalBack) {
        instance->globalBack->Show(std::move(complete));
    } else {
        Call(complete);
    }
}

void UIManager::HideFader(std::function<void()> complete) {
    if (instance && instance->globalBack) {
        instance->globalBack->Hide(std::move(complete));
    } else {
        Call(complete);
    }
}

void UIManager::ShowFaderNow() {
    if (instance && instance->globalBack) {
        instance->globalBack->ShowNow();
    }
}

void UIManager::ScreenBlockerEnable(bool enable) {
    if (instance && instance->m_ScreenBlocker) {
        instance->m_ScreenBlocker->SetActive(enable);
    }
}

// Switches both game cameras and the game canvas together, so the scene is not drawn beneath a
// screen that covers it.
void UIManager::ActivateGameMode(bool isGameMode) {
    if (!instance) {
        return;
    }
    for (engine::Camera* cam : {instance->gameCameraTop, instance->gameCameraBottom}) {
        if (cam) {
            cam->SetEnabled(isGameMode);
        }
    }
    if (instance->canvasGameUI) {
        instance->canvasGameUI->SetActive(isGameMode);
    }
}

// --- stage interface

void UIManager::HideStageUI() {
    if (!instance) {
        return;
    }
    // Only the alpha changes here; the containers stay active, and ShowStageUIAnim fades them in
    // from this state.
    for (auto* cg : {instance->mainUITopContainer0, instance->mainUITopContainer1}) {
        if (cg) {
            cg->SetAlpha(0.f);
        }
    }
}

// Brings in the stage interface: containers and buttons are made ready first, then the top bars
// fade in, and the middle container appears when the fade is over.
void UIManager::ShowStageUIAnim(std::function<void()> complete) {
    if (!instance) {
        Call(complete);
        return;
    }
    UIManager& m = *instance;
    // Show and hide share seq, so a fade still running has to stop before another drives the same
    // alphas.
    m.KillSeq();
    for (auto* cg : {m.mainUITopContainer0, m.mainUITopContainer1}) {
        if (cg) {
            cg->GetNode().SetActive(true);
        }
    }
    if (m.mainUIBottomContainer) {
        m.mainUIBottomContainer->GetNode().SetActive(true);
        // Only the height is reset to 0; the horizontal position is kept.
        auto pos = m.mainUIBottomContainer->AnchoredPosition();
        m.mainUIBottomContainer->SetAnchoredPosition({pos.x, 0.f});
    }
    if (m.timerText) {
        // Puts the digits back to scale 1, since the danger pulse may have stopped at a larger
        // size.
        m.timerText->Init();
    }
    if (m.hintBtn) {
        m.hintBtn->ShowAnim(nullptr);
    }
    UpdateStageUI();
    auto s = m.FadeStageBars(1.f);
    s->OnComplete([&m, complete = std::move(complete)] {
        // Cleared before complete runs: complete may start another stage fade, and clearing
        // afterwards would lose the new sequence.
        m.seq = nullptr;
        if (m.mainUIMiddleContainer) {
            m.mainUIMiddleContainer->SetActive(true);
        }
        Call(complete);
        ScreenShown("level");
    });
    m.seq = s;
}

// Builds the fade without storing it; the caller adds the completion and keeps it in seq.
std::shared_ptr<engine::Sequence> UIManager::FadeStageBars(float alpha) {
    // Both top bars fade together; with none there is still a sequence to complete.
    auto s = GetRuntime().Tweens().CreateSequence();
    s->SetUpdate(true).SetLink(GetNode());
    bool first = true;
    for (auto* cg : {mainUITopContainer0, mainUITopContainer1}) {
        if (!cg) {
            continue;
        }
        auto fade = engine::UiTweens::Alpha(*cg, alpha, 0.5f);
        fade->SetEase(engine::Ease::Linear);
        // The first bar found is appended and a second one joins it, so the whole takes 0.5
        // seconds rather than 1. Testing for the first bar found also covers a missing container
        // 0.
        if (first) {
            s->Append(fade);
        } else {
            s->Join(fade);
        }
        first = false;
    }
    if (first) {
        s->AppendInterval(0.f);
    }
    return s;
}

// Fades the top bars out and leaves their nodes active at alpha 0, which a later ShowStageUIAnim
// starts from.
void UIManager::HideStageUIAnim(std::function<void()> completeCallback) {
    if (!instance) {
        Call(completeCallback);
        return;
    }
    UIManager& m = *instance;
    m.KillSeq();
    if (m.hintBtn) {
        m.hintBtn->HideAnim(nullptr);
    }
    auto s = m.FadeStageBars(0.f);
    s->OnComplete([&m, completeCallback = std::move(completeCallback)] {
        m.seq = nullptr;
        Call(completeCallback);
    });
    m.seq = s;
}

void UIManager::UpdateStageUI() {
    if (instance && instance->timerTextPanel) {
        // The panel follows the timer setting, so levels played without a timer show none.
        instance->timerTextPanel->SetActive(GlobalGameData::TimerEnabled());
    }
}

TimerText* UIManager::GetTimer() {
    return instance ? instance->timerText : nullptr;
}

ItemsContainer* UIManager::ItemsPreviewContainer() {
    return instance ? instance->itemsPreviewContainer : nullptr;
}

engine::Node* UIManager::DynamicPopupsContainer() {
    return instance ? instance->dynamicPopupsContainer : nullptr;
}

void UIManager::ShowAchievementsPopup(modules::achieves::SourceScreenTypes sourceScreen) {
    // Without a container or the achievements data the request is dropped; there is no callback to
    // answer.
    if (!instance || !instance->dynamicPopupsContainer || !instance->achievesScreenDeps.achieves) {
        return;
    }
    modules::achieves::AchievesScreenController::CreateAndShow(
        sourceScreen, *instance->dynamicPopupsContainer, instance->achievesScreenDeps);
}

void UIManager::ShowDCWinScreen(const DCWinScreenRequest& request,
                                std::function<void(DCWinBtnTypes)> onComplete) {
    // With no screen to choose on, the caller gets Main, so the win flow does not wait for a press
    // that cannot come.
    if (!instance || !instance->dynamicPopupsContainer || !instance->dcWinScreen) {
        engine::Log::Info("[UIManager] ShowDCWinScreen without a screen: Main");
        if (onComplete) {
            onComplete(DCWinBtnTypes::Main);
        }
        return;
    }
    // The container becomes the parent place for the popup, and the game view is switched off
    // through the callback passed along.
    instance->dcWinScreen(
        *instance->dynamicPopupsContainer, request, [] { ActivateGameMode(false); },
        std::move(onComplete));
}

// --- start, pause and finish screens

void UIManager::StartPauseScreenShow(StartPauseScreen::ScreenType screenType,
                                     std::function<void(StartPauseScreen::BtnTypes)> onBtnClick) {
    const bool start = screenType == StartPauseScreen::ScreenType::Start;
    engine::Log::Info("[UIManager] StartPauseScreenShow {}", start ? "Start" : "Pause");
    // Without the screen, the caller is answered as if Play had been pressed.
    if (!instance || !instance->startpauseScreenUI) {
        if (onBtnClick) {
            onBtnClick(StartPauseScreen::BtnTypes::Play);
        }
        return;
    }
    instance->startpauseScreenUI->OnShownEvent.Add(
        instance, [start] { ScreenShown(start ? "start" : "pause"); });
    // The game view goes off when the screen reports itself shown and comes back as it starts to
    // hide, so the scene is already there when the screen is gone.
    instance->startpauseScreenUI->Show(
        screenType, [] { ActivateGameMode(false); }, std::move(onBtnClick),
        [] { ActivateGameMode(true); });
}

void UIManager::DeactivateStartScreen(std::function<void()> complete) {
    if (!instance || !instance->startpauseScreenUI) {
        Call(complete);
        return;
    }
    StartPauseScreen* screen = instance->startpauseScreenUI;
    // HideAnim completes at once for a screen that is not visible, so the node is deactivated in
    // both cases.
    screen->HideAnim([screen, complete = std::move(complete)] {
        screen->GetNode().SetActive(false);
        Call(complete);
    });
}

// Brings the screen back without a new Show, so its type, texts and callbacks stay as the last
// Show left them.
void UIManager::ActivateStartScreen() {
    if (instance && instance->startpauseScreenUI) {
        instance->startpauseScreenUI->GetNode().SetActive(true);
        instance->startpauseScreenUI->SetAlphaAnim(1.f);
    }
}

void UIManager::HideStartPauseScreenWithRestartBtn() {
    if (instance && instance->startpauseScreenUI) {
        instance->startpauseScreenUI->HideWithRestartBtn();
    }
}

IOptionsScreen* UIManager::GetOptionsScreen() {
    // Null without an instance or a screen; the two options calls below test for it and run
    // complete at once.
    return instance ? instance->optionsScreenUI : nullptr;
}

void UIManager::ShowOptionsPause(std::function<void()> complete) {
    if (IOptionsScreen* screen = GetOptionsScreen()) {
        screen->Show(IOptionsScreen::ViewType::Pause, std::move(complete));
    } else {
        Call(complete);
    }
}

void UIManager::ShowOptions(std::function<void()> complete) {
    if (IOptionsScreen* screen = GetOptionsScreen()) {
        screen->Show(IOptionsScreen::ViewType::Options, std::move(complete));
    } else {
        Call(complete);
    }
}

void UIManager::ShowFinishScreen(std::function<void()> nextClickCallback) {
    if (!instance || !instance->finishScreenUI) {
        // A missing finish screen counts as Next having been pressed.
        Call(nextClickCallback);
        return;
    }
    instance->finishScreenUI->OnShownEvent.Add(instance, [] { ScreenShown("finish"); });
    instance->finishScreenUI->Show([] { ActivateGameMode(false); }, std::move(nextClickCallback));
}

void UIManager::HideFinishScreen(std::function<void()> completeCallback) {
    // Done before the check and before hiding, so the game view returns even if there is no finish
    // screen.
    ActivateGameMode(true);
    if (!instance || !instance->finishScreenUI) {
        Call(completeCallback);
        return;
    }
    instance->finishScreenUI->Hide(std::move(completeCallback));
}

void UIManager::HideFinishScreenImmediate() {
    if (instance && instance->finishScreenUI) {
        instance->finishScreenUI->HideImmediate();
    }
}

// --- challenges screen

void UIManager::SetDCOrigin(modules::dc::ShowRequestTypes origin) {
    // A return from a challenge is not a place to go back to, so the earlier origin is kept.
    // Opened from the win screen, then entered again with ReturnFromGame, the value is still
    // WinScreen.
    if (origin != modules::dc::ShowRequestTypes::ReturnFromGame) {
        mLasDCRequest = origin;
    }
}

// Works in nested steps: the fader covers, the other screens go away and the challenges screen is
// shown; when that closes, the fader covers again, the origin screen is restored and the fader is
// lowered.
void UIManager::ShowDCScreen(modules::dc::ShowRequestTypes reqType, bool needShowMedalAnim) {
    SetDCOrigin(reqType);
    if (!instance || !instance->dcScreen.show || !instance->dynamicPopupsContainer) {
        engine::Log::Error("[UIManager] ShowDCScreen without a challenges screen");
        return;
    }
    ShowFader([reqType, needShowMedalAnim] {
        // Checked again because this runs after the fade, when the manager may have changed or
        // gone.
        if (!instance || !instance->dcScreen.show) {
            return;
        }
        // The finish and start screens are removed under the cover, so the swap is not seen.
        HideFinishScreenImmediate();
        if (instance->startpauseScreenUI) {
            instance->startpauseScreenUI->GetNode().SetActive(false);
        }
        instance->dcScreen.show(*instance->dynamicPopupsContainer, reqType, needShowMedalAnim, [] {
            ShowFader([] {
                if (!instance) {
                    return;
                }
                // Read when the challenges screen closes, not when it opens, so an origin set in
                // between through SetDCOrigin counts.
                if (mLasDCRequest == modules::dc::ShowRequestTypes::WinScreen) {
                    if (instance->finishScreenUI) {
                        instance->finishScreenUI->Reactivate();
                    }
                } else if (instance->startpauseScreenUI) {
                    instance->startpauseScreenUI->GetNode().SetActive(true);
                    // Activating the node is not enough: hiding left the alpha at 0 and the
                    // buttons locked, and SetAlpha undoes both.
                    instance->startpauseScreenUI->SetAlpha(1.f);
                }
                HideFader(nullptr);
            });
        });
    });
}

void UIManager::HideDailyChallengesScreen() {
    if (instance && instance->dcScreen.hide) {
        instance->dcScreen.hide();
    }
}

// --- time-up offer

void UIManager::AddTimeScreenShow(std::function<void(AddTimeScreen::BtnTypes)> onBtnClickCallback) {
    if (!instance || !instance->addTimeScreenUI) {
        engine::Log::Info("[UIManager] AddTimeScreenShow without a screen: restart");
        if (onBtnClickCallback) {
            // Restart is the default answer, so a level whose time is up does not hang without the
            // offer.
            onBtnClickCallback(AddTimeScreen::BtnTypes::RestartBtn);
        }
        return;
    }
    AddTimeScreen* screen = instance->addTimeScreenUI;
    screen->OnShowDoneEvent().Add(instance, [](IBaseScreen&) { ScreenShown("timeup"); });
    screen->Show(std::move(onBtnClickCallback));
}

void UIManager::AddTimeScreenHide(std::function<void()> hideComplete) {
    if (!instance || !instance->addTimeScreenUI) {
        Call(hideComplete);
        return;
    }
    instance->addTimeScreenUI->Hide(std::move(hideComplete));
}

AddTimeScreen* UIManager::AddTimeScreenUI() {
    return instance ? instance->addTimeScreenUI : nullptr;
}

// --- boot screen

void UIManager::HideGamePrestartScreen(std::function<void()> complete) {
    // The raw pointer is taken before the reference is reset, as Hide still needs it afterwards.
    GamePrestartScreen* screen = instance ? instance->prestartScreen.Get() : nullptr;
    if (!screen) {
        Call(complete);
        return;
    }
    // Later progress calls find no screen.
    instance->prestartScreen.Reset();
    screen->Hide(std::move(complete));
}

void UIManager::GamePrestartScreenSetProgress(float curVal, float nextVal) {
    engine::Log::Info("[UIManager] GamePrestartScreenSetProgress {:.2f} {:.2f}", curVal, nextVal);
    // Once the boot screen has been hidden, progress is logged and otherwise ignored.
    if (GamePrestartScreen* screen = instance ? instance->prestartScreen.Get() : nullptr) {
        screen->SetProgressValue(curVal, nextVal);
    }
}

// --- popups

void UIManager::ShowMissClickLockScreen(std::function<void()> complete) {
    engine::Log::Info("[UIManager] ShowMissClickLockScreen");
    if (instance && instance->missClickLockScreenUI) {
        instance->missClickLockScreenUI->Show(std::move(complete));
    } else {
        Call(complete);
    }
}

void UIManager::ShowGDPRScreen(std::function<void(bool)> acceptRes) {
    engine::Log::Info("[UIManager] ShowGDPRScreen");
    if (instance && instance->gdprScreenUI) {
        instance->gdprScreenUI->Show(std::move(acceptRes));
    } else if (acceptRes) {
        // With no screen to ask on, the callback receives true.
        acceptRes(true);
    }
}

void UIManager::ShowDailyHintScreen(std::function<void()> onGet) {
    engine::Log::Info("[UIManager] ShowDailyHintScreen");
    if (instance && instance->dailyHintScreenUI) {
        instance->dailyHintScreenUI->Show(std::move(onGet));
    } else {
        Call(onGet);
    }
}

// Returns false without a screen, and onRetry is then dropped without running; the caller has to
// handle that case itself.
bool UIManager::ShowSceneUnavailable(std::function<void()> onRetry) {
    SceneUnavailableScreen* screen = instance ? instance->sceneUnavailableScreenUI : nullptr;
    if (!screen) {
        return false;
    }
    screen->OnShowDoneEvent().Add(instance, [](IBaseScreen&) { ScreenShown("scene_unavailable"); });
    screen->Show(std::move(onRetry));
    return true;
}

void UIManager::ShowMissedReview(const MissedReview& review, std::function<void()> done) {
    if (!instance || !instance->missedReviewScreenUI) {
        Call(done);
        return;
    }
    instance->missedReviewScreenUI->Show(review, std::move(done));
}

// leaveGame selects the title: one text for leaving the game, another for the other kind of
// quitting.
void UIManager::QuitGameScreenShow(std::function<void(QuitBtnTypes)> complete, bool leaveGame) {
    if (instance && instance->quitGameScreenUI) {
        // The title is set through the concrete class, because the field holds a more general
        // type. Another implementation fails the cast and keeps its own title.
        if (auto* quit = dynamic_cast<QuitGameScreen*>(instance->quitGameScreenUI)) {
            quit->SetTitle(
                EnglishTexts::Get(leaveGame ? "key_quitgame_exit_title" : "key_quitgame_title"));
        }
        instance->quitGameScreenUI->Show(std::move(complete));
    } else if (complete) {
        // Without a screen the answer is to return, so nothing is quit unasked.
        complete(QuitBtnTypes::ReturnBtn);
    }
}

IRateGameScreen& UIManager::GetRateGameScreen() {
    if (instance && instance->rateGameScreenUI) {
        return *instance->rateGameScreenUI;
    }
    static AbsentRateGameScreen absent;
    return absent;
}

IInfoPopupScreen& UIManager::GetInfoPopupScreen() {
    if (instance && instance->infoPopupScreenUI) {
        return *instance->infoPopupScreenUI;
    }
    static AbsentInfoPopupScreen absent;
    return absent;
}

IPreloaderScreen& UIManager::GetPreloaderScreen() {
    if (instance && instance->preloaderScreenUI) {
        return *instance->preloaderScreenUI;
    }
    static AbsentPreloaderScreen absent;
    return absent;
}

INeedLoadLevelScreen& UIManager::GetNeedLoadLevelScreen() {
    if (instance && instance->needLoadLevelScreenUI) {
        return *instance->needLoadLevelScreenUI;
    }
    static AbsentNeedLoadLevelScreen absent;
    return absent;
}

}  // namespace quorvane::ui

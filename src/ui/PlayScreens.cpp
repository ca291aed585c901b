/*
 * Forwards the requests of a running level to UIManager, passing callbacks on by move, so that
 * level code can work through this object instead of the manager. Most methods are plain
 * pass-throughs; the two that read the manager's members look up its instance first and cope with
 * there being none.
 */
#include "src/ui/PlayScreens.h"

#include "src/ui/BoosterHintBtn.h"
#include "src/ui/UIManager.h"

namespace quorvane::ui {

void PlayScreens::ShowStageUIAnim() {
    UIManager::ShowStageUIAnim();
}

void PlayScreens::HideStageUIAnim(std::function<void()> hidden) {
    UIManager::HideStageUIAnim(std::move(hidden));
}

void PlayScreens::UpdateStageUI() {
    UIManager::UpdateStageUI();
}

void PlayScreens::ShowOptionsPause(std::function<void()> closed) {
    UIManager::ShowOptionsPause(std::move(closed));
}

void PlayScreens::QuitGameScreenShow(std::function<void(QuitBtnTypes)> answer) {
    UIManager::QuitGameScreenShow(std::move(answer));
}

void PlayScreens::ShowMissClickLockScreen(std::function<void()> complete) {
    UIManager::ShowMissClickLockScreen(std::move(complete));
}

void PlayScreens::AddTimeScreenShow(std::function<void(AddTimeBtnTypes)> onBtnClick) {
    UIManager::AddTimeScreenShow(std::move(onBtnClick));
}

void PlayScreens::AddTimeScreenHide(std::function<void()> hidden) {
    UIManager::AddTimeScreenHide(std::move(hidden));
}

ads::IAdPreloader* PlayScreens::AddTimeScreenPreloader() {
    return UIManager::AddTimeScreenUI();
}

// Null when no manager exists, so the caller has to check before preloading.
ads::IAdPreloader* PlayScreens::HintButtonPreloader() {
    UIManager* manager = UIManager::Instance();
    return manager ? manager->hintBtn : nullptr;
}

// The same screen object also serves other types, so being on show is not enough: its type must be
// Start too. A missing manager or screen counts as not showing.
bool PlayScreens::IsStartScreenShowing() const {
    UIManager* manager = UIManager::Instance();
    StartPauseScreen* screen = manager ? manager->startpauseScreenUI : nullptr;
    return screen && screen->IsShowing() &&
           screen->CurrentType() == StartPauseScreen::ScreenType::Start;
}

void PlayScreens::ShowMissedReview(const MissedReview& review, std::function<void()> done) {
    UIManager::ShowMissedReview(review, std::move(done));
}

}  // namespace quorvane::ui

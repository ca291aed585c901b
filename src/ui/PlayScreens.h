#pragma once
// The screens of play as the level play controller reaches them: the screen
// manager's stage interface, popups and time-up offer.

#include "engine/core/Behaviour.h"
#include "src/game/IPlayScreens.h"

namespace quorvane::ui {

class PlayScreens final : public engine::Behaviour, public IPlayScreens {
public:
    void ShowStageUIAnim() override;
    void HideStageUIAnim(std::function<void()> hidden) override;
    void UpdateStageUI() override;
    void ShowOptionsPause(std::function<void()> closed) override;
    void QuitGameScreenShow(std::function<void(QuitBtnTypes)> answer) override;
    void ShowMissClickLockScreen(std::function<void()> complete) override;
    void AddTimeScreenShow(std::function<void(AddTimeBtnTypes)> onBtnClick) override;
    void AddTimeScreenHide(std::function<void()> hidden) override;
    ads::IAdPreloader* AddTimeScreenPreloader() override;
    ads::IAdPreloader* HintButtonPreloader() override;
    bool IsStartScreenShowing() const override;
    void ShowMissedReview(const MissedReview& review, std::function<void()> done) override;
};

}  // namespace quorvane::ui

#pragma once
// Stand-in for the game screen around the picture until the item panel,
// markers, hint button and sounds land: logs and completes at once.

#include "src/game/IGamePlayView.h"

class GamePlayViewStandIn final : public IGamePlayView {
public:
    std::function<void(int)> vibrate;  // the device's vibration

    void SetLevelCaption(const std::string& text) override;
    void InitItemsPanel(int slots) override;
    void ResetLevelUI() override;
    void SetHintButtonEnabled(bool enabled) override;
    void HideHintButtonAnimated() override;
    void SetTopControlsInteractable(bool interactable) override;
    void ShowSuccessMarkers(HOGameHiddenItem& tapped, HOGameHiddenItem* topCircle,
                            HOGameHiddenItem* bottomCircle) override;
    void ShowMissMarkers(bool withPenalty, engine::ScreenPoint top,
                         engine::ScreenPoint bottom) override;
    void FlyToPanel(HOGameHiddenItem& circlePlace, float startScale,
                    std::function<void()> arrived) override;
    void ShowItemsFinishAnim(std::function<void()> done) override;
    void ShowHintMarkers(HOGameHiddenItem* bottomCircle, HOGameHiddenItem* topCircle) override;
    void HideHintMarkers() override;
    void AnimatePenalty(int seconds) override;
    void PlaySound(PlaySoundTypes type) override;
    void Vibrate(int milliseconds) override;
};

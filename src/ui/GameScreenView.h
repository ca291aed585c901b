#pragma once
// The game screen around the picture as the play controller sees it: the item
// panel, the success rings (drawn in each view's picture, so they pan and zoom
// with it and go away with the scene), the miss markers, the flight from a
// found difference to its slot, the hint button and markers, and the timer's
// penalty text (flights and hint markers are the emitters', set by the builder).
// It also turns the back key (and P) into a pause during play and H into a
// press of the hint button.

#include <functional>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Node.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiAtlas.h"
#include "src/game/IGamePlayView.h"

namespace engine {
class Camera;
class CanvasGroup;
class Input;
class Screen;
}  // namespace engine

namespace quorvane::game {
class HintParticlesEmmiter;
class ShotParticleEmmiter;
}  // namespace quorvane::game

namespace quorvane::ui {

class BoosterHintBtn;
class ItemsContainer;
class StartPauseScreen;
class TimerText;

// What the game screen's buttons ask of the level being played.
struct GameScreenHooks {
    std::function<void()> onPause;
    std::function<void()> onHint;
    std::function<void()> onBack;
    // Quit confirmed from the start screen: the game closes.
    std::function<void()> onLeaveGame;
};

class GameScreenView : public engine::Behaviour, public IGamePlayView {
public:
    // Set by whoever builds the screen.
    ItemsContainer* items = nullptr;
    BoosterHintBtn* hintBtn = nullptr;
    TimerText* timer = nullptr;
    engine::Text* levelCaption = nullptr;
    engine::CanvasGroup* topControls = nullptr;
    engine::Node* overlay = nullptr;  // full-canvas rect for markers and flights
    game::ShotParticleEmmiter* shotParticleEmmiter = nullptr;  // on the overlay
    game::HintParticlesEmmiter* hintParticlesEmmiter = nullptr;
    StartPauseScreen* pauseScreen = nullptr;
    engine::Camera* cameraTop = nullptr;
    engine::Camera* cameraBottom = nullptr;
    const engine::Screen* screen = nullptr;
    const engine::Input* input = nullptr;
    engine::UiSprite ringSprite, missSprite;
    GameScreenHooks hooks;
    // The device's vibration (its own rule decides whether it vibrates); empty: none.
    std::function<void(int milliseconds)> vibrate;

    // IGamePlayView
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

    // Canvas point of a difference's circle place, through the camera of its view.
    engine::Vec2 CanvasPointOf(const HOGameHiddenItem& item) const;
    std::size_t LiveMissMarkers() const;
    // The back key: continues from the pause screen, or pauses a level in play.
    void OnBackPressed();
    // P: pauses a level in play or continues from the pause screen.
    void OnPauseKey();
    // H: presses the hint button, honoured only as a tap on it would be.
    void OnHintKey();

protected:
    void Update() override;

private:
    engine::Node& AddRing(HOGameHiddenItem& circle, float diameter, const engine::UiSprite& sprite,
                          int order);
    void ShowMissIcon(engine::ScreenPoint at);
    bool InPlay() const;
    void PressOptionsOk();
    void FadeToPanel(engine::Vec2 at, std::function<void()> land);

    std::vector<engine::NodeRef> missMarkers_;
    float ringDiameter_ = 110.f;
    int missesThisLevel_ = 0;
    int landedThisLevel_ = 0;
};

}  // namespace quorvane::ui

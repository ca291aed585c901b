#pragma once
// What the level play controller asks of the game screen around the picture:
// the item panel, success and miss markers, the hint button and markers, the
// timer's penalty text, sounds and vibration. Each callback is called once.

#include <functional>
#include <string>

#include "engine/core/Screen.h"
#include "src/audio/SoundTypes.h"

class HOGameHiddenItem;

// The sounds of play are the game's sound effects.
using PlaySoundTypes = quorvane::audio::SoundTypes;

class IGamePlayView {
public:
    virtual ~IGamePlayView() = default;

    virtual void SetLevelCaption(const std::string& text) = 0;
    // Item panel with one slot per difference in play.
    virtual void InitItemsPanel(int slots) = 0;
    // Success markers back to their pool; hint button reset and hidden at once.
    virtual void ResetLevelUI() = 0;
    virtual void SetHintButtonEnabled(bool enabled) = 0;
    virtual void HideHintButtonAnimated() = 0;
    virtual void SetTopControlsInteractable(bool interactable) = 0;

    // Rings at both circle places of a found difference (either may be absent).
    virtual void ShowSuccessMarkers(HOGameHiddenItem& tapped, HOGameHiddenItem* topCircle,
                                    HOGameHiddenItem* bottomCircle) = 0;
    virtual void ShowMissMarkers(bool withPenalty, engine::ScreenPoint top,
                                 engine::ScreenPoint bottom) = 0;
    // Lights the next panel slot after a flight from the circle place; `arrived` at the end.
    virtual void FlyToPanel(HOGameHiddenItem& circlePlace, float startScale,
                            std::function<void()> arrived) = 0;
    virtual void ShowItemsFinishAnim(std::function<void()> done) = 0;
    virtual void ShowHintMarkers(HOGameHiddenItem* bottomCircle, HOGameHiddenItem* topCircle) = 0;
    virtual void HideHintMarkers() = 0;
    virtual void AnimatePenalty(int seconds) = 0;

    virtual void PlaySound(PlaySoundTypes type) = 0;
    virtual void Vibrate(int milliseconds) = 0;
};

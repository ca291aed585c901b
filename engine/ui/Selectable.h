#pragma once
// Base of pressable widgets (Button, Toggle): interactable state and the
// normal / pressed / disabled look, shown by tinting the target graphic or by
// swapping its sprite. Interactable means: its own flag, every canvas group
// above it interactable, and the behaviour active and enabled.

#include <memory>
#include <optional>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Node.h"
#include "engine/ui/IUiPointerHandler.h"
#include "engine/ui/UiSprite.h"

namespace engine {

class Graphic;

class Selectable : public Behaviour, public IUiPressHandler {
public:
    enum class Transition { None, ColorTint, SpriteSwap };
    enum class State { Normal, Pressed, Disabled };
    struct ColorBlock {
        Color normal = Color::White();
        Color pressed{0.78f, 0.78f, 0.78f, 1.f};
        Color disabled{0.78f, 0.78f, 0.78f, 0.5f};
    };
    struct SpriteBlock {
        UiSprite normal, pressed, disabled;
    };

    bool Interactable() const { return interactable_; }
    void SetInteractable(bool on);
    bool IsInteractable() const;

    // The graphic that shows the state; the Graphic on the same node when unset.
    void SetTargetGraphic(Graphic* graphic);
    Graphic* TargetGraphic() const;
    void SetTransition(Transition t);
    void SetColors(ColorBlock colors);
    // Sprite swap needs an Image as the target graphic.
    void SetSprites(SpriteBlock sprites);

    State CurrentState() const;
    bool IsPressed() const { return pressed_ && inside_; }

    // Called by the canvas pass when the groups above change interactability.
    void SetGroupInteractable(bool on);

    void OnUiPointerDown(const UiPointerEvent&) override;
    void OnUiPointerUp(const UiPointerEvent&) override;
    void OnUiPressInside(bool inside) override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void ApplyState();

private:
    bool interactable_ = true;
    bool groupInteractable_ = true;
    bool pressed_ = false;
    bool inside_ = true;
    Transition transition_ = Transition::ColorTint;
    ColorBlock colors_;
    SpriteBlock sprites_;
    Ref<Graphic> target_;
    std::optional<State> shown_;
};

}  // namespace engine

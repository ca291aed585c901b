/*
 * Turns interactability flags and press events into one of three looks and pushes that look to a
 * graphic. Setters and handlers change a field and then call ApplyState, which stops early when
 * the resulting state is the one recorded in shown_. Setters that change how a state looks reset
 * shown_ first, so that the unchanged state is painted again.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/Runtime.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"

namespace engine {

void Selectable::SetInteractable(bool on) {
    if (on != interactable_) {
        interactable_ = on;
        if (!on) {
            // Without this, turning the widget back on would show a press that began before it was
            // turned off.
            pressed_ = false;
        }
        ApplyState();
    }
}

// Asks the canvas groups afresh, whereas CurrentState relies on the groupInteractable_ copy handed
// in through SetGroupInteractable.
bool Selectable::IsInteractable() const {
    return interactable_ && IsActiveAndEnabled() && CanvasGroup::Cascade(GetNode()).interactable;
}

void Selectable::SetGroupInteractable(bool on) {
    if (on != groupInteractable_) {
        groupInteractable_ = on;
        ApplyState();
    }
}

void Selectable::SetTargetGraphic(Graphic* graphic) {
    target_ = Ref<Graphic>(graphic);
    shown_.reset();
    ApplyState();
}

Graphic* Selectable::TargetGraphic() const {
    if (Graphic* g = target_.Get()) {
        return g;
    }
    return GetNode().GetBehaviour<Graphic>();
}

void Selectable::SetTransition(Transition t) {
    // The other transitions do not write the tint, so a pressed or disabled one would stay on the
    // graphic after the switch.
    if (Graphic* g = TargetGraphic(); g && transition_ == Transition::ColorTint) {
        g->SetStateTint(Color::White());
    }
    transition_ = t;
    shown_.reset();
    ApplyState();
}

void Selectable::SetColors(ColorBlock colors) {
    colors_ = colors;
    shown_.reset();
    ApplyState();
}

void Selectable::SetSprites(SpriteBlock sprites) {
    sprites_ = std::move(sprites);
    shown_.reset();
    ApplyState();
}

Selectable::State Selectable::CurrentState() const {
    if (!interactable_ || !groupInteractable_) {
        return State::Disabled;
    }
    // pressed_ survives the pointer sliding off, so sliding back in shows Pressed again without a
    // new press.
    return pressed_ && inside_ ? State::Pressed : State::Normal;
}

void Selectable::ApplyState() {
    // Changes made while inactive are only stored; OnEnable clears shown_ and paints them.
    if (!IsActiveAndEnabled()) {
        return;
    }
    const State s = CurrentState();
    if (shown_ == s) {
        return;
    }
    shown_ = s;
    Graphic* g = TargetGraphic();
    if (!g) {
        return;
    }
    switch (transition_) {
        case Transition::None:
            break;
        case Transition::ColorTint:
            g->SetStateTint(s == State::Normal
                                ? colors_.normal
                                : (s == State::Pressed ? colors_.pressed : colors_.disabled));
            break;
        case Transition::SpriteSwap:
            if (auto* image = dynamic_cast<Image*>(g)) {
                const UiSprite& sprite = s == State::Pressed    ? sprites_.pressed
                                         : s == State::Disabled ? sprites_.disabled
                                                                : sprites_.normal;
                // A state without its own sprite shows the normal one.
                image->SetSprite(sprite ? sprite : sprites_.normal);
            }
            break;
    }
}

void Selectable::OnEnable() {
    pressed_ = false;
    inside_ = true;
    shown_.reset();
    ApplyState();
}

void Selectable::OnDisable() {
    pressed_ = false;
    shown_.reset();
}

void Selectable::OnUiPointerDown(const UiPointerEvent&) {
    if (!IsInteractable()) {
        return;
    }
    pressed_ = true;
    inside_ = true;
    ApplyState();
}

// Unlike the press, the release is not gated on IsInteractable, so a widget blocked mid-press
// still lets go.
void Selectable::OnUiPointerUp(const UiPointerEvent&) {
    pressed_ = false;
    ApplyState();
}

void Selectable::OnUiPressInside(bool inside) {
    inside_ = inside;
    ApplyState();
}

}  // namespace engine

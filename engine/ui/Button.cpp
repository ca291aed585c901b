/*
 * Raises OnPointerDown for each press and turns a click, from the pointer or from code, into an
 * optional sound followed by OnClick.
 */
#include "engine/ui/Button.h"

#include "engine/core/Node.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiSystem.h"

namespace engine {

void Button::OnUiPointerDown(const UiPointerEvent& e) {
    Selectable::OnUiPointerDown(e);
    OnPointerDown.Raise();
}

void Button::Click() {
    if (!IsInteractable()) {
        return;
    }
    // With no canvas above, or no live system, the click is merely quiet and OnClick is still
    // raised.
    if (!silent_) {
        if (clickSound_) {
            clickSound_();
        } else if (const Canvas* canvas = GetNode().GetBehaviourInParent<Canvas>()) {
            if (const UiSystem* system = canvas->System(); system && system->ClickSound()) {
                const auto& sound = system->ClickSound();
                sound();
            }
        }
    }
    OnClick.Raise();
}

}  // namespace engine

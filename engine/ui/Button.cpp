#include "engine/ui/Button.h"

#include "engine/core/Node.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiSystem.h"

namespace engine {

void Button::Click() {
    if (!IsInteractable()) {
        return;
    }
    if (!silent_) {
        if (clickSound_) {
            clickSound_();
        } else if (const Canvas* canvas = GetNode().GetBehaviourInParent<Canvas>()) {
            if (const auto& sound = canvas->System().ClickSound()) {
                sound();
            }
        }
    }
    OnClick.Raise();
}

}  // namespace engine

/*
 * Forwards press visuals to the covered button but raises clicks from its own event.
 */
#include "src/ui/ButtonHandleClick.h"

namespace quorvane::ui {

void ButtonHandleClick::OnUiPointerDown(const engine::UiPointerEvent& e) {
    if (button && button->IsInteractable()) {
        button->OnUiPointerDown(e);
    }
}

// Releases are forwarded without the interactable test, so a button disabled mid-press still gets
// its release.
void ButtonHandleClick::OnUiPointerUp(const engine::UiPointerEvent& e) {
    if (button) {
        button->OnUiPointerUp(e);
    }
}

void ButtonHandleClick::OnUiPressInside(bool inside) {
    if (button) {
        button->OnUiPressInside(inside);
    }
}

void ButtonHandleClick::OnUiPointerClick(const engine::UiPointerEvent&) {
    OnClickEvent.Raise();
}

}  // namespace quorvane::ui

#pragma once
// A click source over a button that reports every click, also while the
// button is not interactable (the rate button answers a too-early press with a
// hint). Put it on a child covering the button: it takes the presses and lends
// the button its pressed look when the button is interactable.

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/ui/Button.h"
#include "engine/ui/IUiPointerHandler.h"

namespace quorvane::ui {

class ButtonHandleClick : public engine::Behaviour, public engine::IUiPressHandler {
public:
    engine::Button* button = nullptr;  // the covered button; optional
    engine::Event<> OnClickEvent;

    void OnUiPointerDown(const engine::UiPointerEvent& e) override;
    void OnUiPointerUp(const engine::UiPointerEvent& e) override;
    void OnUiPressInside(bool inside) override;
    void OnUiPointerClick(const engine::UiPointerEvent& e) override;
};

}  // namespace quorvane::ui

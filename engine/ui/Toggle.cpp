/*
 * Keeps a boolean and shows it through the active flags of up to two nodes; clicks go through
 * SetIsOn like calls from code, so the nodes are already updated when listeners run.
 */
#include "engine/ui/Toggle.h"

#include "engine/core/Node.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiSystem.h"

namespace engine {

void Toggle::SetIsOn(bool on, bool notify) {
    // Setting the current value does nothing, so a listener that writes the same value back does
    // not raise the event again.
    if (on == isOn_) {
        return;
    }
    isOn_ = on;
    ShowState();
    if (notify) {
        OnValueChanged.Raise(isOn_);
    }
}

void Toggle::SetOnGraphic(Node* node) {
    onNode_ = NodeRef(node);
    ShowState();
}

void Toggle::SetOffGraphic(Node* node) {
    offNode_ = NodeRef(node);
    ShowState();
}

void Toggle::ShowState() {
    if (Node* n = onNode_.Get()) {
        n->SetActive(isOn_);
    }
    if (Node* n = offNode_.Get()) {
        n->SetActive(!isOn_);
    }
}

void Toggle::OnEnable() {
    Selectable::OnEnable();
    ShowState();
}

void Toggle::OnUiPointerClick(const UiPointerEvent&) {
    if (!IsInteractable()) {
        return;
    }
    if (const Canvas* canvas = GetNode().GetBehaviourInParent<Canvas>()) {
        if (const UiSystem* system = canvas->System(); system && system->ClickSound()) {
            const auto& sound = system->ClickSound();
            sound();
        }
    }
    SetIsOn(!isOn_);
}

}  // namespace engine

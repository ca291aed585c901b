/*
 * Keeps one boolean and shows the button that matches it, so a press on the visible button asks
 * for the opposite value.
 */
#include "src/ui/ToggleBtn.h"

#include "engine/core/Node.h"

namespace quorvane::ui {

void ToggleBtn::Wire() {
    if (OnBtn) {
        OnBtn->OnClick.Add(this, [this] { Press(false); });
    }
    if (OffBtn) {
        OffBtn->OnClick.Add(this, [this] { Press(true); });
    }
    ShowState();
}

void ToggleBtn::OnDestroy() {
    for (engine::Button* b : {OnBtn, OffBtn}) {
        if (b) {
            b->OnClick.Remove(this);
        }
    }
}

void ToggleBtn::Press(bool newValue) {
    if (mIsDeactivated) {
        return;
    }
    // The buttons are swapped before the event, so listeners already see the new state.
    isOn_ = newValue;
    ShowState();
    OnValueChangedEvent.Raise(isOn_);
}

void ToggleBtn::SetValue(bool val) {
    isOn_ = val;
    // While deactivated the value is stored but not shown; Deactivate(false) brings the buttons up
    // to date.
    if (!mIsDeactivated) {
        ShowState();
    }
}

void ToggleBtn::Deactivate(bool deactivate) {
    mIsDeactivated = deactivate;
    for (engine::Button* b : {OnBtn, OffBtn}) {
        if (b) {
            b->SetInteractable(!deactivate);
        }
    }
    if (!deactivate) {
        ShowState();
    }
}

void ToggleBtn::ShowState() {
    if (OnBtn) {
        OnBtn->GetNode().SetActive(isOn_);
    }
    if (OffBtn) {
        OffBtn->GetNode().SetActive(!isOn_);
    }
}

}  // namespace quorvane::ui

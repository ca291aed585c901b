#pragma once
// An on/off switch made of two buttons: the "on" button shows while on, the
// "off" one while off. A press flips the value and raises OnValueChangedEvent
// with the new value; SetValue changes it silently.

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/ui/Button.h"

namespace quorvane::ui {

class ToggleBtn : public engine::Behaviour {
public:
    // Set by whoever builds the switch, then Wire().
    engine::Button* OnBtn = nullptr;
    engine::Button* OffBtn = nullptr;
    void Wire();

    engine::Event<bool> OnValueChangedEvent;

    bool IsOn() const { return isOn_; }
    void SetValue(bool val);
    // Both buttons non-interactable and the visible one frozen until Deactivate(false).
    void Deactivate(bool deactivate);

protected:
    void OnDestroy() override;

private:
    void Press(bool newValue);
    void ShowState();

    bool isOn_ = false;
    bool mIsDeactivated = false;
};

}  // namespace quorvane::ui

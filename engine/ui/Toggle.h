#pragma once
// An on/off switch: a click flips isOn and raises OnValueChanged(isOn). The
// "on" node is active exactly while on, the "off" node while off (either may be
// unset).

#include <memory>

#include "engine/core/Event.h"
#include "engine/core/Node.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Toggle : public Selectable {
public:
    Toggle() = default;
    Toggle(const Toggle& other) : Selectable(other), isOn_(other.isOn_) {}
    std::shared_ptr<Behaviour> Clone() const override { return std::make_shared<Toggle>(*this); }

    Event<bool> OnValueChanged;

    bool IsOn() const { return isOn_; }
    // With `notify` false the look changes but OnValueChanged stays quiet
    // (for showing a stored setting).
    void SetIsOn(bool on, bool notify = true);
    void SetOnGraphic(Node* node);
    void SetOffGraphic(Node* node);

    void OnUiPointerClick(const UiPointerEvent&) override;

protected:
    void OnEnable() override;

private:
    void ShowState();

    bool isOn_ = false;
    NodeRef onNode_;
    NodeRef offNode_;
};

}  // namespace engine

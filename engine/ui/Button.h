#pragma once
// A pressable button: OnClick is raised when a press is released over the
// button without having moved beyond the drag threshold, while the button is
// interactable. The click sound plays first: the button's own hook when set,
// else the UiSystem's.

#include <functional>
#include <memory>

#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Button : public Selectable {
public:
    Button() = default;
    // A copy keeps the looks and the sound hook, not the subscribers.
    Button(const Button& other)
        : Selectable(other), clickSound_(other.clickSound_), silent_(other.silent_) {}
    std::shared_ptr<Behaviour> Clone() const override { return std::make_shared<Button>(*this); }

    Event<> OnClick;
    // Every press that goes down on the button, interactable or not (e.g. to tell the
    // player why it does not answer).
    Event<> OnPointerDown;

    void SetClickSound(std::function<void()> sound) { clickSound_ = std::move(sound); }
    // No sound at all, not even the UiSystem's.
    void SetSilent(bool silent) { silent_ = silent; }

    // Clicks as a player would (used by tools and the bot); ignored when not interactable.
    void Click();

    void OnUiPointerDown(const UiPointerEvent& e) override;
    void OnUiPointerClick(const UiPointerEvent&) override { Click(); }

private:
    std::function<void()> clickSound_;
    bool silent_ = false;
};

}  // namespace engine

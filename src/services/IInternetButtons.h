#pragma once
// The buttons that need the network, withdrawn while the internet checker finds none, and
// the panel that tells the player so. Main thread only.

#include <string>

#include "engine/ui/Button.h"

namespace quorvane {

// A button with a count of outstanding disables (every EnableBtn(false) wants its
// EnableBtn(true)).
class IInternetBoosterButton {
public:
    virtual ~IInternetBoosterButton() = default;
    virtual void EnableBtn(bool enable) = 0;
};

class IInternetButtons {
public:
    virtual ~IInternetButtons() = default;
    // Registering sets the button's interactivity to the current answer; unregistering makes
    // it interactive again. Registering twice changes nothing.
    virtual void RegisterButton(engine::Button& btn) = 0;
    virtual void UnregisterButton(engine::Button& btn) = 0;
    // Registering while offline disables the button once; unregistering while offline
    // enables it once. Registering twice changes nothing.
    virtual void RegisterBoosterButton(IInternetBoosterButton& btn) = 0;
    virtual void UnregisterBoosterButton(IInternetBoosterButton& btn) = 0;
    // Slides the panel in with `warningText` now, whenever it last showed; nothing while
    // it is on screen.
    virtual void ShowWarningPanel(const std::string& warningText) = 0;
};

}  // namespace quorvane

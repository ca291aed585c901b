#pragma once
// Makes a button that needs the network say why it does not answer: a press on it while
// offline slides the no-internet panel in at once (not held back by the panel's pacing,
// only by the panel being on screen already).

#include "engine/core/Behaviour.h"
#include "engine/ui/Button.h"
#include "src/services/IInternetButtons.h"
#include "src/services/IInternetChecker.h"

namespace quorvane::ui {

class NoInternetBtnHelper final : public engine::Behaviour {
public:
    static constexpr const char* kTextKey = "key_no_internet_panel";

    // Adds the helper to the button's node; either collaborator may be null (does nothing);
    // both are the one checker, a behaviour.
    static NoInternetBtnHelper& Attach(engine::Button& button, const IInternetChecker* internet,
                                       IInternetButtons* panel);

protected:
    void OnDestroy() override;

private:
    void OnPress();

    engine::Ref<engine::Button> button_;
    const IInternetChecker* internet_ = nullptr;
    IInternetButtons* panel_ = nullptr;
    engine::Ref<engine::Behaviour> alive_;  // the checker; nothing is asked once it is gone
};

}  // namespace quorvane::ui

#pragma once
// The rate popup where no screens are (runs and tests without an interface):
// it closes at once.

#include "engine/core/Behaviour.h"
#include "src/ui/IRateGameScreen.h"

namespace quorvane::ui {

class RateGameScreenStandIn final : public engine::Behaviour, public IRateGameScreen {
public:
    void Show(std::function<void()> onHideCallback) override;
};

}  // namespace quorvane::ui

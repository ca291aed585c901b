#pragma once
// The miss-click lock until it is built, and the rate popup where no screens
// are (runs and tests without an interface): both close at once.

#include "engine/core/Behaviour.h"
#include "src/ui/IMissClickLockScreen.h"
#include "src/ui/IRateGameScreen.h"

namespace quorvane::ui {

class MissClickLockScreenStandIn final : public engine::Behaviour, public IMissClickLockScreen {
public:
    void Show(std::function<void()> complete) override;
};

class RateGameScreenStandIn final : public engine::Behaviour, public IRateGameScreen {
public:
    void Show(std::function<void()> onHideCallback) override;
};

}  // namespace quorvane::ui

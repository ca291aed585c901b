#pragma once
// The options, quit, miss-click lock and rate popups until they are built.
// Options shows the pause screen (any choice continues); quit always stays;
// the lock and the rate popup close at once.

#include "engine/core/Behaviour.h"
#include "src/ui/IMissClickLockScreen.h"
#include "src/ui/IOptionsScreen.h"
#include "src/ui/IQuitGameScreen.h"
#include "src/ui/IRateGameScreen.h"

namespace quorvane::ui {

class OptionsScreenStandIn final : public engine::Behaviour, public IOptionsScreen {
public:
    void Show(ViewType viewType, std::function<void()> complete) override;
    bool NeedRestartLevel() const override { return false; }
};

class QuitGameScreenStandIn final : public engine::Behaviour, public IQuitGameScreen {
public:
    void Show(std::function<void(QuitBtnTypes)> answer) override;
};

class MissClickLockScreenStandIn final : public engine::Behaviour, public IMissClickLockScreen {
public:
    void Show(std::function<void()> complete) override;
};

class RateGameScreenStandIn final : public engine::Behaviour, public IRateGameScreen {
public:
    void Show(std::function<void()> onHideCallback) override;
};

}  // namespace quorvane::ui

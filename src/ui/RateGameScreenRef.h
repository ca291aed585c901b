#pragma once
// The rate popup of the interface tree as a component of the game tree, where
// the composition root looks for the level loop's collaborators.

#include <functional>

#include "engine/core/Behaviour.h"
#include "src/ui/IRateGameScreen.h"

namespace quorvane::ui {

class RateGameScreenRef final : public engine::Behaviour, public IRateGameScreen {
public:
    explicit RateGameScreenRef(IRateGameScreen* target) : target_(target) {}
    void Show(std::function<void()> onHideCallback) override {
        if (target_) {
            target_->Show(std::move(onHideCallback));
        } else if (onHideCallback) {
            onHideCallback();
        }
    }

private:
    IRateGameScreen* target_;
};

}  // namespace quorvane::ui

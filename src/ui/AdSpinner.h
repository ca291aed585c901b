#pragma once
// The small spinner an element shows while its rewarded ad loads: turns by
// 30° every 0.1 s of unscaled time while shown.

#include "engine/core/Behaviour.h"

namespace quorvane::ui {

class AdSpinner final : public engine::Behaviour {
public:
    static constexpr float kStepSecs = 0.1f;
    AdSpinner() { SetDecorative(true); }
    void Show();
    void Hide();
    bool Shown() const;

protected:
    void Update() override;

private:
    float sinceStep_ = 0.f;
};

}  // namespace quorvane::ui

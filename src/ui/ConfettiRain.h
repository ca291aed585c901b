#pragma once
// Confetti falling over the finish screen while it is up: pieces drift down
// from above the top edge, turning, and start again from the top.

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Random.h"
#include "engine/ui/UiSprite.h"

namespace engine {
class RectTransform;
}

namespace quorvane::ui {

class ConfettiRain : public engine::Behaviour {
public:
    static constexpr int kPieces = 36;
    ConfettiRain() { SetDecorative(true); }

    // Builds the pieces under this node from the given pictures (flat colours when empty).
    void Build(const std::vector<engine::UiSprite>& sprites);

protected:
    void OnEnable() override;
    void Update() override;

private:
    struct Piece {
        engine::RectTransform* rt = nullptr;
        float speed = 0.f;  // canvas units per second
        float spin = 0.f;   // degrees per second
        float sway = 0.f;
        float phase = 0.f;
        float x = 0.f;
    };
    void Respawn(Piece& p, bool anywhere);
    float Uniform(float lo, float hi);

    std::vector<Piece> pieces_;
    engine::Random random_{20261223};
    float time_ = 0.f;
};

}  // namespace quorvane::ui

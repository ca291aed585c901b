/*
 * Animates a fixed pool of image nodes, moving each one every frame and reusing it once it has
 * left the bottom. Build() creates the pool, and until then OnEnable() and Update() have nothing
 * to loop over. Respawn() draws a piece's motion values and start position, and Update() derives
 * later positions from them using unscaled time, so the fall goes on while game time is paused.
 */
#include "src/ui/ConfettiRain.h"

#include <array>
#include <cmath>

#include "engine/core/Node.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace quorvane::ui {
namespace {

constexpr std::array<engine::Color, 5> kColours{
    engine::Color::Hex(0xf2b632), engine::Color::Hex(0xe0524a), engine::Color::Hex(0x4cbb4a),
    engine::Color::Hex(0x3f8fe0), engine::Color::Hex(0x8a5ad8)};

}  // namespace

float ConfettiRain::Uniform(float lo, float hi) {
    // The draw is a whole number of ten-thousandths: 5000 between 220 and 420 gives 320.
    return lo + (hi - lo) * static_cast<float>(random_.Range(0, 10001)) / 10000.f;
}

void ConfettiRain::Build(const std::vector<engine::UiSprite>& sprites) {
    for (int i = 0; i < kPieces; ++i) {
        engine::Node& n = GetNode().AddChild("Confetti");
        auto& rt = n.AddBehaviour<engine::RectTransform>();
        rt.SetAnchors({0.f, 0.f}, {0.f, 0.f});
        rt.SetPivot({0.5f, 0.5f});
        float size = Uniform(30.f, 48.f);
        rt.SetSizeDelta({size, size});
        auto& image = n.AddBehaviour<engine::Image>();
        // Pictures and colours each repeat in turn, so piece 7 of the five colours takes index 2.
        const auto& sprite = sprites.empty()
                                 ? engine::UiSprite{}
                                 : sprites[static_cast<std::size_t>(i) % sprites.size()];
        if (sprite) {
            image.SetSprite(sprite);
        }
        image.SetColor(kColours[static_cast<std::size_t>(i) % kColours.size()]);
        image.SetRaycastTarget(false);
        Piece p;
        p.rt = &rt;
        Respawn(p, true);
        pieces_.push_back(p);
    }
}

void ConfettiRain::Respawn(Piece& p, bool anywhere) {
    p.speed = Uniform(220.f, 420.f);
    p.spin = Uniform(-220.f, 220.f);
    p.sway = Uniform(10.f, 40.f);
    p.phase = Uniform(0.f, 6.28f);
    const auto* canvas = GetNode().GetBehaviourInParent<engine::Canvas>();
    p.x = Uniform(0.f, canvas ? canvas->Size().x : engine::Canvas::kWidth);
    // A first fill spreads from half the canvas height to 1.5 times it, so the pieces arrive
    // staggered. Later ones start at least 40 above the top, more than the 34 a turned 48-unit
    // square reaches from its centre.
    float y = anywhere ? Uniform(0.f, engine::Canvas::kHeight) + engine::Canvas::kHeight * 0.5f
                       : engine::Canvas::kHeight + Uniform(40.f, 400.f);
    p.rt->SetAnchoredPosition({p.x, y});
}

void ConfettiRain::OnEnable() {
    for (Piece& p : pieces_) {
        Respawn(p, true);
    }
}

void ConfettiRain::Update() {
    float dt = GetRuntime().GetTime().UnscaledDeltaTime();
    time_ += dt;
    for (Piece& p : pieces_) {
        engine::Vec2 pos = p.rt->AnchoredPosition();
        pos.y -= p.speed * dt;
        // Swings around the fixed p.x instead of adding to the last position, so a piece never
        // strays further than its sway.
        pos.x = p.x + std::sin(time_ * 2.f + p.phase) * p.sway;
        if (pos.y < -60.f) {
            Respawn(p, false);
            // Skips the write below, which would put the piece back at its old position.
            continue;
        }
        p.rt->SetAnchoredPosition(pos);
        engine::Node& n = p.rt->GetNode();
        n.SetLocalRotation(n.LocalRotation() + p.spin * dt);
    }
}

}  // namespace quorvane::ui

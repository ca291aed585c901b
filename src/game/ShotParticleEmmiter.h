#pragma once
// Launches the flights of found differences to their slots in the item panel.
// It sits on a full-canvas rect of the overlay; each flight is made from
// `particlePrefab` as its child. Flights are independent: two quick finds fly
// side by side and each calls its own completion once.

#include <functional>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Node.h"
#include "src/game/ShotParticle.h"

namespace quorvane::game {

class ShotParticleEmmiter final : public engine::Behaviour {
public:
    // Makes one flight under `parent` (unset: a plain flight without pictures).
    std::function<game::ShotParticle&(engine::Node& parent)> particlePrefab;

    // `startScale`: the zoom factor of the view the difference was found in; the
    // positions are canvas units of the emitter's canvas.
    void ShotParticle(float startScale, engine::Vec2 startWorldPos, engine::Vec2 endWorldPos,
                      std::function<void()> complete);
    // Flights still in the air.
    int LiveFlights() const;
    // Removes every flight in the air without calling back (its level is over).
    void Clear();

private:
    std::vector<engine::Ref<game::ShotParticle>> flights_;
};

}  // namespace quorvane::game

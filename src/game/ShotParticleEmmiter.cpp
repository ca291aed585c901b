/*
 * Starts flights as children of its own node and keeps references to them, so they can be counted
 * or cancelled together. A flight destroys itself on arrival, so its reference may outlive it and
 * each use checks for that.
 */
#include "src/game/ShotParticleEmmiter.h"

#include <algorithm>

namespace quorvane::game {
namespace {

constexpr float kPlainSize = 96.f;

}  // namespace

void ShotParticleEmmiter::ShotParticle(float startScale, engine::Vec2 startWorldPos,
                                       engine::Vec2 endWorldPos, std::function<void()> complete) {
    // The `game::` qualifier is needed because inside this class the plain name means the method.
    game::ShotParticle* flight = nullptr;
    if (particlePrefab) {
        flight = &particlePrefab(GetNode());
    } else {
        flight = &GetNode().AddChild("ShotParticle").AddBehaviour<game::ShotParticle>();
        flight->Build({}, {}, kPlainSize);
    }
    // Dropping finished flights before each launch keeps the list from growing through a level.
    std::erase_if(flights_, [](const auto& f) { return !f || f->IsDestroyed(); });
    flights_.emplace_back(flight);
    flight->Fly(startWorldPos, endWorldPos, startScale, std::move(complete));
}

int ShotParticleEmmiter::LiveFlights() const {
    return static_cast<int>(std::count_if(flights_.begin(), flights_.end(),
                                          [](const auto& f) { return f && !f->IsDestroyed(); }));
}

void ShotParticleEmmiter::Clear() {
    for (auto& f : flights_) {
        if (auto* flight = f.Get()) {
            flight->Cancel();
        }
    }
    flights_.clear();
}

}  // namespace quorvane::game

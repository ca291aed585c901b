#pragma once
// Puts the hint markers on a difference, one per view, and takes them away
// after the next find. Markers live in the level's pictures (they pan and zoom
// with them), so they go when the scene is destroyed between levels: they are
// held by weak handles, and one that outlived its level is simply forgotten.

#include <functional>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Node.h"
#include "src/game/HintParticles.h"

namespace quorvane::game {

class HintParticlesEmmiter final : public engine::Behaviour {
public:
    // Makes one marker under `parent` (unset: a plain marker without pictures).
    std::function<HintParticles&(engine::Node& parent)> hintParticlesPrefab;

    // A marker under `parent` at `worldPos` (x, y; its local depth 0), scale 1.
    void ShowHint(engine::Node& parent, engine::Vec3 worldPos);
    // Destroys every marker still there and forgets them all.
    void HideHint();
    // Markers on screen (a destroyed scene took its markers with it).
    int LiveHints() const;

private:
    std::vector<engine::Ref<HintParticles>> mCurHintGOs;
};

}  // namespace quorvane::game

/*
 * Places hint markers in the picture and keeps weak handles to them until they are hidden.
 * ShowHint only adds to the list, so markers for several views stand side by side until HideHint
 * destroys those still alive.
 */
#include "src/game/HintParticlesEmmiter.h"

#include <algorithm>

namespace quorvane::game {
namespace {

constexpr float kPlainDiameter = 150.f;
constexpr int kPlainParts = 4;
constexpr int kPlainSortingOrder = 51;

}  // namespace

void HintParticlesEmmiter::ShowHint(engine::Node& parent, engine::Vec3 worldPos) {
    HintParticles* marker = nullptr;
    if (hintParticlesPrefab) {
        marker = &hintParticlesPrefab(parent);
    } else {
        marker = &parent.AddChild("HintParticles").AddBehaviour<HintParticles>();
        marker->Build({}, {}, kPlainDiameter, kPlainParts, kPlainSortingOrder);
    }
    engine::Node& node = marker->GetNode();
    // A prefab may have attached its marker elsewhere, and the local values below count from this
    // parent.
    if (node.Parent() != &parent) {
        node.SetParent(&parent);
    }
    node.SetLocalScale({1.f, 1.f});
    node.SetWorldPosition({worldPos.x, worldPos.y, 0.f});
    // World depth 0 can become another local depth under an offset parent, so the local depth is
    // flattened afterwards.
    engine::Vec3 local = node.LocalPosition();
    node.SetLocalPosition({local.x, local.y, 0.f});
    // Dropping dead handles here keeps the list from growing when scenes go without HideHint.
    std::erase_if(mCurHintGOs, [](const auto& m) { return !m; });
    mCurHintGOs.emplace_back(marker);
}

void HintParticlesEmmiter::HideHint() {
    for (auto& m : mCurHintGOs) {
        if (HintParticles* marker = m.Get()) {
            marker->GetNode().Destroy();
        }
    }
    mCurHintGOs.clear();
}

int HintParticlesEmmiter::LiveHints() const {
    return static_cast<int>(std::count_if(mCurHintGOs.begin(), mCurHintGOs.end(),
                                          [](const auto& m) { return m && !m->IsDestroyed(); }));
}

}  // namespace quorvane::game

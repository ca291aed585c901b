/*
 * Tests a local point against half the size on each axis, with the edges included.
 */
#include "engine/render/BoxCollider.h"

#include <cmath>

namespace engine {

bool BoxCollider::ContainsLocal(Vec2 p) const {
    return std::fabs(p.x) <= size_.x * 0.5f && std::fabs(p.y) <= size_.y * 0.5f;
}

std::shared_ptr<Behaviour> BoxCollider::Clone() const {
    return std::make_shared<BoxCollider>(*this);
}

}  // namespace engine

/*
 * Hit-tests a circle by squared distance, avoiding a square root; the rim counts as inside.
 */
#include "engine/render/CircleCollider.h"

namespace engine {

bool CircleCollider::ContainsLocal(Vec2 p) const {
    return p.x * p.x + p.y * p.y <= radius_ * radius_;
}

std::shared_ptr<Behaviour> CircleCollider::Clone() const {
    return std::make_shared<CircleCollider>(*this);
}

}  // namespace engine

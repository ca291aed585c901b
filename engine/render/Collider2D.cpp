/*
 * Takes a world point back into the node's local space, then asks the subclass's shape test.
 */
#include "engine/render/Collider2D.h"

#include "engine/core/Node.h"

namespace engine {

bool Collider2D::OverlapPoint(WorldPoint p) const {
    return OverlapPoint(p, GetNode().WorldMatrix());
}

bool Collider2D::OverlapPoint(WorldPoint p, const Affine2& m) const {
    if (!IsActiveAndEnabled()) {
        return false;
    }
    // A zero determinant has no inverse, so this precedes Inverse().
    if (m.a * m.d - m.b * m.c == 0.f) {
        return false;  // scaled to nothing
    }
    return ContainsLocal(m.Inverse().Apply(p.v) - offset_);
}

}  // namespace engine

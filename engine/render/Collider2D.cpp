#include "engine/render/Collider2D.h"

#include "engine/core/Node.h"

namespace engine {

bool Collider2D::OverlapPoint(WorldPoint p) const {
    if (!IsActiveAndEnabled()) {
        return false;
    }
    const Affine2 m = GetNode().WorldMatrix();
    if (m.a * m.d - m.b * m.c == 0.f) {
        return false;  // scaled to nothing
    }
    return ContainsLocal(m.Inverse().Apply(p.v) - offset_);
}

}  // namespace engine

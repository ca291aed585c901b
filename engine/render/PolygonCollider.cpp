/*
 * Tests points against a polygon outline: SetPoints stores the outline with its bounding box, and
 * ContainsLocal tries that cheap box before the edge-by-edge walk in Contains.
 */
#include "engine/render/PolygonCollider.h"

#include <algorithm>

namespace engine {

void PolygonCollider::SetPoints(std::vector<Vec2> points) {
    points_ = std::move(points);
    if (points_.empty()) {
        bounds_ = {};
        return;
    }
    float x0 = points_[0].x, x1 = x0, y0 = points_[0].y, y1 = y0;
    for (Vec2 p : points_) {
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
    }
    bounds_ = {x0, y0, x1 - x0, y1 - y0};
}

bool PolygonCollider::Contains(std::span<const Vec2> poly, Vec2 p) {
    const std::size_t n = poly.size();
    if (n < 3) {
        return false;
    }
    bool inside = false;
    for (std::size_t i = 0, j = n - 1; i < n; j = i++) {
        const Vec2 a = poly[i], b = poly[j];
        // A ray to the right of p flips the result at each edge it crosses. In the square (0,0) to
        // (2,2), p = (1,1) crosses just the side at x = 2, so it is inside. The first test also
        // keeps out level edges, which would divide by zero.
        if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) {
            inside = !inside;
        }
    }
    return inside;
}

bool PolygonCollider::ContainsLocal(Vec2 local) const {
    if (local.x < bounds_.x || local.y < bounds_.y || local.x > bounds_.x + bounds_.width ||
        local.y > bounds_.y + bounds_.height) {
        return false;
    }
    return Contains(points_, local);
}

std::shared_ptr<Behaviour> PolygonCollider::Clone() const {
    return std::make_shared<PolygonCollider>(*this);
}

}  // namespace engine

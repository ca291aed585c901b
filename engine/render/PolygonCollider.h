#pragma once
// A polygon outline (any simple polygon, concave included) in local space.

#include <span>
#include <vector>

#include "engine/render/Collider2D.h"

namespace engine {

class PolygonCollider : public Collider2D {
public:
    PolygonCollider() = default;
    explicit PolygonCollider(std::vector<Vec2> points) { SetPoints(std::move(points)); }

    std::span<const Vec2> Points() const { return points_; }
    void SetPoints(std::vector<Vec2> points);

    bool ContainsLocal(Vec2 local) const override;
    std::shared_ptr<Behaviour> Clone() const override;

    // Even-odd rule; points on an edge may fall either side.
    static bool Contains(std::span<const Vec2> polygon, Vec2 p);

private:
    std::vector<Vec2> points_;
    Rect bounds_;
};

}  // namespace engine

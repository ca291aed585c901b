#pragma once
// A circle in local space about the offset (an ellipse under uneven scale).

#include "engine/render/Collider2D.h"

namespace engine {

class CircleCollider : public Collider2D {
public:
    CircleCollider() = default;
    explicit CircleCollider(float radius) : radius_(radius) {}

    float Radius() const { return radius_; }
    void SetRadius(float r) { radius_ = r; }

    bool ContainsLocal(Vec2 local) const override;
    std::shared_ptr<Behaviour> Clone() const override;

private:
    float radius_ = 0.5f;
};

}  // namespace engine

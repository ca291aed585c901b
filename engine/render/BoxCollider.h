#pragma once
// An axis-aligned box in local space, centred on the offset.

#include "engine/render/Collider2D.h"

namespace engine {

class BoxCollider : public Collider2D {
public:
    BoxCollider() = default;
    explicit BoxCollider(Vec2 size) : size_(size) {}

    Vec2 Size() const { return size_; }
    void SetSize(Vec2 size) { size_ = size; }

    bool ContainsLocal(Vec2 local) const override;
    std::shared_ptr<Behaviour> Clone() const override;

private:
    Vec2 size_{1.f, 1.f};
};

}  // namespace engine

#pragma once
// A 2D hit shape on a node, in the node's local space (so it moves, turns and
// scales with the node). World pointer dispatch finds the topmost enabled
// collider under a pointer; its order comes from the SpriteRenderer on the same
// node (sorting order, then z), as the picture is drawn.

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/render/Points.h"

namespace engine {

class Collider2D : public Behaviour {
public:
    Vec2 Offset() const { return offset_; }
    void SetOffset(Vec2 offset) { offset_ = offset; }

    // Enabled, on an active node, and the world point is inside the shape.
    bool OverlapPoint(WorldPoint p) const;
    // The same with the node's world matrix already known.
    bool OverlapPoint(WorldPoint p, const Affine2& world) const;
    // The shape test in the node's local space (offset not yet removed).
    virtual bool ContainsLocal(Vec2 local) const = 0;

private:
    Vec2 offset_;
};

}  // namespace engine

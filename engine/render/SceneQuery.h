#pragma once
// One walk over the active scene tree gathering what rendering and pointer
// dispatch need: cameras, sprites and colliders with their render layer and
// draw order. The walk runs for every drawn frame and every pointer event, so
// what a behaviour's type is (sprite, collider, ...) is looked up once per type
// and kept, instead of a chain of dynamic_casts per behaviour.

#include <cstdint>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class Behaviour;
class Camera;
class Collider2D;
class Node;
class SpriteRenderer;

// Draw order: lower sorting order first, then farther (larger z), then hierarchy order.
struct DrawKey {
    int order = 0;
    float z = 0.f;
    std::uint32_t sequence = 0;

    friend bool DrawsBefore(const DrawKey& a, const DrawKey& b) {
        if (a.order != b.order) {
            return a.order < b.order;
        }
        if (a.z != b.z) {
            return a.z > b.z;
        }
        return a.sequence < b.sequence;
    }
};

struct SpriteEntry {
    SpriteRenderer* sprite;
    int layer;
    DrawKey key;
    Affine2 world;  // the node's world matrix at collection
};

struct ColliderEntry {
    Collider2D* collider;
    int layer;
    DrawKey key;
    Affine2 world;
};

class SceneQuery {
public:
    enum Kind : std::uint8_t {
        kNone = 0,
        kLayer = 1,
        kSprite = 2,
        kCollider = 4,
        kCamera = 8,
        kPointerHandler = 16,
    };

    // Any output may be null. Outputs are cleared first; sprites come back sorted.
    void Collect(const Node& root, std::vector<Camera*>* cameras, std::vector<SpriteEntry>* sprites,
                 std::vector<ColliderEntry>* colliders);
    // What the behaviour is, from its dynamic type.
    std::uint8_t KindOf(const Behaviour& b);

private:
    struct Walk;
    // Keyed by the type_info's address: one object per type in our static
    // binary; a second address for the same type would only cost a lookup.
    std::unordered_map<const std::type_info*, std::uint8_t> kinds_;
};

}  // namespace engine

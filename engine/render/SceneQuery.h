#pragma once
// One walk over the active scene tree gathering what rendering and pointer
// dispatch need: cameras, sprites and colliders with their render layer and
// draw order.

#include <cstdint>
#include <vector>

namespace engine {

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
};

struct ColliderEntry {
    Collider2D* collider;
    int layer;
    DrawKey key;
};

class SceneQuery {
public:
    // Any output may be null. Outputs are cleared first; sprites come back sorted.
    static void Collect(const Node& root, std::vector<Camera*>* cameras,
                        std::vector<SpriteEntry>* sprites, std::vector<ColliderEntry>* colliders);
};

}  // namespace engine

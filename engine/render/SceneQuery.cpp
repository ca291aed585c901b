/*
 * Walks the active part of a scene tree once, parents before children, passing each node's world
 * matrix, depth and render layer down to its subtree. Collect clears the outputs it was given,
 * runs Walk from the root, then puts the sprites in draw order. Walk asks KindOf what each
 * behaviour is; the answers stay in the SceneQuery between calls, so the casts run only when a
 * type is first met.
 */
#include "engine/render/SceneQuery.h"

#include <algorithm>

#include "engine/core/Node.h"
#include "engine/render/Camera.h"
#include "engine/render/Collider2D.h"
#include "engine/render/IPointerHandler.h"
#include "engine/render/RenderLayer.h"
#include "engine/render/SpriteRenderer.h"

namespace engine {

// The tests are not exclusive: a type can carry several bits, and a subclass gets its base's bit.
// A type that matches none is stored as kNone, so it is not tested again either.
std::uint8_t SceneQuery::KindOf(const Behaviour& b) {
    const std::type_info& type = typeid(b);
    if (auto it = kinds_.find(&type); it != kinds_.end()) {
        return it->second;
    }
    std::uint8_t kind = kNone;
    if (dynamic_cast<const RenderLayer*>(&b)) {
        kind |= kLayer;
    }
    if (dynamic_cast<const SpriteRenderer*>(&b)) {
        kind |= kSprite;
    }
    if (dynamic_cast<const Collider2D*>(&b)) {
        kind |= kCollider;
    }
    if (dynamic_cast<const Camera*>(&b)) {
        kind |= kCamera;
    }
    if (dynamic_cast<const IPointerHandler*>(&b)) {
        kind |= kPointerHandler;
    }
    kinds_.emplace(&type, kind);
    return kind;
}

struct SceneQuery::Walk {
    SceneQuery& query;
    std::vector<Camera*>* cameras;
    std::vector<SpriteEntry>* sprites;
    std::vector<ColliderEntry>* colliders;
    std::uint32_t sequence = 0;

    void Visit(const Node& node, int layer, const Affine2& parentWorld, float parentZ) {
        if (!node.ActiveInHierarchy()) {
            return;
        }
        // World matrices top-down, one local matrix per node (no trigonometry unturned).
        const Vec3 p = node.LocalPosition();
        const Vec2 s = node.LocalScale();
        // Without rotation the matrix is just scale and offset: scale (2, 3) at position (10, 5)
        // takes the point (1, 1) to (12, 8).
        const Affine2 local = node.LocalRotation() == 0.f ? Affine2{s.x, 0.f, 0.f, s.y, p.x, p.y}
                                                          : node.LocalMatrix();
        const Affine2 world = parentWorld * local;
        const float z = parentZ + p.z;
        SpriteRenderer* sprite = nullptr;
        Collider2D* collider = nullptr;
        for (const auto& b : node.Behaviours()) {
            Behaviour* raw = b.get();
            const std::uint8_t kind = query.KindOf(*raw);
            // These types derive from Behaviour alone, so static_cast is exact.
            if ((kind & kLayer) && raw->Enabled()) {
                // `layer` is this call's own copy, so a change reaches this node's entries (pushed
                // after the loop) and its children, but not its siblings.
                layer = static_cast<RenderLayer*>(raw)->Layer();
            }
            // The first sprite counts even when it is not visible, because its sorting order still
            // goes into the collider's key below.
            if ((kind & kSprite) && !sprite) {
                sprite = static_cast<SpriteRenderer*>(raw);
            }
            if ((kind & kCollider) && !collider && raw->IsActiveAndEnabled()) {
                collider = static_cast<Collider2D*>(raw);
            }
            if ((kind & kCamera) && cameras && raw->IsActiveAndEnabled()) {
                cameras->push_back(static_cast<Camera*>(raw));
            }
        }
        if (sprite || collider) {
            const bool wantSprite = sprite && sprites && sprite->Visible();
            const bool wantCollider = collider && colliders;
            if (wantSprite || wantCollider) {
                DrawKey key{sprite ? sprite->SortingOrder() : 0, z, sequence};
                if (wantSprite) {
                    sprites->push_back({sprite, layer, key, world});
                }
                if (wantCollider) {
                    colliders->push_back({collider, layer, key, world});
                }
            }
            // Advances even when nothing was pushed, so a node gets the same number whichever
            // outputs the caller left null.
            ++sequence;
        }
        for (const auto& child : node.Children()) {
            Visit(*child, layer, world, z);
        }
    }
};

void SceneQuery::Collect(const Node& root, std::vector<Camera*>* cameras,
                         std::vector<SpriteEntry>* sprites, std::vector<ColliderEntry>* colliders) {
    if (cameras) {
        cameras->clear();
    }
    if (sprites) {
        sprites->clear();
    }
    if (colliders) {
        colliders->clear();
    }
    Walk walk{*this, cameras, sprites, colliders};
    walk.Visit(root, RenderLayer::kDefault, Affine2{}, 0.f);
    // Colliders are left in walk order; each carries its key for comparing.
    if (sprites) {
        std::stable_sort(
            sprites->begin(), sprites->end(),
            [](const SpriteEntry& a, const SpriteEntry& b) { return DrawsBefore(a.key, b.key); });
    }
}

}  // namespace engine

#include "engine/render/SceneQuery.h"

#include <algorithm>

#include "engine/core/Node.h"
#include "engine/render/Camera.h"
#include "engine/render/Collider2D.h"
#include "engine/render/RenderLayer.h"
#include "engine/render/SpriteRenderer.h"

namespace engine {
namespace {

struct Walk {
    std::vector<Camera*>* cameras;
    std::vector<SpriteEntry>* sprites;
    std::vector<ColliderEntry>* colliders;
    std::uint32_t sequence = 0;

    void Visit(const Node& node, int layer) {
        if (!node.ActiveInHierarchy()) {
            return;
        }
        SpriteRenderer* sprite = nullptr;
        Collider2D* collider = nullptr;
        for (const auto& b : node.Behaviours()) {
            Behaviour* raw = b.get();
            if (auto* l = dynamic_cast<RenderLayer*>(raw); l && l->Enabled()) {
                layer = l->Layer();
            } else if (auto* s = dynamic_cast<SpriteRenderer*>(raw); s && !sprite) {
                sprite = s;
            } else if (auto* c = dynamic_cast<Collider2D*>(raw); c && !collider) {
                collider = c->IsActiveAndEnabled() ? c : nullptr;
            } else if (auto* cam = dynamic_cast<Camera*>(raw);
                       cam && cameras && cam->IsActiveAndEnabled()) {
                cameras->push_back(cam);
            }
        }
        if (sprite || collider) {
            DrawKey key{sprite ? sprite->SortingOrder() : 0, node.WorldPosition().z, sequence++};
            if (sprite && sprites && sprite->Visible()) {
                sprites->push_back({sprite, layer, key});
            }
            if (collider && colliders) {
                colliders->push_back({collider, layer, key});
            }
        }
        for (const auto& child : node.Children()) {
            Visit(*child, layer);
        }
    }
};

}  // namespace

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
    Walk walk{cameras, sprites, colliders};
    walk.Visit(root, RenderLayer::kDefault);
    if (sprites) {
        std::stable_sort(
            sprites->begin(), sprites->end(),
            [](const SpriteEntry& a, const SpriteEntry& b) { return DrawsBefore(a.key, b.key); });
    }
}

}  // namespace engine

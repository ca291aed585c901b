/*
 * Remembers a default material even when the node has no sprite renderer to take it.
 */
#include "src/game/HOGameBaseItem.h"

#include "engine/core/Node.h"

void HOGameBaseItem::SetMaterials(engine::SpriteMaterial material) {
    defSpriteMat_ = material;
    if (auto* sprite = GetNode().GetBehaviour<engine::SpriteRenderer>()) {
        sprite->SetMaterial(material);
    }
}

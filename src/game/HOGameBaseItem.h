#pragma once
// Base of the behaviours placed on a level picture's sprites.

#include "engine/core/Behaviour.h"
#include "engine/render/SpriteRenderer.h"

class HOGameBaseItem : public engine::Behaviour {
public:
    // Makes `material` the material of this object's sprite.
    virtual void SetMaterials(engine::SpriteMaterial material);
    engine::SpriteMaterial DefSpriteMat() const { return defSpriteMat_; }

protected:
    engine::SpriteMaterial defSpriteMat_ = engine::SpriteMaterial::Normal;
};

#pragma once
// Per-child settings read by layout groups: leave the child out, or give the
// size the group should use when it controls child sizes (-1: the child's own).

#include <memory>

#include "engine/core/Behaviour.h"

namespace engine {

class LayoutElement : public Behaviour {
public:
    std::shared_ptr<Behaviour> Clone() const override {
        return std::make_shared<LayoutElement>(*this);
    }

    bool ignoreLayout = false;
    float preferredWidth = -1.f;
    float preferredHeight = -1.f;
};

}  // namespace engine

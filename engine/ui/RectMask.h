#pragma once
// Clips the node's subtree to the node's rect (its axis-aligned bounds on the
// canvas): drawing outside is cut, and pointers outside miss the children.
// A scroll view's viewport carries one.

#include <memory>

#include "engine/core/Behaviour.h"

namespace engine {

class RectMask : public Behaviour {
public:
    std::shared_ptr<Behaviour> Clone() const override { return std::make_shared<RectMask>(*this); }
};

}  // namespace engine

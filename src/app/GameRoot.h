#pragma once
// Builds the game's node tree: the components the level loop drives, under one
// RootDI that wires them when the tree wakes.

#include "engine/core/Node.h"
#include "engine/core/Runtime.h"

namespace quorvane {

class GameRoot {
public:
    static engine::Node& Build(engine::Runtime& runtime);
};

}  // namespace quorvane

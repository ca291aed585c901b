#pragma once
// Builds the game's node tree: the components the level loop drives, under one
// RootDI that wires them when the tree wakes.

#include <functional>

#include "engine/core/Node.h"
#include "engine/core/Runtime.h"
#include "src/game/HOGamePlayController.h"

namespace quorvane {

struct GameRootDeps {
    // Adds the scene bundle loader (a behaviour that is an IDLCLoader) to its node.
    std::function<void(engine::Node&)> addSceneLoader;
    // The play controller's view of the game screen; null: the stand-in level player.
    const HOGamePlayController::Setup* playSetup = nullptr;
    std::function<void()> unloadUnusedAssets;
    // Adds collaborators (ads, game events, screens, ...) under the root before wiring;
    // each one not added gets its default.
    std::function<void(engine::Node& root)> addCollaborators;
    // Frames that reached the screen, for the frame-rate sampler; null: every frame counts.
    std::function<std::uint64_t()> framesShown;
};

class GameRoot {
public:
    static engine::Node& Build(engine::Runtime& runtime, const GameRootDeps& deps = {});
};

}  // namespace quorvane

#pragma once
// What the level loop asks of the level play controller. Every callback is
// called once, possibly inside the call.

#include <functional>

#include "engine/core/Error.h"
#include "src/game/FinishResults.h"

class ILevelPlayController {
public:
    // Ready to start, or why the level cannot be played now (no row, no scene, a scene
    // that cannot be built).
    using InitCallback = std::function<void(engine::Result<void>)>;

    virtual ~ILevelPlayController() = default;
    // Releases the previous level's scene and unused assets.
    virtual void UnloadUnUsed(std::function<void()> completeCallback) = 0;
    // Prepares the current level (resuming an interrupted one when asked).
    virtual void Init(bool needRestore, InitCallback completeCallback) = 0;
    // Starts play; finishCallback receives the level's result once.
    virtual void StartGame(std::function<void(FinishResults)> finishCallback) = 0;
};

#pragma once
// What the level loop asks of the level play controller. Every callback is
// called once, possibly inside the call.

#include <functional>

#include "src/game/FinishResults.h"

class ILevelPlayController {
public:
    virtual ~ILevelPlayController() = default;
    // Releases the previous level's scene and unused assets.
    virtual void UnloadUnUsed(std::function<void()> completeCallback) = 0;
    // Prepares the current level (resuming an interrupted one when asked).
    virtual void Init(bool needRestore, std::function<void()> completeCallback) = 0;
    // Starts play; finishCallback receives the level's result once.
    virtual void StartGame(std::function<void(FinishResults)> finishCallback) = 0;
};

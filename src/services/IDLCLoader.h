#pragma once
// The scene bundle loader as the level loop and play controller see it.

#include <functional>

#include "src/data/LevelDiff.h"

namespace quorvane {

class IDLCLoader {
public:
    virtual ~IDLCLoader() = default;
    // Calls `complete` once the level's scene is available (downloaded, or not needed).
    virtual void CheckNeedLoadSceneLogic(int level, std::function<void()> complete) = 0;
    // Opens the row's scene bundle; `complete` gets true when it is ready to instantiate.
    virtual void LoadScene(const LevelDiff& levelDiff, std::function<void(bool)> complete) = 0;
};

}  // namespace quorvane

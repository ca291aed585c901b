#pragma once
// The scene bundle loader as the level loop and play controller see it.

#include <functional>
#include <memory>

#include "src/data/LevelDiff.h"
#include "src/sources/SceneTemplate.h"

namespace quorvane {

class IDLCLoader {
public:
    virtual ~IDLCLoader() = default;
    // Calls `complete` once the level's scene is available (downloaded, or not needed).
    virtual void CheckNeedLoadSceneLogic(int level, std::function<void()> complete) = 0;
    // Opens the row's scene; `complete` gets its template, or null when there is none.
    virtual void LoadScene(const LevelDiff& levelDiff,
                           std::function<void(std::shared_ptr<const SceneTemplate>)> complete) = 0;
    // Forgets the cached copy of the level's scene (one that could not be opened), so the
    // next CheckNeedLoadSceneLogic downloads it again. Packaged scenes are left alone.
    virtual void DropCachedScene(int level) = 0;
};

}  // namespace quorvane

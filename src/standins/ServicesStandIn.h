#pragma once
// Stand-ins for runs and tests without scenes: a loader for which every scene is
// packaged and a level player that wins by waiting. Each logs what it was asked.

#include <functional>

#include "engine/core/Behaviour.h"
#include "src/game/ILevelPlayController.h"

#include "src/services/IDLCLoader.h"

namespace quorvane {

// Every scene counts as packaged until the bundle loader lands.
class DLCLoaderStandIn final : public engine::Behaviour, public IDLCLoader {
public:
    void CheckNeedLoadSceneLogic(int level, std::function<void()> complete) override;
    void LoadScene(const LevelDiff& levelDiff,
                   std::function<void(std::shared_ptr<const SceneTemplate>)> complete) override;
    void DropCachedScene(int) override {}
};

// Plays a level by waiting a few seconds of game time and winning it.
class LevelPlayControllerStandIn final : public engine::Behaviour, public ILevelPlayController {
public:
    float secondsPerLevel = 2.f;
    void UnloadUnUsed(std::function<void()> completeCallback) override;
    void Init(bool needRestore, InitCallback completeCallback) override;
    void StartGame(std::function<void(FinishResults)> finishCallback) override;
};

}  // namespace quorvane

#pragma once
// Stand-ins for the outside-service start-up, consent and the daily free hint
// until their subsystems land. Each logs what it was asked and completes at once.

#include <functional>

#include "engine/core/Behaviour.h"
#include "src/game/ILevelPlayController.h"

#include "src/app/IDailyHintManager.h"
#include "src/app/IGDPRManager.h"
#include "src/app/IServicesInitOrderManager.h"
#include "src/services/IDLCLoader.h"

namespace quorvane {

class GDPRManagerStandIn final : public engine::Behaviour, public IGDPRManager {
public:
    bool Inited() const override { return true; }
    void ShowGDPR(GDPRShowTypes showType, std::function<void(bool)> acceptRes) override;
};

class DailyHintManagerStandIn final : public engine::Behaviour, public IDailyHintManager {
public:
    void Init() override;
};

class ServicesInitOrderManagerStandIn final : public engine::Behaviour,
                                              public IServicesInitOrderManager {
public:
    void InitServices(std::function<void(float, float)> onProgress,
                      std::function<void()> complete) override;
};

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

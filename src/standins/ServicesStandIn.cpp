/*
 * Lets the level flow run without scenes: loading and setup steps complete inside the call, and
 * only the game itself takes time, as a task that waits and then reports success.
 */
#include "src/standins/ServicesStandIn.h"

#include "engine/core/Log.h"
#include "engine/core/Task.h"
#include "src/data/GlobalGameData.h"

namespace quorvane {

void DLCLoaderStandIn::CheckNeedLoadSceneLogic(int level, std::function<void()> complete) {
    engine::Log::Info("[stand-in] DLCLoader.CheckNeedLoadSceneLogic level {}", level);
    if (complete) {
        complete();
    }
}

void DLCLoaderStandIn::LoadScene(
    const LevelDiff& levelDiff,
    std::function<void(std::shared_ptr<const SceneTemplate>)> complete) {
    engine::Log::Info("[stand-in] DLCLoader.LoadScene {}", levelDiff.GetSceneName());
    if (complete) {
        // Null here means there is no scene, so callers must cope without one.
        complete(nullptr);
    }
}

void LevelPlayControllerStandIn::UnloadUnUsed(std::function<void()> completeCallback) {
    if (completeCallback) {
        completeCallback();
    }
}

void LevelPlayControllerStandIn::Init(bool, InitCallback completeCallback) {
    const auto& row = GlobalGameData::LevelDifficulty();
    // The level may have no difficulty row, so the scene name is read only when one exists.
    engine::Log::Info("[stand-in] level {} set up: scene {}, {} items", GlobalGameData::Level(),
                      row ? row->GetSceneName() : "(no row)", GlobalGameData::MaxItemsCount());
    if (completeCallback) {
        completeCallback({});
    }
}

void LevelPlayControllerStandIn::StartGame(std::function<void(FinishResults)> finishCallback) {
    // The wait and the callback are passed as parameters because a coroutine keeps its parameters
    // in its own frame. As lambda captures they would be gone after the first suspension, since
    // the lambda is a temporary. The wait length is fixed at this call; changing secondsPerLevel
    // later affects only the next game.
    StartTask([](float seconds, std::function<void(FinishResults)> done) -> engine::Task {
        co_await engine::WaitSeconds(seconds);
        engine::Log::Info("[stand-in] level {} won", GlobalGameData::Level());
        done(FinishResults::Success);
    }(secondsPerLevel, std::move(finishCallback)));
}

}  // namespace quorvane

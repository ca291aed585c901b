#pragma once
// The scene bundle loader: keeps a queue of the levels coming next and fetches their
// bundles into the scene cache in the background, one at a time; before a level starts
// makes sure its bundle is cached (need-load popup and progress screen until it is);
// and opens a level's scene from the cache or the packaged bundles.
//
// Levels whose position in the level table is below DLC_ScenesBeginLoadAtLevel are
// packaged: they are never queued or downloaded, whichever loop of the table they are in.
// A cached pair counts only when the manifest matches its bundle; the check is
// remembered per pair of files until either changes.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "src/services/DLCLoadSceneWorker.h"
#include "src/services/IDLCLoader.h"

namespace quorvane::services {

class DLCLoader final : public engine::Behaviour, public IDLCLoader {
public:
    explicit DLCLoader(DLCLoaderSettings settings);

    void DropCachedScene(int level) override;
    void CheckNeedLoadSceneLogic(int level, std::function<void()> complete) override;
    void LoadScene(const LevelDiff& levelDiff,
                   std::function<void(std::shared_ptr<const SceneTemplate>)> complete) override;

    // Both files of the level's scene are cached and agree.
    bool SceneBundleLoaded(int level);
    const std::vector<int>& LoadScenesQueue() const { return mLoadScenesQueue; }
    const DLCLoaderSettings& Settings() const { return settings_; }

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void OnLevelChanged(int level);
    engine::Task FetchLoop();
    engine::Task NeedLoadFlow(int level, std::function<void()> complete);
    // On the background runner, so `complete` is called even when the loader goes.
    static engine::Task OpenFromCache(
        DLCLoaderSettings settings, int level, std::string bundleName, std::string sceneName,
        std::function<void(std::shared_ptr<const SceneTemplate>)> complete);
    static bool Active();
    static int Position(int level);

    DLCLoaderSettings settings_;
    std::vector<int> mLoadScenesQueue;
};

}  // namespace quorvane::services

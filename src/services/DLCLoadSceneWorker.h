#pragma once
// One download of one level's scene bundle and manifest into the scene cache. At most
// one runs per level: a second request for the same level joins the running one and
// gets its outcome. The steps run on the background runner, so they go on when the
// component that asked goes away.
//
// Both files are checked before anything is written (the manifest must parse and match
// the bundle's size and SHA-256, and the bundle must open as the level's scene), then
// written as a pair: temp files fsynced, renamed
// bundle first and manifest last, the folder fsynced. A pair that is not whole never
// counts as cached.

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Task.h"
#include "src/services/DLCMemoryCache.h"
#include "src/services/INeedLoadLevelScreen.h"
#include "src/services/IPreloaderScreen.h"
#include "src/services/VerifiedBundles.h"
#include "src/sources/SourceLoader.h"

namespace quorvane::services {

struct DLCLoaderSettings {
    ContentSources sources;    // web client, renderer, locations (webpath), caps
    int bundleTries = 3;       // downloads of the bundle per attempt
    int manifestTries = 1;     // downloads of the manifest per attempt
    float idleSeconds = 1.f;   // background loop, when nothing is queued
    float retrySeconds = 5.f;  // background loop, after a failed download
    // The loading screens the need-load flow drives, asked for when the flow starts;
    // unset: a run without screens (OK pressed at once).
    std::function<ui::INeedLoadLevelScreen&()> needLoadScreen;
    std::function<ui::IPreloaderScreen&()> preloaderScreen;
    // Verified bundles the cache could not take; the loader makes one when unset.
    std::shared_ptr<DLCMemoryCache> memory;
    // Cached pairs known to agree; a download remembers the pair it wrote (its bytes were
    // checked just before), so it is not hashed again. The loader makes one when unset.
    std::shared_ptr<VerifiedBundles> verified;
};

class DLCLoadSceneWorker {
public:
    // (level, progress 0..1) from every worker on every progress report: filter by level.
    static engine::Event<int, float>& OnLoadProgressChangedEvent();
    // (level) when a worker finishes, whatever the outcome.
    static engine::Event<int>& OnLoadCompleteEvent();
    // The workers whose download is running.
    static const std::vector<std::shared_ptr<DLCLoadSceneWorker>>& ActiveWorkers();
    // No worker running, no subscriber left (tests).
    static void ResetForTests();

    // `completeCallback` gets true once both files of the level are in the cache.
    static void DownloadBundle(const DLCLoaderSettings& settings, int level,
                               std::function<void(bool)> completeCallback);

    struct CacheFiles {
        std::filesystem::path bundle;    // <cache>/bundles/crimescenes/<scene>
        std::filesystem::path manifest;  // the bundle's path + ".manifest"
    };
    // The cache files of a scene; none (logged) when the name is not a safe file name.
    static std::optional<CacheFiles> CacheFilesFor(const FileUtils& files,
                                                   const std::string& sceneName);
    // Deletes, directly in `scenesDLCPath`, the files of table positions before the current
    // one and every file that is no scene of the level table (temp files of running writes
    // and the scenes of the current level and the DLC_ScenesToCache levels after it, in
    // whichever loop, excepted).
    static void ClearOldLevels(const std::filesystem::path& scenesDLCPath);
    // The scenes of the current level and the DLC_ScenesToCache levels after it.
    static std::set<std::string> ScenesAhead();

    int Level = 0;
    float LoadProgress() const { return (mLoadProgressBundle + mLoadProgressManifest) * 0.5f; }

private:
    static engine::Task Run(std::shared_ptr<DLCLoadSceneWorker> self, DLCLoaderSettings settings);
    void ReportProgress();
    void Finish(bool success);

    float mLoadProgressManifest = 0.f;
    float mLoadProgressBundle = 0.f;
    std::vector<std::function<void(bool)>> mCompleteCallbacks;
};

}  // namespace quorvane::services

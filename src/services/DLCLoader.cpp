/*
 * Queues the levels coming next, has their scene bundles fetched one after another, holds a level
 * back until its bundle is usable, and opens its scene. Level changes fill the queue and FetchLoop
 * empties it from the front through DLCLoadSceneWorker, while NeedLoadFlow asks the same worker
 * for one level and drives the popup and progress screen. Both ask SceneBundleLoaded whether a
 * level is ready; it answers from the cache files, the remembered checks and the bundles held in
 * memory, the last two shared with the workers through the settings. Awake must run before
 * LoadScene opens a downloaded level, because it fills in a runtime the settings lack.
 */
#include "src/services/DLCLoader.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <filesystem>

#include "engine/bundle/AtomicFile.h"
#include "engine/bundle/Bundle.h"
#include "engine/core/Completion.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Runtime.h"
#include "src/data/GlobalGameData.h"
#include "src/data/LevelSettings.h"
#include "src/services/AbsentNeedLoadLevelScreen.h"
#include "src/services/AbsentPreloaderScreen.h"

namespace fs = std::filesystem;
using engine::Log;

namespace quorvane::services {
// The two stores are shared pointers, so the settings copies handed to workers and to
// OpenFromCache still refer to the same objects this loader reads.
DLCLoader::DLCLoader(DLCLoaderSettings settings) : settings_(std::move(settings)) {
    if (!settings_.memory) {
        settings_.memory = std::make_shared<DLCMemoryCache>();
    }
    if (!settings_.verified) {
        settings_.verified = std::make_shared<VerifiedBundles>();
    }
}

bool DLCLoader::Active() {
    return GlobalGameData::cfg().DLC_Active == 1;
}

// Whether a level is packaged depends on its place in the level table, not on its raw number, so a
// level is wrapped here before it is compared with DLC_ScenesBeginLoadAtLevel.
int DLCLoader::Position(int level) {
    return LevelSettings::WrapLevel(level, GlobalGameData::cfg().MaxLoopLevel);
}

void DLCLoader::Awake() {
    if (!settings_.sources.runtime) {
        settings_.sources.runtime = &GetRuntime();
    }
    // Writes cut short by a crash or a kill leave temp files; none is ever read.
    const fs::path scenesDir =
        fs::path(FileUtils(settings_.sources.locations).GetDLCPath(true)) / "bundles/crimescenes";
    if (const int removed = engine::AtomicFile::RemoveStaleTemps(scenesDir); removed > 0) {
        Log::Info("[DLCLoader] removed {} unfinished downloads", removed);
    }
    if (Active()) {
        GlobalGameData::OnLevelChangedEvent().Add(this,
                                                  [this](int level) { OnLevelChanged(level); });
        // Queues for the level that is already current, without waiting for the first change.
        // Calling it again for the same level is harmless, since queued levels are not added
        // twice.
        OnLevelChanged(GlobalGameData::Level());
    }
}

void DLCLoader::Start() {
    if (Active()) {
        StartTask(FetchLoop());
    }
}

void DLCLoader::OnDestroy() {
    // The handler captures this loader, so it must be gone from the static event before the loader
    // is.
    GlobalGameData::OnLevelChangedEvent().Remove(this);
}

// Worked example with begin 10 and 3 levels ahead, in the first loop of the table: level 6 queues
// nothing, level 7 queues only 10, and level 10 queues 10, 11, 12 and 13.
void DLCLoader::OnLevelChanged(int level) {
    const int begin = GlobalGameData::DLC_ScenesBeginLoadAtLevel();
    const int ahead = GlobalGameData::DLC_ScenesToCache();
    // Levels already passed are never needed again (the next clean-up would delete them).
    std::erase_if(mLoadScenesQueue, [level](int queued) { return queued < level; });
    // 64-bit: a stored level near INT_MAX plus the levels ahead must not overflow.
    auto add = [&](std::int64_t wide) {
        if (wide > INT32_MAX) {
            return;
        }
        const int candidate = static_cast<int>(wide);
        // Packaged scenes, in whichever loop of the table: never on the server.
        if (Position(candidate) < begin) {
            return;
        }
        // Each level is queued once and keeps its place, so the nearest level queued first is also
        // fetched first.
        if (std::ranges::find(mLoadScenesQueue, candidate) == mLoadScenesQueue.end()) {
            mLoadScenesQueue.push_back(candidate);
        }
    };
    const int position = Position(level);
    // The first downloadable level is still further away than the levels to fetch ahead. The
    // subtraction is done in 64 bits so that extreme settings cannot overflow it.
    if (std::int64_t{position} < std::int64_t{begin} - ahead) {
        return;
    }
    // Inside the downloadable range the current level and those between it and the furthest one
    // are queued too, which refills the queue after a restart; the line after the loop adds the
    // furthest.
    if (position >= begin) {
        for (int i = 0; i < ahead; ++i) {
            add(std::int64_t{level} + i);
        }
    }
    add(std::int64_t{level} + ahead);
}

// Goes from cheap to costly: a remembered stamp answers at once, and only an unknown or changed
// pair is verified in full. A bundle held in memory also counts as loaded when the files are
// absent or do not agree.
bool DLCLoader::SceneBundleLoaded(int level) {
    const std::string scene = GlobalGameData::GetSceneNameByLevel(level);
    const auto files =
        DLCLoadSceneWorker::CacheFilesFor(FileUtils(settings_.sources.locations), scene);
    if (!files) {
        return false;
    }
    VerifiedBundles& verified = *settings_.verified;
    // Stamped before the hash: a file changed while it is hashed no longer matches.
    const auto stamp = VerifiedBundles::StampOf(files->bundle, files->manifest);
    if (!stamp) {
        verified.Forget(scene);
        return settings_.memory->Get(scene) != nullptr;
    }
    if (verified.Holds(scene, *stamp)) {
        return true;
    }
    if (!engine::Bundle::VerifyFiles(files->bundle, files->manifest)) {
        verified.Forget(scene);
        return settings_.memory->Get(scene) != nullptr;
    }
    verified.Remember(scene, *stamp);
    return true;
}

engine::Task DLCLoader::FetchLoop() {
    while (true) {
        if (mLoadScenesQueue.empty()) {
            co_await engine::WaitRealSeconds(settings_.idleSeconds);
            continue;
        }
        // The front is read afresh on every pass, because OnLevelChanged may alter the queue
        // during any wait below.
        const int level = mLoadScenesQueue.front();
        if (Position(level) < GlobalGameData::DLC_ScenesBeginLoadAtLevel() ||
            !FileUtils::IsSafeName(GlobalGameData::GetSceneNameByLevel(level))) {
            // Never downloadable: retrying would block every level behind it.
            Log::Error("[DLCLoader] level {} dropped from the download queue", level);
            std::erase(mLoadScenesQueue, level);
            continue;
        }
        if (SceneBundleLoaded(level)) {
            std::erase(mLoadScenesQueue, level);
            continue;
        }
        engine::Completion<bool> done;
        DLCLoadSceneWorker::DownloadBundle(settings_, level, done.Callback());
        co_await done.Wait();
        if (done.Value()) {
            // Erased by value, not by position: with 10 and 11 queued, reaching level 11 while 10
            // downloads already removes 10, and popping the front would lose 11.
            std::erase(mLoadScenesQueue, level);
            continue;
        }
        // The failed level stays at the front, so it is tried again before the levels behind it
        // unless the player passes it meanwhile.
        co_await engine::WaitRealSeconds(settings_.retrySeconds);
    }
}

void DLCLoader::DropCachedScene(int level) {
    if (!Active() || Position(level) < GlobalGameData::DLC_ScenesBeginLoadAtLevel()) {
        return;  // packaged
    }
    const std::string scene = GlobalGameData::GetSceneNameByLevel(level);
    const auto files =
        DLCLoadSceneWorker::CacheFilesFor(FileUtils(settings_.sources.locations), scene);
    // The remembered check and the memory copy go as well; otherwise SceneBundleLoaded could still
    // report the scene as ready from memory.
    settings_.verified->Forget(scene);
    settings_.memory->Drop(scene);
    if (!files) {
        return;
    }
    // Manifest first: a pair without its manifest never counts as cached.
    for (const auto& path : {files->manifest, files->bundle}) {
        std::error_code ec;
        // A file that is already missing sets no error, so only a real failure to delete is
        // logged.
        std::filesystem::remove(path, ec);
        if (ec) {
            Log::Error("[DLCLoader] cannot drop {}: {}", path.string(), ec.message());
        }
    }
    Log::Info("[DLCLoader] dropped the cached scene \"{}\" of level {}", scene, level);
}

// The callback runs before this returns when nothing has to be fetched; otherwise NeedLoadFlow
// calls it later. The cache check stands last in the condition because it may hash the files.
void DLCLoader::CheckNeedLoadSceneLogic(int level, std::function<void()> complete) {
    if (!Active() || Position(level) < GlobalGameData::DLC_ScenesBeginLoadAtLevel() ||
        SceneBundleLoaded(level)) {
        complete();
        return;
    }
    if (!FileUtils::IsSafeName(GlobalGameData::GetSceneNameByLevel(level))) {
        // No download can ever succeed; waiting would block the game for good.
        Log::Error("[DLCLoader] level {} has no downloadable scene", level);
        complete();
        return;
    }
    StartTask(NeedLoadFlow(level, std::move(complete)));
}

// Runs popup, download and check in a loop that ends only once SceneBundleLoaded agrees, so
// `complete` is never called for a level without its bundle.
engine::Task DLCLoader::NeedLoadFlow(int level, std::function<void()> complete) {
    using ui::INeedLoadLevelScreen;
    // These live in the coroutine frame, so the references below stay valid across every wait.
    ui::AbsentNeedLoadLevelScreen noScreen;
    ui::AbsentPreloaderScreen noPreloader;
    ui::INeedLoadLevelScreen& screen =
        settings_.needLoadScreen ? settings_.needLoadScreen() : noScreen;
    ui::IPreloaderScreen& preloader =
        settings_.preloaderScreen ? settings_.preloaderScreen() : noPreloader;
    auto& progressEvent = DLCLoadSceneWorker::OnLoadProgressChangedEvent();
    // The listener's key lives as long as this flow; a flow cut short unsubscribes.
    struct Listener {
        engine::Event<int, float>& event;
        float progress = 0.f;
        ~Listener() { event.Remove(this); }
    } listener{progressEvent};
    auto onProgress = [&listener, &preloader, level](int lvl, float progress) {
        if (lvl != level) {
            return;
        }
        listener.progress = progress;
        // Rounded to a whole percent: 0.456 shows as 46.
        preloader.SetProgressValue(static_cast<int>(std::nearbyint(progress * 100.f)));
    };

    int attempt = 0;
    engine::Completion<INeedLoadLevelScreen::ActionBtnTypes> asked;
    screen.ShowForDLC(asked.Callback(), true);
    co_await asked.Wait();
    while (true) {
        engine::Completion<> windowHidden;
        screen.HideWindowOnly(windowHidden.Callback());
        co_await windowHidden.Wait();
        if (SceneBundleLoaded(level)) {
            break;
        }
        listener.progress = 0.f;
        // Removed before it is added, so a second attempt does not leave the listener subscribed
        // twice.
        progressEvent.Remove(&listener);
        progressEvent.Add(&listener, onProgress);
        preloader.ShowProgress(0.f, -1.f);
        Log::Info("[DLCLoader] level {} waits for its download, attempt {}", level, ++attempt);

        engine::Completion<bool> downloaded;
        DLCLoadSceneWorker::DownloadBundle(settings_, level, downloaded.Callback());
        // The outcome is not read; the cache check below decides, which also accepts a bundle that
        // got there another way.
        co_await downloaded.Wait();
        engine::Completion<> progressHidden;
        preloader.Hide(progressHidden.Callback());
        co_await progressHidden.Wait();
        if (SceneBundleLoaded(level)) {
            break;
        }
        // Only OK is offered: the level cannot start without its bundle.
        engine::Completion<INeedLoadLevelScreen::ActionBtnTypes> retry;
        screen.ShowWindowOnly(retry.Callback(), true);
        co_await retry.Wait();
        // The background loop may have fetched the level while the popup was open, and then no
        // further download is needed.
        if (SceneBundleLoaded(level)) {
            break;
        }
    }
    progressEvent.Remove(&listener);
    engine::Completion<> hidden;
    screen.Hide(hidden.Callback());
    co_await hidden.Wait();
    complete();
}

engine::Task DLCLoader::OpenFromCache(
    DLCLoaderSettings settings, int level, std::string bundleName, std::string sceneName,
    std::function<void(std::shared_ptr<const SceneTemplate>)> complete) {
    const auto cache =
        DLCLoadSceneWorker::CacheFilesFor(FileUtils(settings.sources.locations), sceneName);
    std::error_code ec;
    // Tests only that both files exist, without hashing. A scene with no cache paths counts as on
    // disk, so it skips the download and the memory copy and goes straight to the local open.
    auto onDisk = [&] {
        return !cache || (fs::exists(cache->bundle, ec) && fs::exists(cache->manifest, ec));
    };
    if (!onDisk() && !settings.memory->Get(sceneName)) {
        // Not cached (lost, or deleted after a failed open): fetched again first, so a
        // retry of the level can succeed once the server has it.
        engine::Completion<bool> fetched;
        DLCLoadSceneWorker::DownloadBundle(settings, level, fetched.Callback());
        co_await fetched.Wait();
    }
    // Looked up again because the download may have produced either the files or a memory copy;
    // the files win when both are there.
    if (auto held = onDisk() ? nullptr : settings.memory->Get(sceneName)) {
        engine::Completion<std::shared_ptr<const SceneTemplate>> fromMemory;
        SourceLoader(settings.sources)
            .LoadAssetBundleFromMemory(std::move(held), sceneName, fromMemory.Callback());
        co_await fromMemory.Wait();
        auto scene = fromMemory.Value();
        if (!scene) {
            // Dropped so that the next try downloads the bundle again instead of failing on the
            // same bytes.
            settings.memory->Drop(sceneName);
        }
        complete(std::move(scene));
        co_return;
    }
    engine::Completion<std::shared_ptr<const SceneTemplate>> opened;
    SourceLoader(settings.sources)
        .LoadAssetBundleFromLocalDLC(bundleName, sceneName, true, opened.Callback());
    co_await opened.Wait();
    auto scene = opened.Value();
    if (!scene && cache) {
        // A pair that never opens would be "cached" for ever: it goes, and with it the
        // remembered check (the stamps no longer match).
        Log::Error("[DLCLoader] cached scene {} does not open; deleted", sceneName);
        fs::remove(cache->bundle, ec);
        fs::remove(cache->manifest, ec);
    }
    complete(std::move(scene));
}

void DLCLoader::LoadScene(const LevelDiff& levelDiff,
                          std::function<void(std::shared_ptr<const SceneTemplate>)> complete) {
    std::string lower = levelDiff.GetSceneName();
    // Only the bundle path is lowercased; the scene keeps its own spelling. "Scene_A" gives
    // "crimescenes/scene_a". The unsigned char parameter matters because std::tolower is undefined
    // for negative values.
    std::ranges::transform(lower, lower.begin(),
                           [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    const std::string bundleName = "crimescenes/" + lower;
    Log::Info("[TRYING LOADING SCENE]{}", bundleName);
    SourceLoader loader(settings_.sources);
    auto callback = [complete = std::move(complete)](std::shared_ptr<const SceneTemplate> scene) {
        complete(std::move(scene));
    };
    if (levelDiff.lvl >= GlobalGameData::DLC_ScenesBeginLoadAtLevel() && Active()) {
        settings_.sources.runtime->StartBackground(OpenFromCache(
            settings_, levelDiff.lvl, bundleName, levelDiff.GetSceneName(), std::move(callback)));
    } else {
        loader.LoadAssetBundleFromLocalStreamingAssets(bundleName, levelDiff.GetSceneName(), true,
                                                       callback);
    }
}

}  // namespace quorvane::services

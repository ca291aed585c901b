/*
 * Fetches the scene bundle of one level with its manifest, checks the two against each other and
 * puts them into the scene cache. DownloadBundle keeps one worker per level in a shared list and
 * adds later requests for that level to it. Run downloads both files side by side, has hashing and
 * writing done by background jobs, and polls for each result. Finish then takes the worker off the
 * list, raises the completion event and answers every waiting caller.
 */
#include "src/services/DLCLoadSceneWorker.h"

#include <algorithm>
#include <cassert>
#include <chrono>
#include <cstdint>
#include <future>
#include <set>
#include <system_error>

#include "engine/bundle/AtomicFile.h"
#include "engine/bundle/Manifest.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/render/TextureCache.h"

#include "src/data/GlobalGameData.h"
#include "src/data/LevelSettings.h"

namespace fs = std::filesystem;
using engine::Log;

namespace quorvane::services {
namespace {

// The list is not the only owner: each running coroutine holds its worker too, so taking one off
// the list does not destroy it in mid-run.
std::vector<std::shared_ptr<DLCLoadSceneWorker>>& Active() {
    static std::vector<std::shared_ptr<DLCLoadSceneWorker>> workers;
    return workers;
}

// What one download hands back to the worker.
struct Slot {
    // Kept apart from the data because a failed download also ends, with no data.
    bool done = false;
    SourceLoader::DataHolder data;
};

// "<name>.tmp-<pid>-<n>", as the atomic writers name their temp files.
bool IsTempName(const std::string& name) {
    // Searches from the end, so a marker inside the scene name itself does no harm.
    // "park.tmp-812-3" leaves the tail "812-3".
    const auto at = name.rfind(engine::AtomicFile::kTempMarker);
    if (at == std::string::npos || at == 0) {
        return false;
    }
    const auto tail = name.substr(at + engine::AtomicFile::kTempMarker.size());
    const auto dash = tail.find('-');
    // Something must stand on both sides of the dash: "812", "-3" and "812-" are ordinary names.
    if (dash == std::string::npos || dash == 0 || dash + 1 == tail.size()) {
        return false;
    }
    return std::ranges::all_of(tail, [](char c) { return c == '-' || (c >= '0' && c <= '9'); });
}

// Only a view: the string must outlive every use of the span.
std::span<const std::uint8_t> Bytes(const std::string& text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

}  // namespace

engine::Event<int, float>& DLCLoadSceneWorker::OnLoadProgressChangedEvent() {
    static engine::Event<int, float> event;
    return event;
}

engine::Event<int>& DLCLoadSceneWorker::OnLoadCompleteEvent() {
    static engine::Event<int> event;
    return event;
}

const std::vector<std::shared_ptr<DLCLoadSceneWorker>>& DLCLoadSceneWorker::ActiveWorkers() {
    return Active();
}

void DLCLoadSceneWorker::ResetForTests() {
    // Forgets the workers without stopping them; a coroutine still running keeps its own.
    Active().clear();
    OnLoadProgressChangedEvent().Clear();
    OnLoadCompleteEvent().Clear();
}

std::optional<DLCLoadSceneWorker::CacheFiles> DLCLoadSceneWorker::CacheFilesFor(
    const FileUtils& files, const std::string& sceneName) {
    // The name becomes part of a path, so it is checked before any joining. Only its first 64
    // characters are logged, as a refused name can have any length.
    if (!FileUtils::IsSafeName(sceneName)) {
        Log::Error("[DLCLoadSceneWorker] scene name refused: \"{}\"", sceneName.substr(0, 64));
        return std::nullopt;
    }
    auto bundle = FileUtils::JoinBelow(files.GetDLCPath(true), "bundles/crimescenes/" + sceneName,
                                       "DLCLoadSceneWorker");
    if (!bundle) {
        return std::nullopt;
    }
    return CacheFiles{.bundle = *bundle, .manifest = engine::Manifest::PathFor(*bundle)};
}

// The current level counts as ahead: level 5 with two scenes to cache gives the scenes of levels
// 5, 6 and 7. A negative setting acts as 0 and leaves the current one.
std::set<std::string> DLCLoadSceneWorker::ScenesAhead() {
    const int level = GlobalGameData::Level();
    std::set<std::string> ahead;
    const int count = std::max(GlobalGameData::DLC_ScenesToCache(), 0);
    // Counts in 64 bits and stops at the largest int, so a level near that limit cannot overflow.
    for (std::int64_t next = level; next <= std::int64_t{level} + count && next <= INT32_MAX;
         ++next) {
        ahead.insert(GlobalGameData::GetSceneNameByLevel(static_cast<int>(next)));
    }
    return ahead;
}

void DLCLoadSceneWorker::ClearOldLevels(const fs::path& scenesDLCPath) {
    const int level = GlobalGameData::Level();
    // The player's level keeps growing past the end of the table, while scenes are known by their
    // table position; the two compare only after wrapping.
    const int position = LevelSettings::WrapLevel(level, GlobalGameData::cfg().MaxLoopLevel);
    // The levels fetched ahead may wrap into the next loop, to table positions before the
    // current one: their scenes stay.
    const std::set<std::string> ahead = ScenesAhead();
    // Collected first and deleted afterwards, because it is unspecified whether a directory
    // iterator notices files removed during the walk.
    std::vector<fs::path> doomed;
    std::error_code ec;
    // With the error code, a missing or unreadable folder ends the loop instead of throwing.
    for (auto it = fs::directory_iterator(scenesDLCPath, ec); !ec && it != fs::directory_iterator();
         it.increment(ec)) {
        std::error_code typeEc;
        // Does not follow links: a link to a folder is treated as a file, and deleting it removes
        // the link alone.
        const auto status = it->symlink_status(typeEc);
        if (typeEc || fs::is_directory(status)) {
            continue;  // sub-folders are not ours to clear
        }
        std::string name = it->path().filename().string();
        if (IsTempName(name)) {
            continue;  // a write in progress; stale ones go at start-up
        }
        // A manifest is judged by its scene's name, so the pair stays or goes together.
        if (name.ends_with(".manifest")) {
            name.resize(name.size() - std::string_view(".manifest").size());
        }
        // At position 8 a scene of position 3 is deleted unless it is wanted ahead; one at 8 or
        // later stays.
        if (GlobalGameData::GetLevelBySceneName(name) < position && !ahead.contains(name)) {
            doomed.push_back(it->path());
        }
    }
    for (const auto& path : doomed) {
        Log::Info("[DLCLoadSceneWorker] Going to del file: {}", path.string());
        std::error_code removeEc;
        fs::remove(path, removeEc);
        // A file that cannot be deleted is logged and left; the others are still tried.
        if (removeEc) {
            Log::Error("[DLCLoadSceneWorker] cannot delete {}: {}", path.string(),
                       removeEc.message());
            continue;
        }
        Log::Info("[DLCLoadSceneWorker] File deleted: {}", path.string());
    }
}

void DLCLoadSceneWorker::DownloadBundle(const DLCLoaderSettings& settings, int level,
                                        std::function<void(bool)> completeCallback) {
    assert(settings.sources.runtime && settings.sources.web && "worker needs a runtime and web");
    auto worker = std::make_shared<DLCLoadSceneWorker>();
    worker->Level = level;
    auto& active = Active();
    auto running =
        std::ranges::find_if(active, [level](const auto& w) { return w->Level == level; });
    // A second request for a level only adds its callback. Its settings are not used: the running
    // download keeps those it started with.
    if (running != active.end()) {
        (*running)->mCompleteCallbacks.push_back(std::move(completeCallback));
        return;
    }
    worker->mCompleteCallbacks.push_back(std::move(completeCallback));
    // Listed before the task starts, so that even a task ending within StartBackground finds its
    // entry and removes it.
    active.push_back(worker);
    settings.sources.runtime->StartBackground(Run(worker, settings));
}

void DLCLoadSceneWorker::ReportProgress() {
    OnLoadProgressChangedEvent().Raise(Level, LoadProgress());
}

void DLCLoadSceneWorker::Finish(bool success) {
    // Take the worker out first: a callback may ask for the same level again.
    std::erase_if(Active(), [this](const auto& w) { return w.get() == this; });
    // Raised after a failure too, and it carries no result; only the callbacks learn whether the
    // level loaded.
    OnLoadCompleteEvent().Raise(Level);
    // Moved to a local list, so nothing a callback does can disturb the loop.
    auto callbacks = std::move(mCompleteCallbacks);
    mCompleteCallbacks.clear();
    for (auto& callback : callbacks) {
        if (callback) {
            callback(success);
        }
    }
}

// Takes the worker and the settings by value: the coroutine goes on after DownloadBundle has
// returned, and its frame must own what it uses.
engine::Task DLCLoadSceneWorker::Run(std::shared_ptr<DLCLoadSceneWorker> self,
                                     DLCLoaderSettings settings) {
    // A runner that goes away mid-download must not leave the level blocked as "running".
    struct Leave {
        DLCLoadSceneWorker* worker;
        ~Leave() {
            // Finds nothing after a normal Finish. It compares addresses, not levels, so a newer
            // worker that a callback started for the same level stays listed.
            std::erase_if(Active(), [this](const auto& w) { return w.get() == worker; });
        }
    } leave{self.get()};

    Log::Info("[DLCLoader::downloadBundleCoroutine]");
    const ContentSources& sources = settings.sources;
    const FileUtils files(sources.locations);
    const fs::path cacheDir = files.GetDLCPath(true);
    const fs::path scenesDir = cacheDir / "bundles" / "crimescenes";
    std::error_code ec;
    fs::create_directories(scenesDir, ec);
    // Not fatal: the download goes on, and if the write then fails the scene can still be played
    // from memory.
    if (ec) {
        Log::Error("[DLCLoadSceneWorker] cannot create {}: {}", scenesDir.string(), ec.message());
    }
    const std::string scene = GlobalGameData::GetSceneNameByLevel(self->Level);
    const auto target = CacheFilesFor(files, scene);
    if (!target) {
        Log::Error("[DLC_LOADER bundle not loaded!!!]bundles/crimescenes/{}", scene.substr(0, 64));
        // Every way out that reaches an end goes through Finish, or the waiting callers would
        // never hear back.
        self->Finish(false);
        co_return;
    }
    const std::string bundlePath = "bundles/crimescenes/" + scene;
    // The server path has a "v2" folder that the cache path lacks, so the two cannot be derived
    // from each other by changing the root.
    const std::string remote = files.GetWebPathBundles() + "crimescenes/v2/" + scene;
    Log::Info("[DLC_LOADER now loading:{}]", remote);

    // Shared with the download callbacks, so one that outlives this coroutine still writes into
    // live memory.
    auto bundleSlot = std::make_shared<Slot>();
    auto manifestSlot = std::make_shared<Slot>();
    // Weak, so a progress callback that is kept somewhere does not keep the worker alive.
    std::weak_ptr<DLCLoadSceneWorker> weak = self;
    // The member pointer selects which half of the progress a download reports: the bundle's or
    // the manifest's.
    auto progress = [weak](float DLCLoadSceneWorker::*field) {
        return [weak, field](float value) {
            if (auto w = weak.lock()) {
                (*w).*field = value;
                w->ReportProgress();
            }
        };
    };
    auto fill = [](std::shared_ptr<Slot> slot) {
        return [slot](SourceLoader::DataHolder data) {
            slot->data = std::move(data);
            slot->done = true;
        };
    };
    auto& runtime = *sources.runtime;
    runtime.StartBackground(SourceLoader::LoadDataEnumerator(
        sources, remote, settings.bundleTries, sources.dataRetryPauseSeconds,
        progress(&DLCLoadSceneWorker::mLoadProgressBundle), fill(bundleSlot)));
    runtime.StartBackground(SourceLoader::LoadDataEnumerator(
        sources, remote + ".manifest", settings.manifestTries, sources.dataRetryPauseSeconds,
        progress(&DLCLoadSceneWorker::mLoadProgressManifest), fill(manifestSlot)));
    // Waits for both, even when one has already failed, so neither download is still running when
    // the results are judged.
    co_await engine::WaitUntil([&] { return bundleSlot->done && manifestSlot->done; });

    bool success = false;
    auto& bundleData = bundleSlot->data;
    auto& manifestData = manifestSlot->data;
    // A file that arrived empty counts as not loaded.
    if (bundleData && manifestData && !bundleData->empty() && !manifestData->empty()) {
        // What the server sent is trusted only when the pair agrees: an error page or a
        // cut-off body served as a success never reaches the cache.
        auto manifest = engine::Manifest::Parse(*manifestData);
        if (!manifest) {
            Log::Error("[DLCLoadSceneWorker] manifest of {} refused: {}", scene,
                       manifest.error().message);
        } else {
            // Hashed off the main thread. A pair that agrees can still hold another scene
            // or one that never opens; cached, it would open as nothing on every try and
            // never be fetched again.
            struct Verdict {
                bool matches = false;
                engine::Result<void> opens;
            };
            // Captures copies, not references, so the job's data stays valid if this coroutine is
            // destroyed meanwhile.
            auto check = sources.runtime->Work().Async([bundleData, scene, m = *manifest] {
                // On a mismatch the scene check is skipped; the default Verdict already says no.
                if (m != engine::Manifest::Of(Bytes(*bundleData))) {
                    return Verdict{};
                }
                return Verdict{true, SourceLoader::CheckSceneBundle(*bundleData, scene)};
            });
            // A wait of zero seconds only asks whether the job is done, so the frame is never
            // blocked and the get() below returns at once.
            co_await engine::WaitUntil([&check] {
                return check.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
            });
            const Verdict verdict = check.get();
            if (!verdict.matches) {
                Log::Error("[DLCLoadSceneWorker] bundle {} does not match its manifest", scene);
            } else if (!verdict.opens) {
                Log::Error("[DLCLoadSceneWorker] bundle {} refused: {}", scene,
                           verdict.opens.error().message);
            } else {
                // Runs only once the new pair has passed its checks, so a failed download costs no
                // cached scene, and before the write, so the space is free for it.
                ClearOldLevels(scenesDir);
                // The write (with its fsyncs) runs off the main thread; the frame goes on.
                auto job = sources.runtime->Work().Async([target, bundleData, manifestData] {
                    const engine::AtomicFile::FileWrite writes[] = {
                        {target->bundle, Bytes(*bundleData)},
                        {target->manifest, Bytes(*manifestData)}};
                    // Both files go in one call, as a bundle is of use only with the manifest that
                    // matches it.
                    return engine::AtomicFile::WriteAll(writes);
                });
                co_await engine::WaitUntil([&job] {
                    return job.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
                });
                auto written = job.get();
                if (written) {
                    success = true;
                    if (settings.memory) {
                        // The cache now holds the scene, so the copy kept in memory is no longer
                        // needed.
                        settings.memory->Drop(scene);
                    }
                    // The bytes just written were checked: no need to hash them again
                    // before the level opens them (which checks them once more).
                    if (settings.verified) {
                        if (auto stamp =
                                VerifiedBundles::StampOf(target->bundle, target->manifest)) {
                            settings.verified->Remember(scene, *stamp);
                        }
                    }
                } else {
                    Log::Error("[DLCLoadSceneWorker] write to file error: {}",
                               written.error().message);
                    if (settings.memory) {
                        // The bundle passed every check: the level need not wait for a
                        // cache that cannot take it.
                        settings.memory->Put(scene, bundleData, ScenesAhead());
                        Log::Error(
                            "[DLCLoadSceneWorker] the scene cache could not be written; {} is "
                            "played from memory this run",
                            scene);
                        // Success means that the level can be played, not that it was cached.
                        // Without a memory store a failed write remains a failure.
                        success = true;
                    }
                }
            }
        }
    }
    // Gives up this coroutine's hold on the bytes before the callbacks run, since they may start
    // the next download.
    bundleData.reset();
    manifestData.reset();
    if (!success) {
        Log::Error("[DLC_LOADER bundle not loaded!!!]{}", bundlePath);
    }
    if (sources.textures) {
        sources.textures->UnloadUnusedAssets();
        co_await engine::NextFrame();
    }
    if (success) {
        // Listeners see full progress before the completion event, whatever the downloads last
        // reported.
        self->mLoadProgressBundle = 1.f;
        self->mLoadProgressManifest = 1.f;
        self->ReportProgress();
    }
    self->Finish(success);
}

}  // namespace quorvane::services

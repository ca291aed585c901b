#pragma once
// Fetches text, raw data and scene bundles from the content locations, with tries and
// pauses, saves promotion downloads into their cache, and hands each result to a
// callback exactly once. Every operation starts a task on the background runner and
// returns at once; results arrive on the main thread. No cache index, no expiry: what
// is fetched and when is the callers' business. Callers create one per use.
//
// A download succeeds only with a 2xx status (file:// has none) and a non-empty body.
// A scene bundle is opened only when its bytes match its manifest (size and SHA-256)
// and it holds the scene asked for; its pictures are decoded on worker threads and
// uploaded on the main thread a few at a time, so opening never stalls a frame long.

#include <cassert>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Error.h"
#include "engine/core/Task.h"
#include "src/sources/AppConfig.h"
#include "src/sources/FileUtils.h"

namespace engine {
class Renderer;
class Runtime;
class TextureCache;
class WebClient;
}  // namespace engine

struct SceneTemplate;

// What every loader works with; set up once by the composition root.
struct ContentSources {
    engine::Runtime* runtime = nullptr;        // carries the loaders' tasks
    engine::WebClient* web = nullptr;          // polled once per frame by its owner
    engine::Renderer* renderer = nullptr;      // null: scenes open without textures
    engine::TextureCache* textures = nullptr;  // asked to drop unused textures; may be null
    ContentLocations locations;
    std::uint64_t maxDownloadBytes = 64ull << 20;  // larger downloads fail (bundle cap)
    float dataRetryPauseSeconds = 1.f;             // LoadData, after each failed try
    float bundleRetryPauseSeconds = 0.2f;          // bundle opening, after each failed try
    int decodeThreads = 4;                         // picture decoding per opened scene
    float uploadBudgetMs = 8.f;                    // texture uploads per frame
};

class SourceLoader {
public:
    using DataHolder = std::shared_ptr<std::string>;  // null: none
    using SceneCallback = std::function<void(std::shared_ptr<const SceneTemplate>)>;

    explicit SourceLoader(ContentSources sources) : sources_(std::move(sources)) {
        assert(sources_.runtime && sources_.web && "SourceLoader needs a runtime and a web client");
    }

    int repeatTryCnt = 3;

    // Text of a packaged streaming asset, or "" (1 try).
    void LoadTextFromLocalStreamingAssets(const std::string& filePath,
                                          std::function<void(std::string)> completeCallback);
    // Text from the promotion cache, or "" (1 try).
    void LoadTextFromDLC(const std::string& filePath,
                         std::function<void(std::string)> completeCallback);
    // Promotion server → promotion cache (3 tries), then the cached copy read back: the
    // fresh one, the older one when the download failed, or "". With `accept`, a download
    // it refuses (a captive portal's page instead of the file) is not cached.
    void LoadTextFromWebStreamingAssetsAndSaveToDLC(
        const std::string& filePath, std::function<void(std::string)> completeCallback,
        std::function<bool(const std::string&)> accept = nullptr);
    // `filePath` + ".manifest", then `filePath`, from the promotion server (3 tries each);
    // both saved only when both arrived and the bundle matches its manifest.
    void LoadBundleFromWebStreamingAssetsAndSaveToDLC(const std::string& filePath,
                                                      std::function<void(bool)> completeCallback);
    // `url` itself: 3 tries if `tryRepeat`, else 1, with a pause after each failure;
    // progress 0..1 on `updateCallback` (1 at the end of a success).
    void LoadData(const std::string& url, bool tryRepeat, std::function<void(float)> updateCallback,
                  std::function<void(DataHolder)> completeCallback);
    // The scene bundle at scene server bundles + `url` (its manifest beside it).
    void LoadAssetBundleFromWeb(const std::string& url, bool onErrorRepeatLoad,
                                SceneCallback callback);
    // The scene `assetName` of the bundle at packaged bundles + `url`.
    void LoadAssetBundleFromLocalStreamingAssets(const std::string& url,
                                                 const std::string& assetName,
                                                 bool onErrorRepeatLoad, SceneCallback callback);
    // The scene `assetName` of the bundle at scene cache bundles + `url`.
    void LoadAssetBundleFromLocalDLC(const std::string& url, const std::string& assetName,
                                     bool onErrorRepeatLoad, SceneCallback callback);

    // The scene `assetName` of bundle bytes already checked (a download the scene cache
    // could not take).
    void LoadAssetBundleFromMemory(std::shared_ptr<const std::string> bytes,
                                   const std::string& assetName, SceneCallback callback);

    // The task form of LoadData, for callers that are tasks themselves.
    static engine::Task LoadDataEnumerator(ContentSources sources, std::string url, int tries,
                                           float pauseSeconds,
                                           std::function<void(float)> updateCallback,
                                           std::function<void(DataHolder)> completeCallback);

    // Whether downloaded bytes open as the scene bundle of `sceneName` the way a cached
    // copy will be opened: zip checks, every entry read through to its end, picture
    // headers within the pixel budgets (each, and all together), the scene description
    // parsed and naming that scene. Nothing is decoded. Callers check before caching, so
    // a bundle that could never open is never written. Any thread.
    static engine::Result<void> CheckSceneBundle(const std::string& bytes,
                                                 const std::string& sceneName);

    const ContentSources& Sources() const { return sources_; }

private:
    void Start(engine::Task task) const;

    ContentSources sources_;
};

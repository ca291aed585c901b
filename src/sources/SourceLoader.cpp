/*
 * Loads texts, raw data and scene bundles from the package, the local cache or the web in
 * background tasks, and reports through callbacks, where an empty string, null or false means
 * failure. Saving to the cache goes download, check, write; the text variant then reads the cache
 * back, so an older copy can still answer after a failed download. Scene loads end in
 * OpenAndUpload, which runs the opener as a job and trades announcements, buffers and decoded
 * pictures with it through a shared handover. CheckSceneBundle stands apart: it inspects bytes on
 * the calling thread and makes no textures.
 */
#include "src/sources/SourceLoader.h"

// Sections: request helpers · text · data · promotion cache · scene bundles.

#include <algorithm>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <future>
#include <map>
#include <mutex>
#include <optional>
#include <utility>
#include <vector>

#include "engine/bundle/AtomicFile.h"
#include "engine/bundle/Bundle.h"
#include "engine/bundle/Manifest.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/net/WebClient.h"
#include "engine/render/PngDecoder.h"
#include "engine/render/PngHeader.h"
#include "engine/render/Renderer.h"
#include "engine/render/SdlHandles.h"

#include "src/sources/PictureHandover.h"
#include "src/sources/SceneBundleOpener.h"
#include "src/sources/SceneTemplate.h"

namespace fs = std::filesystem;
using engine::Log;

namespace {

// ---------------------------------------------------------------- request helpers

constexpr std::uint64_t kMaxTextBytes = 16ull << 20;

// 2xx with a body; file:// answers have no status. Anything else (an error page, a
// redirect loop's last answer, an empty 200) is a failure.
bool Succeeded(const engine::WebRequest& request, std::string& why) {
    // The transport error is tested first, so `why` carries its text rather than a status number.
    if (request.HasError()) {
        why = request.ErrorText();
        return false;
    }
    const long status = request.Status();
    const bool file = request.Url().starts_with("file://");
    if (!(status >= 200 && status < 300) && !(file && status == 0)) {
        why = fmt::format("HTTP status {}", status);
        return false;
    }
    if (request.Text().empty()) {
        why = "empty body";
        return false;
    }
    return true;
}

// The awaiter keeps a reference to the request, so the request must outlive the wait. Callers here
// hold it as a local of the coroutine that awaits.
engine::WaitAwaiter Done(const engine::WebRequest& request) {
    return engine::WaitUntil([&request] { return request.IsDone(); });
}

// A view, not a copy: the string must stay alive and unchanged for as long as the span is used.
std::span<const std::uint8_t> Bytes(const std::string& text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

// One GET: the body on success, else null with `why` set.
engine::Task FetchOnce(const ContentSources& s, std::string url, std::uint64_t maxBytes,
                       SourceLoader::DataHolder& out, std::string& why) {
    // `s`, `out` and `why` are references held across the wait, so the caller has to await this
    // task while its own variables are still alive, as SceneTask does.
    auto request = s.web->Send({.url = url, .maxBodyBytes = maxBytes});
    co_await Done(request);
    if (Succeeded(request, why)) {
        out = std::make_shared<std::string>(request.TakeBody());
    }
}

// ---------------------------------------------------------------- text

engine::Task TextTask(ContentSources s, std::string url, int tries,
                      std::function<void(std::string)> complete) {
    // Stays empty when all tries fail, and `complete` is then called with "". An empty file ends
    // the same way, since Succeeded refuses an empty body, so the receiver cannot tell it from a
    // missing one.
    std::string result;
    for (; tries > 0; --tries) {
        auto request = s.web->Send({.url = url, .maxBodyBytes = kMaxTextBytes});
        co_await Done(request);
        std::string why;
        if (Succeeded(request, why)) {
            result = request.TakeBody();
            Log::Info("text_file loaded:{}", url);
            break;
        }
        Log::Error("TextFile not downloaded:{}; error:{}", url, why);
    }
    complete(std::move(result));
}

// A local text below `base`, as a file:// URL; "" when the name is refused.
std::string LocalTextUrl(const fs::path& base, const std::string& filePath) {
    // The empty string is the refusal mark the callers test for before they start a task.
    auto path = FileUtils::JoinBelow(base, filePath, "SourceLoader");
    return path ? FileUtils::FileUrl(*path) : std::string();
}

// ---------------------------------------------------------------- promotion cache

// The cache file for `filePath`, its folder created; none when the name is refused.
std::optional<fs::path> PromoTarget(const AppConfig& app, const std::string& filePath) {
    (void)app.GetDLCPath();  // creates the folder
    auto target = FileUtils::JoinBelow(app.GetDLCLocalPath(), filePath, "SourceLoader");
    if (!target) {
        return std::nullopt;
    }
    std::error_code ec;
    // A folder that exists already is no error and leaves `ec` clear, which is why `ec` is tested
    // and not the return value.
    fs::create_directories(target->parent_path(), ec);
    if (ec) {
        Log::Error("[SourceLoader] cannot create {}: {}", target->parent_path().string(),
                   ec.message());
        return std::nullopt;
    }
    return target;
}

// Refreshes the cached text and answers from the cache, not from the download. If the download
// fails, `accept` turns it down or the write fails, the task still goes on to read the target.
// With an older copy there, `complete` gets that copy; with none, it gets "".
engine::Task TextSaveTask(ContentSources s, std::string filePath,
                          std::function<void(std::string)> complete,
                          std::function<bool(const std::string&)> accept) {
    const AppConfig app(s.locations);
    const auto target = PromoTarget(app, filePath);
    // The name is held to a second check because it becomes part of the web URL as well as of the
    // cache path.
    if (!target || !FileUtils::IsSafeRelative(filePath)) {
        complete("");
        co_return;
    }
    SourceLoader::DataHolder data;
    co_await SourceLoader::LoadDataEnumerator(
        s, FileUtils::JoinUrl(app.GetWebStreamingAssetsPath(), filePath), 3, 0.f, nullptr,
        [&data](SourceLoader::DataHolder d) { data = std::move(d); });
    // `accept` is optional; without it any non-empty download replaces the cached text. It runs
    // before the write, so a refused download leaves the file untouched.
    if (data && !data->empty() && accept && !accept(*data)) {
        Log::Error("[SourceLoader] {}: the download is not the file asked for; cache kept",
                   filePath);
        data.reset();
    }
    if (data && !data->empty()) {
        if (auto written = engine::AtomicFile::Write(*target, *data); written) {
            Log::Info("SaveFile:{}", target->string());
        } else {
            Log::Error("[SourceLoader] {}", written.error().message);
        }
        // Lets the downloaded text go before the file is read back, so the two are not held
        // together.
        data.reset();
    }
    // One try is enough for a local file. This also hands over the callback, which has not been
    // called on this path yet.
    co_await TextTask(s, FileUtils::FileUrl(*target), 1, std::move(complete));
}

// Downloads a bundle and its manifest, compares them in memory and writes both to the cache.
// `complete` gets true only after the write of the pair succeeded; each earlier exit gives false,
// and up to the WriteAll call no file has been written.
engine::Task BundleSaveTask(ContentSources s, std::string filePath,
                            std::function<void(bool)> complete) {
    const AppConfig app(s.locations);
    const auto target = PromoTarget(app, filePath);
    if (!target || !FileUtils::IsSafeRelative(filePath)) {
        complete(false);
        co_return;
    }
    const std::string url = FileUtils::JoinUrl(app.GetWebStreamingAssetsPath(), filePath);
    SourceLoader::DataHolder manifestData, bundleData;
    co_await SourceLoader::LoadDataEnumerator(
        s, url + ".manifest", 3, 0.f, nullptr,
        [&](SourceLoader::DataHolder d) { manifestData = std::move(d); });
    co_await SourceLoader::LoadDataEnumerator(
        s, url, 3, 0.f, nullptr, [&](SourceLoader::DataHolder d) { bundleData = std::move(d); });
    if (!manifestData || !bundleData) {
        complete(false);
        co_return;
    }
    auto manifest = engine::Manifest::Parse(*manifestData);
    // The manifest is recomputed from the downloaded bytes and compared whole with the parsed one.
    // A manifest that does not parse takes the same exit, and the test for it must come first
    // because the comparison dereferences it.
    if (!manifest || *manifest != engine::Manifest::Of(Bytes(*bundleData))) {
        Log::Error("[SourceLoader] {}: the bundle does not match its manifest", url);
        complete(false);
        co_return;
    }
    fs::path manifestPath = *target;
    // += appends to the file name itself: "x/a.bundle" becomes "x/a.bundle.manifest". With /= the
    // manifest would land in a folder named after the bundle.
    manifestPath += ".manifest";
    // Both files go in one call because a bundle opened from disk is checked against the manifest
    // beside it, and a new bundle next to an old manifest would not match. The entries are views
    // into the two downloads, which must live until WriteAll returns.
    const engine::AtomicFile::FileWrite writes[] = {{*target, Bytes(*bundleData)},
                                                    {manifestPath, Bytes(*manifestData)}};
    auto written = engine::AtomicFile::WriteAll(writes);
    if (!written) {
        Log::Error("[SourceLoader] {}", written.error().message);
        complete(false);
        co_return;
    }
    Log::Info("SaveFile:{}", target->string());
    Log::Info("SaveFile:{}", manifestPath.string());
    complete(true);
}

// ---------------------------------------------------------------- scene bundles

enum class Origin { Package, Cache, Web };

using Picture = SceneBundleOpener::Picture;
using Outcome = SceneBundleOpener::Outcome;

// Main thread: the bundle opened on workers, each picture made a texture as soon as it is
// decoded, a time budget per frame. The textures join the scene only once the job's
// verdict says the bundle checks out; otherwise they go with this task's frame.
// Headless, where a texture's memory is a plain buffer (the software renderer), each
// picture is decoded straight into its texture, locked when the picture is announced, so
// no picture is held twice; elsewhere a picture's texture is made while it still decodes
// and filled from its surface when it arrives. Headless, the job is served and waited for
// within one frame and everything joins in the next, so how fast this machine decodes
// never changes what the run does.
engine::Task OpenAndUpload(const ContentSources& s, SceneBundleSource source,
                           std::optional<std::string> expect, Outcome& result) {
    // Without a renderer there is nothing to make textures with, so the job reads the scene
    // description only and result.scene keeps an empty texture map.
    const bool decode = s.renderer != nullptr;
    if (decode) {
        engine::PngDecoder::Init();
    }
    const bool headless = s.runtime->Headless();
    // In a window a decoding thread would wait up to a frame for its texture to be locked.
    const bool inPlace = decode && headless && s.renderer->Software();
    // Shared, because the job and its target callback hold it too: it stays alive until the last
    // of them is done, even when this task ends first.
    auto handover = std::make_shared<PictureHandover>();
    SceneBundleOpener::Options options{
        .expect = std::move(expect), .threads = s.decodeThreads, .decode = decode};
    if (inPlace) {
        // Runs on a decoding thread and waits for the answer that the loop below gives for this
        // file. Each announced picture therefore needs an answer, even an empty one, or its thread
        // would go on waiting.
        options.target = [handover](const std::string& file, int, int) {
            return handover->Ask(file);
        };
    }
    // Locked textures being decoded into; `closer` (declared after) waits for their
    // writers before they go, however this task ends.
    std::map<std::string, engine::LockedTexture> locked;
    struct Closer {
        std::shared_ptr<PictureHandover> handover;
        ~Closer() { handover->Close(); }
    } closer{handover};
    auto job = s.runtime->Work().Async([source = std::move(source), handover,
                                        options = std::move(options)] {
        // A destructor, so the end is signalled even when Run throws; the loop below would
        // otherwise wait for pictures that never come.
        struct Finisher {
            PictureHandover& handover;
            ~Finisher() { handover.Finish(); }
        } finisher{*handover};
        return SceneBundleOpener::Run(
            source, options, [&handover](Picture p) { handover->Push(std::move(p)); },
            [&handover](const std::string& file, int w, int h) { handover->Announce(file, w, h); });
    });
    using Clock = std::chrono::steady_clock;
    // Float milliseconds, so a budget such as 2.5 ms is not rounded to a whole number.
    const auto budget = std::chrono::duration<float, std::milli>(s.uploadBudgetMs);
    // Textures made when a picture was announced, waiting for its pixels. Those still here when
    // the task ends are released with it.
    std::map<std::string, engine::UniqueTexture> ahead;
    // Finished textures are kept apart from the scene until the job's verdict is in.
    std::map<std::string, engine::TexturePtr> textures;
    auto sliceStart = Clock::now();
    bool finished = false;
    while (true) {
        // Read before taking: once the job has ended, everything it handed over is taken.
        const bool ended =
            finished || job.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
        auto batch = handover->Take();
        // Announcements are served before pictures: a batch can hold both for the same file, and
        // the picture then looks for the texture its announcement made.
        for (const auto& a : batch.announced) {
            if (inPlace) {
                auto texture = s.renderer->LockNewArgbTexture(a.width, a.height);
                std::optional<engine::PixelTarget> target;
                // If no texture could be locked, `target` stays empty and the answer sends the
                // decoder to a surface of its own. The picture then arrives without `inTarget` and
                // takes the path further down.
                if (texture) {
                    target = texture.Target();
                    // The texture is stored before the answer goes out, since decoding may start,
                    // and the picture come back, as soon as the answer is given. The target is
                    // taken first because the move empties `texture`.
                    locked[a.file] = std::move(texture);
                }
                handover->Answer(a.file, target);
            } else if (decode && !headless) {
                ahead[a.file] = s.renderer->CreateArgbTexture(a.width, a.height);
            }
        }
        for (auto& picture : batch.pictures) {
            if (picture.inTarget) {
                // extract takes the texture out of the map, so this iteration owns it. If the
                // picture failed to decode, it is released here, which is allowed because a
                // picture that has arrived is written no more.
                auto held = locked.extract(picture.file);
                if (!picture.into.decoded || !held) {
                    Log::Error("[SourceLoader] picture {} could not be decoded", picture.file);
                } else if (auto texture = s.renderer->AdoptLockedTexture(std::move(held.mapped()),
                                                                         picture.into.opaque,
                                                                         picture.into.edgesBled)) {
                    textures[picture.file] = std::move(*texture);
                } else {
                    Log::Error("[SourceLoader] {}: {}", picture.file, texture.error().message);
                }
                continue;
            }
            // Taken out even if the picture turns out not to have decoded, so that the texture
            // made ahead for it goes at the end of this iteration and does not linger in the map.
            auto made = ahead.extract(picture.file);
            if (!picture.image.surface) {
                Log::Error("[SourceLoader] picture {} could not be decoded", picture.file);
            } else if (s.renderer) {
                // Falls back to a texture created now, sized from the surface, when none was made
                // ahead. That is the case in a headless run, where announcements fill `ahead` with
                // nothing.
                auto texture = s.renderer->FillArgbTexture(
                    made ? std::move(made.mapped())
                         : s.renderer->CreateArgbTexture(picture.image.surface->w,
                                                         picture.image.surface->h),
                    *picture.image.surface, picture.image.opaque, picture.image.edgesBled);
                if (texture) {
                    textures[picture.file] = std::move(*texture);
                } else {
                    Log::Error("[SourceLoader] {}: {}", picture.file, texture.error().message);
                }
            }
            // The pixels are in the texture by now or of no use, so the surface is freed before a
            // possible wait for the next frame.
            picture.image.surface.reset();
            // The clock is read after a picture is done, so each frame finishes at least one and
            // may overrun by part of it. With a 4 ms budget and uploads of 3 ms each, the first
            // ends at 3 ms and the loop goes on; the second ends at 6 ms and the loop yields.
            if (!headless && Clock::now() - sliceStart > budget) {
                co_await engine::NextFrame();
                sliceStart = Clock::now();
            }
        }
        // Leaves only after the batch taken since `ended` was read has been worked through, so the
        // last pictures are not lost.
        if (ended) {
            break;
        }
        // After a batch with something in it the loop takes again at once, as more may have
        // arrived meanwhile; it waits only when there was nothing.
        if (batch.Empty()) {
            if (headless) {
                // Served right here: the frame waits for this job anyway.
                if (handover->WaitForMore()) {
                    // The end is signalled from inside the job, a moment before its result is
                    // ready, so the job itself is still waited for. `finished` then grants one
                    // more pass to collect what was pushed last.
                    job.wait();
                    finished = true;
                }
            } else {
                co_await engine::NextFrame();
                sliceStart = Clock::now();
            }
        }
    }
    if (headless) {
        co_await engine::NextFrame();
    }
    result = job.get();
    if (result.scene) {
        for (auto& [file, texture] : textures) {
            // The largest picture is decoded before the scene is read and may not belong to it.
            // Its texture stays behind in `textures` and goes with this task.
            if (result.sprites.contains(file)) {
                result.scene->textures[file] = std::move(texture);
            }
        }
    }
}

// Bytes checked when they were downloaded, held because the cache could not take them.
engine::Task MemoryTask(ContentSources s, std::shared_ptr<const std::string> bytes,
                        std::string asset, SourceLoader::SceneCallback callback) {
    Outcome outcome;
    // No manifest is given, so none is compared; the scene's name is still held to `asset`.
    SceneBundleSource source{.bytes = std::move(bytes)};
    co_await OpenAndUpload(s, std::move(source), asset, outcome);
    // A bundle that does not open and one that holds another scene both leave `scene` null, so one
    // test covers both.
    if (!outcome.scene) {
        Log::Error("[SourceLoader] scene {} held in memory does not open: {}", asset,
                   outcome.error);
        callback(nullptr);
        co_return;
    }
    Log::Info("[bundle loaded from memory] {}", asset);
    callback(std::move(outcome.scene));
}

const char* TrueFalse(bool v) {
    return v ? "True" : "False";
}

// Opens a bundle from one of three origins, with up to `tries` attempts, and calls `callback`
// once, with the scene or null. Only a bundle that fails to open is tried again. One that opens
// but holds the wrong scene ends the loop, since `opened` says the bytes are sound, and is refused
// afterwards.
engine::Task SceneTask(ContentSources s, Origin origin, std::string url,
                       std::optional<std::string> asset, int tries,
                       SourceLoader::SceneCallback callback) {
    const FileUtils files(s.locations);
    std::string address;
    std::optional<fs::path> path;
    switch (origin) {
        case Origin::Package:
            // For the package and the cache `address` only feeds the log; the file is opened
            // through `path`, which is empty when JoinBelow refuses the name.
            address = files.GetLocalPathBundles() + url;
            path = FileUtils::JoinBelow(s.locations.streamingAssetsDir / "bundles", url,
                                        "SourceLoader");
            break;
        case Origin::Cache:
            address = files.GetDLCPathBundles() + url;
            path = FileUtils::JoinBelow(fs::path(files.GetDLCPath(true)) / "bundles", url,
                                        "SourceLoader");
            break;
        case Origin::Web:
            address = FileUtils::JoinUrl(files.GetWebPathBundles(), url);
            if (FileUtils::IsSafeRelative(url)) {
                // There is no file on disk for this origin. The empty path merely marks the name
                // as accepted, so that the shared test below lets it through.
                path = fs::path();
            }
            break;
    }
    if (!path) {
        Log::Error("Error loading asset bundle: {}", url);
        callback(nullptr);
        co_return;
    }
    std::optional<Outcome> opened;
    while (tries > 0) {
        Outcome outcome;
        if (origin == Origin::Web) {
            // Declared inside the loop, so each try downloads both parts afresh and cannot pair a
            // new bundle with the manifest of an earlier try.
            SourceLoader::DataHolder manifestData, bundleData;
            std::string manifestWhy, bundleWhy;
            co_await FetchOnce(s, address + ".manifest", engine::Manifest::kMaxTextBytes,
                               manifestData, manifestWhy);
            co_await FetchOnce(s, address, s.maxDownloadBytes, bundleData, bundleWhy);
            std::optional<engine::Manifest> manifest;
            if (manifestData) {
                if (auto m = engine::Manifest::Parse(*manifestData)) {
                    manifest = *m;
                } else {
                    manifestWhy = m.error().message;
                }
            }
            if (!manifest || !bundleData) {
                // A missing or unreadable manifest is reported ahead of a failed bundle download.
                // Either way `opened` stays false, so the try counts as failed without a job being
                // started.
                outcome.error = !manifest ? "manifest: " + manifestWhy : bundleWhy;
            } else {
                SceneBundleSource source{.bytes = std::move(bundleData), .manifest = manifest};
                co_await OpenAndUpload(s, std::move(source), asset, outcome);
            }
            Log::Info("[Bundle loaded web:]{}", address);
            if (!outcome.opened) {
                Log::Error("error load from web bundle sourceURL = {}; {}", address, outcome.error);
            }
        } else {
            // Only the path is given; the manifest is the file beside it.
            SceneBundleSource source{.file = *path};
            co_await OpenAndUpload(s, std::move(source), asset, outcome);
            if (!outcome.opened) {
                Log::Error("bundle sourceURL = {}; error = {}", address, outcome.error);
            }
            if (origin == Origin::Cache) {
                Log::Info("[Bundle loaded dlc:]{}", address);
            } else {
                Log::Info("{}{}",
                          outcome.opened ? "[Bundle loaded streamingAssets:]"
                                         : "[Bundle not loaded streamingAssets:]",
                          address);
            }
        }
        // Logged before the count goes down, so "tries left" includes the current try: the first
        // of three logs 3, the last logs 1.
        Log::Info("!!![LoadBundleResult]{} : success:{}; tries left:{}", url,
                  TrueFalse(outcome.opened), tries);
        --tries;
        if (outcome.opened) {
            opened = std::move(outcome);
            break;
        }
        // The pause falls between tries only: three failed tries make two pauses, and the callback
        // does not wait for a third.
        if (tries > 0) {
            co_await engine::WaitRealSeconds(s.bundleRetryPauseSeconds);
        }
    }
    if (!opened) {
        Log::Error("Error loading asset bundle: {}", url);
        callback(nullptr);
        co_return;
    }
    if (!opened->scene) {
        // Opened but not the scene asked for: never "the first asset" blindly.
        Log::Error("[SourceLoader] bundle {} refused: {}", url, opened->error);
        Log::Error("Error loading asset bundle: {}", url);
        callback(nullptr);
        co_return;
    }
    Log::Info("[bundle loaded] {}", url);
    callback(std::move(opened->scene));
}

}  // namespace

// ---------------------------------------------------------------- operations

void SourceLoader::Start(engine::Task task) const {
    // Tasks started here carry their own copy of `sources_` and no reference to this object. What
    // the pointers inside it lead to must still outlive them.
    sources_.runtime->StartBackground(std::move(task));
}

void SourceLoader::LoadTextFromLocalStreamingAssets(
    const std::string& filePath, std::function<void(std::string)> completeCallback) {
    const std::string url = LocalTextUrl(sources_.locations.streamingAssetsDir, filePath);
    // For a refused name the callback runs right here, before the call returns; otherwise it is
    // called from the background task.
    if (url.empty()) {
        completeCallback("");
        return;
    }
    Start(TextTask(sources_, url, 1, std::move(completeCallback)));
}

void SourceLoader::LoadTextFromDLC(const std::string& filePath,
                                   std::function<void(std::string)> completeCallback) {
    const std::string url = LocalTextUrl(AppConfig(sources_.locations).GetDLCLocalPath(), filePath);
    // As with package texts, a refusal is answered within this call.
    if (url.empty()) {
        completeCallback("");
        return;
    }
    Start(TextTask(sources_, url, 1, std::move(completeCallback)));
}

void SourceLoader::LoadTextFromWebStreamingAssetsAndSaveToDLC(
    const std::string& filePath, std::function<void(std::string)> completeCallback,
    std::function<bool(const std::string&)> accept) {
    Start(TextSaveTask(sources_, filePath, std::move(completeCallback), std::move(accept)));
}

void SourceLoader::LoadBundleFromWebStreamingAssetsAndSaveToDLC(
    const std::string& filePath, std::function<void(bool)> completeCallback) {
    Start(BundleSaveTask(sources_, filePath, std::move(completeCallback)));
}

// Checks that bytes hold the named scene, without decoding pictures: the assets are loaded one by
// one, PNG headers are checked and their declared sizes added up, and the scene description is
// parsed last. The first failure is the one returned.
engine::Result<void> SourceLoader::CheckSceneBundle(const std::string& bytes,
                                                    const std::string& sceneName) {
    // Borrowed for this call, not copied: the bundle goes before it returns.
    auto bundle =
        engine::Bundle::Open(std::shared_ptr<const std::string>(std::shared_ptr<void>(), &bytes));
    if (!bundle) {
        return engine::Fail(bundle.error().message);
    }
    std::uint64_t pixels = 0;
    for (const auto& name : bundle->AssetNames()) {
        auto asset = bundle->LoadAsset(name);
        if (!asset) {
            return engine::Fail(asset.error().message);
        }
        if (name.ends_with(".png")) {
            if (auto ok = engine::CheckPngHeader(*asset); !ok) {
                return engine::Fail(fmt::format("{}: {}", name, ok.error().message));
            }
            if (auto size = engine::ReadPngSize(*asset)) {
                // Widened before multiplying, so the product is not computed in the narrower type
                // of the header fields.
                pixels += static_cast<std::uint64_t>(size->width) *
                          static_cast<std::uint64_t>(size->height);
            }
        }
    }
    // The limit itself still passes: 32 pictures of 2048 x 1024 make exactly 64 x 2^20 pixels and
    // are accepted, while one more is refused.
    if (pixels > SceneBundleOpener::kMaxScenePixels) {
        return engine::Fail(fmt::format("its pictures declare {} pixels in all, over {}", pixels,
                                        SceneBundleOpener::kMaxScenePixels));
    }
    // A null cache means that only the description is read; the pictures were covered by the loop
    // above.
    auto parsed = SceneTemplate::FromBundle(*bundle, nullptr);
    if (!parsed) {
        return engine::Fail("holds no scene: " + parsed.error().message);
    }
    if ((*parsed)->name != sceneName) {
        // Both names are cut to 64 bytes, so a huge name inside the bundle cannot swell the
        // message.
        return engine::Fail(fmt::format("holds the scene \"{}\", not \"{}\"",
                                        (*parsed)->name.substr(0, 64), sceneName.substr(0, 64)));
    }
    return {};
}

void SourceLoader::LoadData(const std::string& url, bool tryRepeat,
                            std::function<void(float)> updateCallback,
                            std::function<void(DataHolder)> completeCallback) {
    Start(LoadDataEnumerator(sources_, url, tryRepeat ? repeatTryCnt : 1,
                             sources_.dataRetryPauseSeconds, std::move(updateCallback),
                             std::move(completeCallback)));
}

// Fetches `url` with up to `tries` attempts and calls `completeCallback` once, with the body or
// with null. Progress is polled once per frame, and `updateCallback` may be null, as the cache
// tasks pass it.
engine::Task SourceLoader::LoadDataEnumerator(ContentSources s, std::string url, int tries,
                                              float pauseSeconds,
                                              std::function<void(float)> updateCallback,
                                              std::function<void(DataHolder)> completeCallback) {
    Log::Info("[LoadSources::LoadDataEnumerator] {}", url);
    for (; tries > 0; --tries) {
        auto request = s.web->Send({.url = url, .maxBodyBytes = s.maxDownloadBytes});
        // Starts below any real progress, so the first value is reported even when it is 0. Each
        // try starts over, and reported progress can therefore fall back after a failure.
        float reported = -1.f;
        while (!request.IsDone()) {
            if (updateCallback && request.Progress() != reported) {
                reported = request.Progress();
                updateCallback(reported);
                Log::Info("progress:{}", reported);
            }
            co_await engine::NextFrame();
        }
        std::string why;
        if (Succeeded(request, why)) {
            auto data = std::make_shared<std::string>(request.TakeBody());
            if (updateCallback) {
                // Success ends with a report of exactly 1, whatever the last poll saw, and it
                // comes before the data.
                updateCallback(1.f);
            }
            completeCallback(std::move(data));
            co_return;
        }
        Log::Error("sourceURL = {}; error = {}", url, why);
        co_await engine::WaitRealSeconds(pauseSeconds);
    }
    completeCallback(nullptr);
}

void SourceLoader::LoadAssetBundleFromWeb(const std::string& url, bool onErrorRepeatLoad,
                                          SceneCallback callback) {
    // No scene name is demanded here, so whichever scene the bundle holds is accepted; the
    // package, cache and memory loads pass the name they expect.
    Start(SceneTask(sources_, Origin::Web, url, std::nullopt, onErrorRepeatLoad ? repeatTryCnt : 1,
                    std::move(callback)));
}

void SourceLoader::LoadAssetBundleFromLocalStreamingAssets(const std::string& url,
                                                           const std::string& assetName,
                                                           bool onErrorRepeatLoad,
                                                           SceneCallback callback) {
    Start(SceneTask(sources_, Origin::Package, url, assetName, onErrorRepeatLoad ? repeatTryCnt : 1,
                    std::move(callback)));
}

void SourceLoader::LoadAssetBundleFromMemory(std::shared_ptr<const std::string> bytes,
                                             const std::string& assetName, SceneCallback callback) {
    Start(MemoryTask(sources_, std::move(bytes), assetName, std::move(callback)));
}

void SourceLoader::LoadAssetBundleFromLocalDLC(const std::string& url, const std::string& assetName,
                                               bool onErrorRepeatLoad, SceneCallback callback) {
    Start(SceneTask(sources_, Origin::Cache, url, assetName, onErrorRepeatLoad ? repeatTryCnt : 1,
                    std::move(callback)));
}

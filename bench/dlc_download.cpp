// The scene loader against the bare libraries, same run, same bundle.
//
//   PlainCurlIntoMemory     baseline: one reused libcurl easy handle, body into a reused buffer
//   WebClientAlone          the engine's WebClient, Send then Poll in a tight loop
//   LoaderLoadData          SourceLoader::LoadData through the WebClient, the runtime stepped
//                           headless (no frame pacing), until the data callback
//   LoaderDownloadBundle    a worker's whole job: bundle and manifest at once, SHA-256 check,
//                           the pair written with fsyncs and renames (disk included)
//   DecodePngsParallel      baseline: the scene's PNGs decoded from memory on as many threads
//                           as the loader uses, by the game's decoder alone (bundle_open pairs
//                           the two in one run)
//   OpenCachedScene         LoadAssetBundleFromLocalDLC: read + verify + decode on workers,
//                           textures uploaded on the main thread, until the scene callback
//
// Targets: LoaderLoadData MBps >= 0.9 x PlainCurlIntoMemory; OpenCachedScene time <= 1.2 x
// DecodePngsParallel; held_ratio (heap held by the opened scene / decoded pixel bytes)
// <= 1.2; max_frame_ms (the longest runtime step while opening) <= 50.
// The bundle is the first packaged scene of the content build beside this program when
// there is one, else a synthetic scene of the same shape. BENCH_SHORT=1: a few iterations.

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <benchmark/benchmark.h>
#include <curl/curl.h>
#include <httplib.h>
#include <malloc.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "bench/BenchContent.h"
#include "engine/bundle/Bundle.h"
#include "engine/bundle/BundleWriter.h"
#include "engine/bundle/Manifest.h"
#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"
#include "engine/net/WebClient.h"
#include "engine/render/PngDecoder.h"
#include "engine/render/Renderer.h"
#include "engine/store/KeyValueStore.h"
#include "src/data/DataContext.h"
#include "src/data/GlobalGameData.h"
#include "src/services/DLCLoadSceneWorker.h"
#include "src/sources/SceneTemplate.h"
#include "src/sources/SourceLoader.h"

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

using bench_content::BuiltBundle;
using bench_content::MakePng;

constexpr int kDecodeThreads = 4;
const char* const kScene = "bench_scene";

// A scene bundle renamed to kScene (its scene.json's name rewritten), served and cached.
struct Fixture {
    fs::path dir;
    std::string bundle;  // bytes
    std::string manifest;
    std::vector<std::vector<std::uint8_t>> pngs;
    std::size_t decodedBytes = 0;
    httplib::Server server;
    std::thread thread;
    int port = 0;

    Fixture() {
        SDL_Init(SDL_INIT_VIDEO);
        IMG_Init(IMG_INIT_PNG);
        dir = fs::temp_directory_path() / ("corvellan-bench-dlc-" + std::to_string(::getpid()));
        fs::create_directories(dir);
        engine::BundleWriter writer;
        std::mt19937 rng(7);
        if (auto built = BuiltBundle(); !built.empty()) {
            auto source = engine::Bundle::Open(built).value();
            for (const auto& name : source.AssetNames()) {
                auto data = source.LoadAsset(name).value();
                if (name == "scene.json") {
                    auto json = engine::json::Parse(std::string(data.begin(), data.end())).value();
                    json["name"] = kScene;
                    (void)writer.Add(name, json.dump());
                } else {
                    (void)writer.Add(name, data);
                }
            }
        } else {
            const bool shortRun = std::getenv("BENCH_SHORT") != nullptr;
            std::string children;
            auto add = [&](const std::string& file, std::vector<std::uint8_t> png) {
                children += std::string(children.empty() ? "" : ",") +
                            R"({"name":"n","components":[{"type":"SpriteRenderer","sprite":")" +
                            file + R"("}]})";
                (void)writer.Add(file, png);
            };
            add("background.png", MakePng(shortRun ? 256 : 1024, shortRun ? 192 : 768, rng));
            for (int i = 0; i < 12; ++i) {
                add("item_" + std::to_string(i) + ".png", MakePng(96, 96, rng));
            }
            (void)writer.Add("scene.json", std::string(R"({"name":")") + kScene +
                                               R"(","root":{"name":"r","children":[)" + children +
                                               "]}}");
        }
        auto bytes = writer.Build().value();
        bundle.assign(bytes.begin(), bytes.end());
        manifest = engine::Manifest::Of(bytes).ToJson();
        auto opened = engine::Bundle::Open(bytes).value();
        for (const auto& name : opened.AssetNames()) {
            if (name.ends_with(".png")) {
                pngs.push_back(opened.LoadAsset(name).value());
                SDL_RWops* rw =
                    SDL_RWFromConstMem(pngs.back().data(), static_cast<int>(pngs.back().size()));
                SDL_Surface* s = IMG_LoadPNG_RW(rw);
                SDL_RWclose(rw);
                decodedBytes += static_cast<std::size_t>(s->w) * s->h * 4;
                SDL_FreeSurface(s);
            }
        }
        // Cached copy for the opening benchmarks.
        const fs::path cache = CacheScenes();
        fs::create_directories(cache);
        WriteFile(cache / kScene, bundle);
        WriteFile(cache / (std::string(kScene) + ".manifest"), manifest);

        const std::string path =
            std::string("/Corvellan//StreamingAssets/Android/bundles/crimescenes/v2/") + kScene;
        auto serve = [](const std::string* body) {
            return [body](const httplib::Request&, httplib::Response& response) {
                response.set_content_provider(
                    body->size(), "application/octet-stream",
                    [body](size_t offset, size_t length, httplib::DataSink& sink) {
                        return sink.write(body->data() + offset, std::min<size_t>(length, 1 << 20));
                    });
            };
        };
        server.Get(path, serve(&bundle));
        server.Get(path + ".manifest", serve(&manifest));
        server.set_tcp_nodelay(true);
        port = server.bind_to_any_port("127.0.0.1");
        thread = std::thread([this] { server.listen_after_bind(); });
        while (!server.is_running()) {
            std::this_thread::yield();
        }
    }
    ~Fixture() {
        server.stop();
        thread.join();
        std::error_code ignored;
        fs::remove_all(dir, ignored);
    }
    static void WriteFile(const fs::path& path, const std::string& bytes) {
        fs::create_directories(path.parent_path());
        std::FILE* f = std::fopen(path.c_str(), "wb");
        std::fwrite(bytes.data(), 1, bytes.size(), f);
        std::fclose(f);
    }
    fs::path CacheScenes() const {
        return dir / "persist/quorvane_corvellan_dlc/bundles/crimescenes";
    }
    std::string Webpath() const {
        return "http://127.0.0.1:" + std::to_string(port) + "/Corvellan/";
    }
    std::string BundleUrl() const {
        return Webpath() + "/StreamingAssets/Android/bundles/crimescenes/v2/" + kScene;
    }
    ContentSources Sources(engine::Runtime& rt, engine::WebClient& web,
                           engine::Renderer* renderer) const {
        return {.runtime = &rt,
                .web = &web,
                .renderer = renderer,
                .locations = {.streamingAssetsDir = dir / "streaming_assets",
                              .persistentDataDir = dir / "persist",
                              .webpath = Webpath()},
                .decodeThreads = kDecodeThreads};
    }
};

Fixture& Shared() {
    static Fixture fixture;
    return fixture;
}

class PollSystem final : public engine::IRuntimeSystem {
public:
    explicit PollSystem(engine::WebClient& web) : web_(web) {}
    void PollEvents(engine::Runtime&) override { web_.Poll(); }

private:
    engine::WebClient& web_;
};

// Runs frames until `done`; the longest frame in milliseconds. With `idle`, the main
// thread rests between frames as a paced game does, leaving the cores to the workers
// (a frame loop at several thousand frames a second, so the wait shows no frame quantum).
template <typename Done>
double StepUntil(engine::Runtime& rt, Done&& done, bool idle = false) {
    double longest = 0;
    while (!done()) {
        const auto start = Clock::now();
        rt.Step(1.f / 60.f);
        longest = std::max(longest,
                           std::chrono::duration<double, std::milli>(Clock::now() - start).count());
        if (idle) {
            std::this_thread::sleep_for(std::chrono::microseconds(100));
        }
    }
    return longest;
}

size_t WriteInto(char* data, size_t size, size_t count, void* user) {
    auto& buffer = *static_cast<std::string*>(user);
    buffer.append(data, size * count);
    return size * count;
}

void BM_PlainCurlIntoMemory(benchmark::State& state) {
    auto& f = Shared();
    CURL* easy = curl_easy_init();
    std::string buffer;
    buffer.reserve(f.bundle.size());
    const std::string url = f.BundleUrl();
    curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_BUFFERSIZE, 512L * 1024);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &WriteInto);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &buffer);
    for (auto _ : state) {
        buffer.clear();
        if (curl_easy_perform(easy) != CURLE_OK || buffer.size() != f.bundle.size()) {
            state.SkipWithError("download failed");
            break;
        }
    }
    curl_easy_cleanup(easy);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * f.bundle.size()));
}

// The engine's web client alone, polled without pause: what the loader adds is the rest.
void BM_WebClientAlone(benchmark::State& state) {
    auto& f = Shared();
    engine::WebClient web;
    for (auto _ : state) {
        auto request = web.Send({.url = f.BundleUrl(), .maxBodyBytes = 64ull << 20});
        while (!request.IsDone()) {
            web.Poll();
        }
        if (request.HasError() || request.Bytes().size() != f.bundle.size()) {
            state.SkipWithError("download failed");
            break;
        }
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * f.bundle.size()));
}

void BM_LoaderLoadData(benchmark::State& state) {
    auto& f = Shared();
    engine::WebClient web;
    PollSystem poll(web);
    engine::Runtime rt;
    rt.AddSystem(poll);
    for (auto _ : state) {
        std::optional<SourceLoader::DataHolder> data;
        SourceLoader(f.Sources(rt, web, nullptr))
            .LoadData(f.BundleUrl(), false, nullptr,
                      [&](SourceLoader::DataHolder d) { data = std::move(d); });
        StepUntil(rt, [&] { return data.has_value(); });
        if (!*data || (*data)->size() != f.bundle.size()) {
            state.SkipWithError("download failed");
            break;
        }
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * f.bundle.size()));
}

void BM_LoaderDownloadBundle(benchmark::State& state) {
    auto& f = Shared();
    // A one-row level table whose scene is the bench's, so the worker runs as in the game.
    Fixture::WriteFile(f.dir / "resources/platforms/android/GameConfig.json",
                       R"({"MaxLoopLevel":1,"DLC_Active":1,"DLC_ScenesBeginLoadAtLevel":1})");
    Fixture::WriteFile(f.dir / "resources/platforms/android/diffs/LevelSettings_1_50.json",
                       std::string(R"({"LevelsDiff":[{"lvl":1,"scene":")") + kScene + "\"}]}");
    engine::Resources resources(f.dir / "resources");
    auto store = engine::KeyValueStore::Open(f.dir / "store.db").value();
    engine::ManualClock clock(engine::DateTime::FromCivil({.year = 2026, .month = 12, .day = 23}));
    DataContext::Set({.store = &store, .resources = &resources, .clock = &clock});
    GlobalGameData::ResetForTests();
    GlobalGameData::Init([] {});

    engine::WebClient web;
    PollSystem poll(web);
    engine::Runtime rt;
    rt.AddSystem(poll);
    const quorvane::services::DLCLoaderSettings settings{.sources = f.Sources(rt, web, nullptr)};
    for (auto _ : state) {
        std::optional<bool> ok;
        quorvane::services::DLCLoadSceneWorker::DownloadBundle(settings, 1,
                                                               [&](bool r) { ok = r; });
        StepUntil(rt, [&] { return ok.has_value(); });
        if (!*ok) {
            state.SkipWithError("download failed");
            break;
        }
    }
    GlobalGameData::ResetForTests();
    DataContext::Reset();
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * f.bundle.size()));
}

void BM_DecodePngsParallel(benchmark::State& state) {
    auto& f = Shared();
    for (auto _ : state) {
        std::atomic<std::size_t> next{0};
        auto work = [&] {
            for (std::size_t i = next++; i < f.pngs.size(); i = next++) {
                auto image = engine::PngDecoder::Decode(f.pngs[i], {.checkedByCaller = true});
                benchmark::DoNotOptimize(image.surface.get());
            }
        };
        std::vector<std::thread> pool;
        for (int i = 1; i < std::min<int>(kDecodeThreads, static_cast<int>(f.pngs.size())); ++i) {
            pool.emplace_back(work);
        }
        work();
        for (auto& t : pool) {
            t.join();
        }
    }
    state.counters["decoded_MB"] = static_cast<double>(f.decodedBytes) / 1e6;
}

void BM_OpenCachedScene(benchmark::State& state) {
    auto& f = Shared();
    auto renderer = engine::Renderer::CreateHeadless(540, 960).value();
    engine::WebClient web;
    engine::Runtime rt;
    double longestFrame = 0, held = 0;
    for (auto _ : state) {
        state.PauseTiming();  // heap accounting walks the arenas: not part of opening
        const auto before = mallinfo2().uordblks;
        state.ResumeTiming();
        std::optional<std::shared_ptr<const SceneTemplate>> scene;
        SourceLoader(f.Sources(rt, web, renderer.get()))
            .LoadAssetBundleFromLocalDLC(std::string("crimescenes/") + kScene, kScene, false,
                                         [&](auto s) { scene = std::move(s); });
        longestFrame = std::max(longestFrame, StepUntil(
                                                  rt, [&] { return scene.has_value(); }, true));
        state.PauseTiming();
        if (!*scene || (*scene)->textures.size() != f.pngs.size()) {
            state.SkipWithError("scene did not open whole");
            break;
        }
        // Let the runner drop the finished task's node before measuring what stays.
        rt.Step(1.f / 60.f);
        held = static_cast<double>(mallinfo2().uordblks) - static_cast<double>(before);
        scene.reset();
        state.ResumeTiming();
    }
    state.counters["max_frame_ms"] = longestFrame;
    state.counters["held_ratio"] = held / static_cast<double>(f.decodedBytes);
}

void Configure(benchmark::internal::Benchmark* b) {
    b->Unit(benchmark::kMillisecond);
    if (std::getenv("BENCH_SHORT")) {
        b->Iterations(3);
    }
}

}  // namespace

BENCHMARK(BM_PlainCurlIntoMemory)->Apply(Configure)->UseRealTime();
BENCHMARK(BM_WebClientAlone)->Apply(Configure)->UseRealTime();
BENCHMARK(BM_LoaderLoadData)->Apply(Configure)->UseRealTime();
BENCHMARK(BM_LoaderDownloadBundle)->Apply(Configure)->UseRealTime();
BENCHMARK(BM_DecodePngsParallel)->Apply(Configure)->UseRealTime();
BENCHMARK(BM_OpenCachedScene)->Apply(Configure)->UseRealTime();

BENCHMARK_MAIN();

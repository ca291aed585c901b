// Opening a cached scene bundle against decoding its PNGs alone, same run, same bundle.
//
//   BM_DecodeParallel        baseline: the scene's PNGs, already in memory, decoded into
//                            memory by the game's decoder (PngDecoder, the options scene
//                            pictures use) on as many threads as the game opens a scene with,
//                            largest first; nothing else
//   BM_OpenCachedScene       the game's path: SourceLoader::LoadAssetBundleFromLocalDLC
//                            (manifest and bundle read, SHA-256, zip, decode, textures made on
//                            the main thread as pictures arrive) until the scene callback
//   BM_OpenVsDecode          the two above in turn within each iteration (order swapped
//                            every iteration); counters: open_ms, decode_ms, ratio (wall),
//                            cpu_ratio (process CPU). The bar: ratio <= 1.2.
//   BM_ReadFileRaw / BM_OpenBundleReadAll  the bundle layer's own cost, no decoding
// The main thread steps frames of a windowed (not headless) runtime as fast as it can with a
// 100 us rest between frames, as a paced game leaves the cores to the workers. The bundle is
// the first packaged scene of the content build beside this program when there is one, else
// a synthetic scene of the same shape. BENCH_SHORT=1: a smaller synthetic scene.

#include <SDL2/SDL.h>
#include <benchmark/benchmark.h>
#include <time.h>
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
#include "engine/bundle/AtomicFile.h"
#include "engine/bundle/Bundle.h"
#include "engine/bundle/BundleWriter.h"
#include "engine/bundle/Manifest.h"
#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"
#include "engine/net/WebClient.h"
#include "engine/render/PngDecoder.h"
#include "engine/render/Renderer.h"
#include "src/sources/SceneTemplate.h"
#include "src/sources/SourceLoader.h"

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

using bench_content::BuiltBundle;
using bench_content::MakePng;

const char* const kScene = "bench_scene";
const int kThreads = ContentSources{}.decodeThreads;

struct Fixture {
    fs::path dir;
    fs::path bundle;  // in the scene cache
    engine::Manifest manifest;
    std::vector<std::vector<std::uint8_t>> pngs;  // largest first

    Fixture() {
        SDL_Init(SDL_INIT_VIDEO);
        engine::PngDecoder::Init();
        dir = fs::temp_directory_path() / ("corvellan-bench-open-" + std::to_string(::getpid()));
        bundle = dir / "persist/quorvane_corvellan_dlc/bundles/crimescenes" / kScene;
        fs::create_directories(bundle.parent_path());
        auto bytes = Build();
        manifest = engine::Manifest::Of(bytes);
        (void)engine::AtomicFile::Write(bundle, bytes);
        (void)manifest.WriteFile(engine::Manifest::PathFor(bundle));
        auto opened = engine::Bundle::Open(bytes).value();
        for (const auto& name : opened.AssetNames()) {
            if (name.ends_with(".png")) {
                pngs.push_back(opened.LoadAsset(name).value());
            }
        }
        std::ranges::sort(pngs, std::greater<>{}, [](const auto& p) { return p.size(); });
    }
    ~Fixture() {
        std::error_code ignored;
        fs::remove_all(dir, ignored);
    }

    // The built scene renamed to kScene, or a synthetic one: a background and 12 items.
    static std::vector<std::uint8_t> Build() {
        engine::BundleWriter writer;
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
            return writer.Build().value();
        }
        const bool shortRun = std::getenv("BENCH_SHORT") != nullptr;
        std::mt19937 rng(7);
        std::string children;
        auto add = [&](const std::string& file, std::vector<std::uint8_t> png) {
            children += std::string(children.empty() ? "" : ",") +
                        R"({"name":"n","components":[{"type":"SpriteRenderer","sprite":")" + file +
                        R"("}]})";
            (void)writer.Add(file, png);
        };
        add("background.png", MakePng(shortRun ? 256 : 1024, shortRun ? 192 : 768, rng));
        for (int i = 0; i < 12; ++i) {
            add("item_" + std::to_string(i) + ".png", MakePng(96, 96, rng));
        }
        (void)writer.Add("scene.json", std::string(R"({"name":")") + kScene +
                                           R"(","root":{"name":"r","children":[)" + children +
                                           "]}}");
        return writer.Build().value();
    }
    ContentSources Sources(engine::Runtime& rt, engine::WebClient& web,
                           engine::Renderer& renderer) const {
        return {.runtime = &rt,
                .web = &web,
                .renderer = &renderer,
                .locations = {.streamingAssetsDir = dir / "streaming_assets",
                              .persistentDataDir = dir / "persist",
                              .webpath = "file://" + dir.string() + "/server/Corvellan/"},
                .decodeThreads = kThreads};
    }
};

Fixture& Shared() {
    static Fixture fixture;
    return fixture;
}

double ProcessCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

void DecodeParallel(const Fixture& f) {
    std::atomic<std::size_t> next{0};
    auto work = [&] {
        for (std::size_t i = next++; i < f.pngs.size(); i = next++) {
            auto image = engine::PngDecoder::Decode(f.pngs[i], {.checkedByCaller = true});
            benchmark::DoNotOptimize(image.surface.get());
        }
    };
    std::vector<std::thread> pool;
    for (int i = 1; i < std::min<int>(kThreads, static_cast<int>(f.pngs.size())); ++i) {
        pool.emplace_back(work);
    }
    work();
    for (auto& t : pool) {
        t.join();
    }
}

// One cached scene opened through the game's loader; false when it did not open whole.
struct Opener {
    std::unique_ptr<engine::Renderer> renderer = engine::Renderer::CreateHeadless(540, 960).value();
    engine::WebClient web;
    engine::Runtime rt{engine::RuntimeDef{.headless = false}};

    bool Open(const Fixture& f) {
        std::optional<std::shared_ptr<const SceneTemplate>> scene;
        SourceLoader(f.Sources(rt, web, *renderer))
            .LoadAssetBundleFromLocalDLC(std::string("crimescenes/") + kScene, kScene, false,
                                         [&](auto s) { scene = std::move(s); });
        while (!scene) {
            rt.Step(1.f / 60.f);
            if (!scene) {
                std::this_thread::sleep_for(std::chrono::microseconds(100));
            }
        }
        const bool whole = *scene && (*scene)->textures.size() == f.pngs.size();
        scene.reset();
        rt.Step(1.f / 60.f);  // the finished task's node goes
        return whole;
    }
};

void BM_DecodeParallel(benchmark::State& state) {
    auto& f = Shared();
    for (auto _ : state) {
        DecodeParallel(f);
    }
}

void BM_OpenCachedScene(benchmark::State& state) {
    auto& f = Shared();
    Opener opener;
    for (auto _ : state) {
        if (!opener.Open(f)) {
            state.SkipWithError("scene did not open whole");
            break;
        }
    }
}

void BM_OpenVsDecode(benchmark::State& state) {
    auto& f = Shared();
    Opener opener;
    double openWall = 0, decodeWall = 0, openCpu = 0, decodeCpu = 0;
    bool openFirst = false;
    auto timed = [](double& wall, double& cpu, auto&& run) {
        const double cpu0 = ProcessCpuSeconds();
        const auto wall0 = Clock::now();
        const bool ok = run();
        wall += std::chrono::duration<double>(Clock::now() - wall0).count();
        cpu += ProcessCpuSeconds() - cpu0;
        return ok;
    };
    for (auto _ : state) {
        openFirst = !openFirst;
        auto open = [&] { return timed(openWall, openCpu, [&] { return opener.Open(f); }); };
        auto decode = [&] {
            return timed(decodeWall, decodeCpu, [&] {
                DecodeParallel(f);
                return true;
            });
        };
        const bool ok = openFirst ? open() && decode() : decode() && open();
        if (!ok) {
            state.SkipWithError("scene did not open whole");
            break;
        }
    }
    const double n =
        static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1));
    state.counters["open_ms"] = openWall / n * 1e3;
    state.counters["decode_ms"] = decodeWall / n * 1e3;
    state.counters["ratio"] = decodeWall > 0 ? openWall / decodeWall : 0;
    state.counters["cpu_ratio"] = decodeCpu > 0 ? openCpu / decodeCpu : 0;
}

void BM_ReadFileRaw(benchmark::State& state) {
    auto& f = Shared();
    for (auto _ : state) {
        auto bytes = engine::Resources::ReadFile(f.bundle);
        benchmark::DoNotOptimize(bytes->data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * f.manifest.size));
}

void BM_OpenBundleReadAll(benchmark::State& state) {
    auto& f = Shared();
    for (auto _ : state) {
        auto bundle = engine::Bundle::Open(f.bundle);
        for (const auto& name : bundle->AssetNames()) {
            auto data = bundle->LoadAsset(name);
            benchmark::DoNotOptimize(data->data());
        }
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * f.manifest.size));
}

}  // namespace

BENCHMARK(BM_DecodeParallel)->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime();
BENCHMARK(BM_OpenCachedScene)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MeasureProcessCPUTime();
BENCHMARK(BM_OpenVsDecode)->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime();
BENCHMARK(BM_ReadFileRaw)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenBundleReadAll)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();

// Opening a packaged scene bundle against reading the same file raw.
//
// The design's bar compares opening a bundle with decoding its PNGs alone; PNG
// decoding lives in the render module (SDL2_image), which this program does not link
// yet. Until it does, the baseline is the cheapest thing any loader must do: read the
// file's bytes. "Open + read all entries" over "raw read" is the bundle layer's own
// overhead (zip checks, entry reads, CRCs); "verified" adds the SHA-256 pass.
// BENCH_SHORT=1 shrinks the scene for the smoke run.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>

#include "engine/bundle/AtomicFile.h"
#include "engine/bundle/Bundle.h"
#include "engine/bundle/BundleWriter.h"
#include "engine/bundle/Manifest.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"

namespace {

struct Fixture {
    std::filesystem::path dir;
    std::filesystem::path bundle;
    engine::Manifest manifest;

    Fixture() {
        const bool shortRun = std::getenv("BENCH_SHORT") != nullptr;
        dir = std::filesystem::temp_directory_path() /
              ("corvellan-bench-bundle-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
        bundle = dir / "kitchen_01";
        // A scene's shape: one large background, a dozen small difference patches.
        // Random bytes stand in for PNG data, which does not compress either.
        std::mt19937 rng(7);
        auto noise = [&](std::size_t n) {
            std::string s("\x89PNG\r\n\x1a\n", 8);
            s.resize(n);
            for (std::size_t i = 8; i < n; ++i) {
                s[i] = static_cast<char>(rng());
            }
            return s;
        };
        engine::BundleWriter writer;
        std::string scene = R"({"name":"kitchen_01","items":[)";
        for (int i = 0; i < 12; ++i) {
            scene += R"({"name":"item_)" + std::to_string(i) +
                     R"(","polygon":[[1,2],[3,4],[5,6],[7,8]]},)";
        }
        scene += "{}]}";
        (void)writer.Add("scene.json", scene);
        (void)writer.Add("background.png", noise(shortRun ? 64 << 10 : 1200 << 10));
        for (int i = 0; i < 12; ++i) {
            (void)writer.Add("items/item_" + std::to_string(i) + ".png",
                             noise(shortRun ? 2 << 10 : 24 << 10));
        }
        auto bytes = writer.Build();
        manifest = engine::Manifest::Of(*bytes);
        (void)engine::AtomicFile::Write(bundle, *bytes);
    }
    ~Fixture() {
        std::error_code ignored;
        std::filesystem::remove_all(dir, ignored);
    }
};

Fixture& Shared() {
    static Fixture fixture;
    return fixture;
}

void BM_ReadFileRaw(benchmark::State& state) {
    auto& f = Shared();
    for (auto _ : state) {
        auto bytes = engine::Resources::ReadFile(f.bundle);
        benchmark::DoNotOptimize(bytes->data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * f.manifest.size));
}

void ReadAll(const engine::Bundle& bundle) {
    for (const auto& name : bundle.AssetNames()) {
        auto data = bundle.LoadAsset(name);
        benchmark::DoNotOptimize(data->data());
    }
}

void BM_OpenBundleReadAll(benchmark::State& state) {
    auto& f = Shared();
    for (auto _ : state) {
        auto bundle = engine::Bundle::Open(f.bundle);
        ReadAll(*bundle);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * f.manifest.size));
}

void BM_OpenVerifiedReadAll(benchmark::State& state) {
    auto& f = Shared();
    for (auto _ : state) {
        auto bundle = engine::Bundle::OpenVerified(f.bundle, f.manifest);
        ReadAll(*bundle);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * f.manifest.size));
}

}  // namespace

BENCHMARK(BM_ReadFileRaw);
BENCHMARK(BM_OpenBundleReadAll);
BENCHMARK(BM_OpenVerifiedReadAll);

BENCHMARK_MAIN();

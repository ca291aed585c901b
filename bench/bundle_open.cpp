// Opening a packaged scene bundle against decoding its PNGs alone.
//
//   BM_DecodePngsAlone      decode every PNG of the bundle from bytes already in memory
//   BM_OpenBundleAndDecode  open the bundle file, read every entry, decode the PNGs
//   BM_OpenVerifiedAndDecode  the same with the manifest check (size + SHA-256 pass)
//   BM_ReadFileRaw / BM_OpenBundleReadAll  the bundle layer's own cost, no decoding
// The bar: open + decode ≤ 1.2 × decode alone. The bundle is the first packaged scene
// of the content build (found beside this program's build folder) when there is one,
// else a synthetic scene of the same shape. BENCH_SHORT=1 shrinks the synthetic scene.

#include <SDL_image.h>
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "bench/BenchContent.h"
#include "engine/bundle/AtomicFile.h"
#include "engine/bundle/Bundle.h"
#include "engine/bundle/BundleWriter.h"
#include "engine/bundle/Manifest.h"
#include "engine/core/Resources.h"

namespace fs = std::filesystem;

namespace {

using bench_content::BuiltBundle;
using bench_content::MakePng;

struct Fixture {
    fs::path dir;
    fs::path bundle;
    engine::Manifest manifest;
    std::vector<std::vector<std::uint8_t>> pngs;  // decoded-alone baseline input

    Fixture() {
        bundle = BuiltBundle();
        if (bundle.empty()) {
            MakeSynthetic(std::getenv("BENCH_SHORT") != nullptr);
        }
        auto bytes = engine::Resources::ReadFile(bundle);
        manifest = engine::Manifest::Of(
            std::span(reinterpret_cast<const std::uint8_t*>(bytes->data()), bytes->size()));
        auto opened = engine::Bundle::Open(bundle);
        for (const auto& name : opened->AssetNames()) {
            if (name.ends_with(".png")) {
                pngs.push_back(*opened->LoadAsset(name));
            }
        }
    }
    void MakeSynthetic(bool shortRun) {
        dir = fs::temp_directory_path() / ("corvellan-bench-bundle-" + std::to_string(::getpid()));
        fs::create_directories(dir);
        bundle = dir / "synthetic_01";
        std::mt19937 rng(7);
        engine::BundleWriter writer;
        (void)writer.Add("scene.json", std::string(R"({"name":"synthetic_01"})"));
        (void)writer.Add("background.png",
                         MakePng(shortRun ? 128 : 1024, shortRun ? 96 : 768, rng));
        for (int i = 0; i < 12; ++i) {
            (void)writer.Add("items/item_" + std::to_string(i) + ".png", MakePng(96, 96, rng));
        }
        (void)engine::AtomicFile::Write(bundle, *writer.Build());
    }
    ~Fixture() {
        if (!dir.empty()) {
            std::error_code ignored;
            fs::remove_all(dir, ignored);
        }
    }
};

Fixture& Shared() {
    static Fixture fixture;
    return fixture;
}

void Decode(const std::vector<std::uint8_t>& png) {
    SDL_RWops* rw = SDL_RWFromConstMem(png.data(), static_cast<int>(png.size()));
    SDL_Surface* surface = IMG_LoadPNG_RW(rw);
    SDL_RWclose(rw);
    benchmark::DoNotOptimize(surface);
    SDL_FreeSurface(surface);
}

void OpenAndDecode(const engine::Bundle& bundle) {
    for (const auto& name : bundle.AssetNames()) {
        auto data = bundle.LoadAsset(name);
        if (name.ends_with(".png")) {
            Decode(*data);
        }
    }
}

void BM_DecodePngsAlone(benchmark::State& state) {
    auto& f = Shared();
    for (auto _ : state) {
        for (const auto& png : f.pngs) {
            Decode(png);
        }
    }
}

void BM_OpenBundleAndDecode(benchmark::State& state) {
    auto& f = Shared();
    for (auto _ : state) {
        OpenAndDecode(*engine::Bundle::Open(f.bundle));
    }
}

void BM_OpenVerifiedAndDecode(benchmark::State& state) {
    auto& f = Shared();
    for (auto _ : state) {
        OpenAndDecode(*engine::Bundle::OpenVerified(f.bundle, f.manifest));
    }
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

BENCHMARK(BM_DecodePngsAlone)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenBundleAndDecode)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenVerifiedAndDecode)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadFileRaw)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenBundleReadAll)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();

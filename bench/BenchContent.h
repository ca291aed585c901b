/*
 * Locates a bundle from the running program's own place on disk, and draws pictures that it
 * encodes to PNG wholly in memory. An empty path from the lookup is a normal result, on which the
 * fixtures build a scene from generated pictures instead. The random generator comes in by
 * reference and advances with every pixel, so a fixed seed gives the same set only if sizes and
 * call order stay the same.
 */
#pragma once
// Inputs the content benchmarks share: a bundle of the built game and synthetic
// PNGs about as compressible as our drawings.

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <random>
#include <system_error>
#include <vector>

namespace bench_content {

// <build>/bench/bench_x → the first packaged bundle in <build>/content/streaming_assets.
inline std::filesystem::path BuiltBundle() {
    namespace fs = std::filesystem;
    std::error_code ec;
    const auto exe = fs::read_symlink("/proc/self/exe", ec);
    if (ec) {
        return {};
    }
    const auto dir =
        exe.parent_path().parent_path() / "content/streaming_assets/bundles/crimescenes";
    std::vector<fs::path> found;
    // A missing directory sets ec instead of throwing, so the loop is skipped and the result is an
    // empty path.
    for (auto it = fs::directory_iterator(dir, ec); !ec && it != fs::directory_iterator();
         it.increment(ec)) {
        if (it->path().extension() != ".manifest" && it->is_regular_file()) {
            found.push_back(it->path());
        }
    }
    // Directory order is unspecified; sorting makes every run pick the same bundle.
    std::ranges::sort(found);
    return found.empty() ? fs::path() : found.front();
}

// A synthetic PNG: smooth colour with some noise.
inline std::vector<std::uint8_t> MakePng(int w, int h, std::mt19937& rng) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    auto* px = static_cast<std::uint8_t*>(s->pixels);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            std::uint8_t* p = px + y * s->pitch + x * 4;
            const int n = static_cast<int>(rng() % 9);
            p[0] = static_cast<std::uint8_t>(x * 255 / w + n);
            p[1] = static_cast<std::uint8_t>(y * 255 / h + n);
            p[2] = static_cast<std::uint8_t>(((x / 40 + y / 40) % 2) * 90 + n);
            p[3] = 255;
        }
    }
    // The memory stream cannot grow, so the buffer exceeds the raw four bytes a pixel: 96×96 gets
    // 50176 bytes for 36864 of pixels.
    std::vector<std::uint8_t> out(static_cast<std::size_t>(w) * h * 5 + 4096);
    SDL_RWops* rw = SDL_RWFromMem(out.data(), static_cast<int>(out.size()));
    IMG_SavePNG_RW(s, rw, 0);
    // The stream position is the encoded length; the 0 passed to the save keeps the stream open to
    // read it.
    out.resize(static_cast<std::size_t>(SDL_RWtell(rw)));
    SDL_RWclose(rw);
    SDL_FreeSurface(s);
    return out;
}

}  // namespace bench_content

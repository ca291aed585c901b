// Start-up and memory of the whole game process against a bare SDL program.
//
//   BM_BareSdlFirstFrame  this program run again as a bare SDL program: the dummy video
//                         driver, a software renderer of the game's size, one frame, exit
//   BM_GameFirstFrame     corvellan --headless --frames 1 (a returning player's data folder)
//   BM_GameAutoplay       corvellan --headless --autoplay 5 (1 with BENCH_SHORT=1)
// Each iteration starts the process and waits for it: real time is start to exit. The
// counter peak_rss_mib is that process's own peak resident set (wait4).
// The bars: first frame ≤ 3× the bare program; autoplay's peak ≤ the bare program's
// peak + 1.5× the decoded pictures in use.

#include <SDL.h>
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

namespace fs = std::filesystem;

namespace {

constexpr const char* kBareFlag = "--bare-first-frame";

int BareFirstFrame() {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        return 1;
    }
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, 540, 960, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
    if (!renderer) {
        return 1;
    }
    SDL_SetRenderDrawColor(renderer, 27, 34, 51, 255);
    SDL_RenderClear(renderer);
    SDL_RenderPresent(renderer);
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
    SDL_Quit();
    return 0;
}

fs::path Self() {
    std::error_code ec;
    return fs::read_symlink("/proc/self/exe", ec);
}

// <build>/bench/bench_startup → <build>/corvellan
fs::path Game() {
    return Self().parent_path().parent_path() / "corvellan";
}

// Runs the command to its end; false when it could not start or failed.
bool Run(const std::vector<std::string>& args, long& peakKiB) {
    std::vector<char*> argv;
    for (const auto& a : args) {
        argv.push_back(const_cast<char*>(a.c_str()));
    }
    argv.push_back(nullptr);
    // The game's own output (the bot's lines) would mix with the table.
    posix_spawn_file_actions_t quiet;
    posix_spawn_file_actions_init(&quiet);
    posix_spawn_file_actions_addopen(&quiet, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argv[0], &quiet, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&quiet);
    if (spawned != 0) {
        return false;
    }
    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) != pid) {
        return false;
    }
    peakKiB = usage.ru_maxrss;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

void RunEach(benchmark::State& state, const std::vector<std::string>& args) {
    long peak = 0, largest = 0;
    for (auto _ : state) {
        if (!Run(args, peak)) {
            state.SkipWithError(("failed: " + args[0]).c_str());
            return;
        }
        largest = std::max(largest, peak);
    }
    state.counters["peak_rss_mib"] = static_cast<double>(largest) / 1024.0;
}

struct DataDir {
    fs::path path =
        fs::temp_directory_path() / ("corvellan-bench-startup-" + std::to_string(getpid()));
    DataDir() { fs::create_directories(path); }
    ~DataDir() {
        std::error_code ignored;
        fs::remove_all(path, ignored);
    }
};

DataDir& Data() {
    static DataDir dir;
    return dir;
}

void BM_BareSdlFirstFrame(benchmark::State& state) {
    RunEach(state, {Self().string(), kBareFlag});
}

void BM_GameFirstFrame(benchmark::State& state) {
    RunEach(state, {Game().string(), "--headless", "--frames", "1", "--data-dir",
                    Data().path.string(), "--log-level", "off"});
}

void BM_GameAutoplay(benchmark::State& state) {
    const bool brief = std::getenv("BENCH_SHORT") != nullptr;
    const fs::path dir = Data().path / "autoplay";
    RunEach(state, {Game().string(), "--headless", "--autoplay", brief ? "1" : "5", "--seed", "7",
                    "--data-dir", dir.string(), "--log-level", "off"});
    std::error_code ignored;
    fs::remove_all(dir, ignored);
}

BENCHMARK(BM_BareSdlFirstFrame)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_GameFirstFrame)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_GameAutoplay)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

}  // namespace

int main(int argc, char** argv) {
    if (argc > 1 && std::strcmp(argv[1], kBareFlag) == 0) {
        return BareFirstFrame();
    }
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

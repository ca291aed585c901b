// Start-up, exit and memory of the whole game process against a bare SDL program.
//
//   BM_BareSdlFirstFrame  bare_sdl_frame (beside this program, linked with SDL alone): the
//                         dummy video driver, a software renderer of the game's size, one
//                         frame, exit
//   BM_GameFirstFrame     corvellan --headless --frames 1 (a returning player's data folder)
//   BM_FirstFrameVsBare   the two above in turn, pair by pair: cpu_ratio is the median of
//                         the pairs' game/bare process CPU (user + system), so a machine
//                         whose speed drifts still compares
//   BM_GameAutoplay       corvellan --headless --autoplay 5 (1 with BENCH_SHORT=1)
// Each iteration starts the process and waits for it: real time is start to exit. The
// counter peak_rss_mib is that process's own peak resident set (wait4); exit_ms is the
// median time from the game's last frame (its --last-frame-stamp) to the process's end.
// BENCH_GAME=PATH measures another build of the game (default: the one beside this program).
// Autoplay also reports pictures_peak_mib (the most texture pixels alive at once, from the
// game's --picture-stats), the bare program's peak beside it, and peak_over_bar: its peak
// over bare + 1.5× pictures (at most 1 meets the bar).
// The bars: first frame ≤ 3× the bare program's CPU; exit ≤ 30 ms after the last frame;
// autoplay's peak ≤ the bare program's peak + 1.5× the decoded pictures in use.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

extern char** environ;

namespace fs = std::filesystem;

namespace {

fs::path Self() {
    std::error_code ec;
    return fs::read_symlink("/proc/self/exe", ec);
}

// <build>/bench/bench_startup → <build>/corvellan
fs::path Game() {
    if (const char* other = std::getenv("BENCH_GAME"); other && *other) {
        return other;
    }
    return Self().parent_path().parent_path() / "corvellan";
}

std::int64_t MonotonicNs() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

double Ms(const timeval& t) {
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_usec) / 1e3;
}

struct Finished {
    long peakKiB = 0;
    double cpuMs = 0.0;  // the child's user + system time
    std::int64_t endNs = 0;
};

// Runs the command to its end; nothing when it could not start or failed.
std::optional<Finished> Run(const std::vector<std::string>& args) {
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
        return std::nullopt;
    }
    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) != pid) {
        return std::nullopt;
    }
    Finished done{.peakKiB = usage.ru_maxrss,
                  .cpuMs = Ms(usage.ru_utime) + Ms(usage.ru_stime),
                  .endNs = MonotonicNs()};
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        return std::nullopt;
    }
    return done;
}

double Median(std::vector<double> values) {
    if (values.empty()) {
        return 0.0;
    }
    std::sort(values.begin(), values.end());
    const std::size_t mid = values.size() / 2;
    return values.size() % 2 ? values[mid] : (values[mid - 1] + values[mid]) / 2.0;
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

fs::path StampFile() {
    return Data().path / "last-frame.ns";
}

// Milliseconds from the game's last frame to `endNs`; nothing without a stamp.
std::optional<double> ExitMs(std::int64_t endNs) {
    std::ifstream in(StampFile());
    long long stamp = 0;
    if (!(in >> stamp) || stamp <= 0) {
        return std::nullopt;
    }
    return static_cast<double>(endNs - stamp) / 1e6;
}

std::vector<std::string> WithStamp(std::vector<std::string> args) {
    args.push_back("--last-frame-stamp");
    args.push_back(StampFile().string());
    return args;
}

// A program of its own: this one maps every library the benchmark links.
std::vector<std::string> BareArgs() {
    return {(Self().parent_path() / "bare_sdl_frame").string()};
}

std::vector<std::string> FirstFrameArgs() {
    return WithStamp({Game().string(), "--headless", "--frames", "1", "--data-dir",
                      Data().path.string(), "--log-level", "off"});
}

// Runs `args` once per iteration: peak_rss_mib, cpu_ms (median) and, for the game,
// exit_ms (median).
void RunEach(benchmark::State& state, const std::vector<std::string>& args, bool stamped) {
    long largest = 0;
    std::vector<double> cpu, exits;
    for (auto _ : state) {
        std::error_code ignored;
        fs::remove(StampFile(), ignored);
        auto done = Run(args);
        if (!done) {
            state.SkipWithError(("failed: " + args[0]).c_str());
            return;
        }
        largest = std::max(largest, done->peakKiB);
        cpu.push_back(done->cpuMs);
        if (auto exit = stamped ? ExitMs(done->endNs) : std::nullopt) {
            exits.push_back(*exit);
        }
    }
    state.counters["peak_rss_mib"] = static_cast<double>(largest) / 1024.0;
    state.counters["cpu_ms"] = Median(cpu);
    if (!exits.empty()) {
        state.counters["exit_ms"] = Median(exits);
    }
}

void BM_BareSdlFirstFrame(benchmark::State& state) {
    RunEach(state, BareArgs(), false);
}

void BM_GameFirstFrame(benchmark::State& state) {
    RunEach(state, FirstFrameArgs(), true);
}

void BM_FirstFrameVsBare(benchmark::State& state) {
    std::vector<double> ratios, wallRatios, exits;
    for (auto _ : state) {
        const auto bareStart = MonotonicNs();
        auto bare = Run(BareArgs());
        const auto gameStart = MonotonicNs();
        auto game = Run(FirstFrameArgs());
        if (!bare || !game || bare->cpuMs <= 0.0) {
            state.SkipWithError("a run failed (or the bare one took no measurable CPU)");
            return;
        }
        ratios.push_back(game->cpuMs / bare->cpuMs);
        wallRatios.push_back(static_cast<double>(game->endNs - gameStart) /
                             static_cast<double>(bare->endNs - bareStart));
        if (auto exit = ExitMs(game->endNs)) {
            exits.push_back(*exit);
        }
    }
    state.counters["cpu_ratio"] = Median(ratios);
    state.counters["wall_ratio"] = Median(wallRatios);
    if (!exits.empty()) {
        state.counters["exit_ms"] = Median(exits);
    }
}

// The memory bar of one autoplay run whose peak RunEach has counted.
void PictureCounters(benchmark::State& state, const fs::path& statsFile) {
    if (state.error_occurred()) {
        return;
    }
    std::ifstream in(statsFile);
    const auto stats = nlohmann::json::parse(in, nullptr, false);
    const auto bare = Run(BareArgs());
    if (stats.is_discarded() || !stats.contains("pictures_peak_bytes") || !bare) {
        state.SkipWithError("no picture figures from the game, or the bare program failed");
        return;
    }
    const double pictures = stats["pictures_peak_bytes"].get<double>() / (1024.0 * 1024.0);
    const double bareMib = static_cast<double>(bare->peakKiB) / 1024.0;
    state.counters["pictures_peak_mib"] = pictures;
    state.counters["bare_peak_rss_mib"] = bareMib;
    state.counters["peak_over_bar"] = state.counters["peak_rss_mib"] / (bareMib + 1.5 * pictures);
}

void BM_GameAutoplay(benchmark::State& state) {
    const bool brief = std::getenv("BENCH_SHORT") != nullptr;
    const fs::path dir = Data().path / "autoplay";
    const fs::path stats = Data().path / "pictures.json";
    RunEach(state,
            WithStamp({Game().string(), "--headless", "--autoplay", brief ? "1" : "5", "--seed",
                       "7", "--data-dir", dir.string(), "--log-level", "off", "--picture-stats",
                       stats.string()}),
            true);
    PictureCounters(state, stats);
    std::error_code ignored;
    fs::remove_all(dir, ignored);
}

BENCHMARK(BM_BareSdlFirstFrame)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_GameFirstFrame)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_GameAutoplay)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

}  // namespace

int main(int argc, char** argv) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    benchmark::RegisterBenchmark("BM_FirstFrameVsBare", BM_FirstFrameVsBare)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime()
        ->Iterations(std::getenv("BENCH_SHORT") ? 1 : 15);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

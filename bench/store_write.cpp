// Cost of one saved value: a KeyValueStore write against a bare SQLite
// transaction of the same row (WAL, synchronous=FULL), and the latency tail of
// a long run of writes, where a checkpoint in the caller's path would show.
//
//   StoreOverBare       both writes alternated in one loop, after a warm-up;
//                       counters give the medians and their ratio (target <= 1.5
//                       at gap_us:2000, writes spaced as the game spaces them;
//                       gap_us:0 shows an unbroken storm, where the store's log
//                       cannot start over and grows, and appending costs more)
//   StoreWriteBurst     10,000 writes back to back; p99_us target <= 1000
//   BareWriteBurst      the same through bare SQLite with its default automatic
//                       checkpoints, for contrast (its max shows the stall)
//
// Short run for CI: BENCH_SHORT=1 --benchmark_min_time=0.01 (a tenth of the warm-up and of
// the bursts: those figures are not measurements).
// Files go to a fresh folder under $TMPDIR (or /tmp): put that on the disk to measure.

#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "engine/store/KeyValueStore.h"
#include "engine/store/Sqlite.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// Every write waits for fsync: the full counts take half a minute.
const bool kShortRun = std::getenv("BENCH_SHORT") != nullptr;
const int kBurstWrites = kShortRun ? 1'000 : 10'000;

class BenchDir {
public:
    BenchDir() {
        std::string pattern = (fs::temp_directory_path() / "corvellan-bench-store-XXXXXX").string();
        if (::mkdtemp(pattern.data()) != nullptr) {
            path_ = pattern;
        }
    }
    ~BenchDir() {
        std::error_code ec;
        fs::remove_all(path_, ec);
    }
    bool ok() const { return !path_.empty(); }
    fs::path operator/(const char* name) const { return path_ / name; }

private:
    fs::path path_;
};

// The baseline: one explicit transaction around INSERT OR REPLACE of the same
// row into the same table, prepared once, nothing else around it.
class BareWriter {
public:
    explicit BareWriter(const fs::path& path) {
        sqlite3* raw = nullptr;
        const int rc = sqlite3_open(path.c_str(), &raw);
        db_.reset(raw);
        if (rc != SQLITE_OK) {
            return;
        }
        const char* setup =
            "PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL;"
            "CREATE TABLE IF NOT EXISTS kv(key TEXT PRIMARY KEY NOT NULL, value TEXT NOT NULL,"
            " type TEXT NOT NULL) WITHOUT ROWID;";
        ok_ = sqlite3_exec(db_.get(), setup, nullptr, nullptr, nullptr) == SQLITE_OK &&
              Prepare("BEGIN", begin_) && Prepare("COMMIT", commit_) &&
              Prepare("INSERT OR REPLACE INTO kv(key, value, type) VALUES(?1, ?2, ?3)", put_);
    }
    bool ok() const { return ok_; }

    bool Write(const std::string& key, const std::string& value) {
        sqlite3_stmt* put = put_.get();
        bool done = Step(begin_.get());
        sqlite3_bind_text(put, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        sqlite3_bind_text(put, 2, value.data(), static_cast<int>(value.size()), SQLITE_STATIC);
        sqlite3_bind_text(put, 3, "int", 3, SQLITE_STATIC);
        done = done && Step(put);
        return done && Step(commit_.get());
    }

private:
    bool Prepare(const char* sql, engine::sqlite::Statement& statement) {
        sqlite3_stmt* raw = nullptr;
        const int rc = sqlite3_prepare_v2(db_.get(), sql, -1, &raw, nullptr);
        statement.reset(raw);
        return rc == SQLITE_OK;
    }
    static bool Step(sqlite3_stmt* statement) {
        const int rc = sqlite3_step(statement);
        sqlite3_reset(statement);
        return rc == SQLITE_DONE;
    }

    engine::sqlite::Db db_;  // declared first: the statements go before it
    engine::sqlite::Statement begin_, put_, commit_;
    bool ok_ = false;
};

double Micros(Clock::duration d) {
    return std::chrono::duration<double, std::micro>(d).count();
}

double Percentile(std::vector<double> samples, double p) {
    if (samples.empty()) {
        return 0;
    }
    std::sort(samples.begin(), samples.end());
    const auto index = static_cast<std::size_t>(p * static_cast<double>(samples.size() - 1) + 0.5);
    return samples[std::min(index, samples.size() - 1)];
}

void ReportTail(benchmark::State& state, const std::vector<double>& micros) {
    state.counters["p50_us"] = Percentile(micros, 0.50);
    state.counters["p99_us"] = Percentile(micros, 0.99);
    state.counters["p999_us"] = Percentile(micros, 0.999);
    state.counters["max_us"] = Percentile(micros, 1.0);
}

// Arg: pause between write pairs, in microseconds, not counted. The game writes
// a handful of keys at a time with frames between; 0 is an unbroken storm.
void BM_StoreOverBare(benchmark::State& state) {
    const auto gap = std::chrono::microseconds(state.range(0));
    BenchDir dir;
    auto store = engine::KeyValueStore::Open(dir / "store.db");
    BareWriter bare(dir / "bare.db");
    if (!dir.ok() || !store || !bare.ok()) {
        state.SkipWithError("set-up failed");
        return;
    }
    // Past SQLite's first automatic checkpoint (1000 pages), so both logs are
    // being rewritten in place, as in a long session, rather than still growing.
    int n = 0;
    for (const int warmUp = kShortRun ? 150 : 1500; n < warmUp; ++n) {
        const std::string value = std::to_string(n);
        if (!store->SetInt("qourvane_tessary_level", n) ||
            !bare.Write("qourvane_tessary_level", value)) {
            state.SkipWithError("warm-up write failed");
            return;
        }
    }
    std::vector<double> storeMicros;
    std::vector<double> bareMicros;
    for (auto _ : state) {
        ++n;
        const std::string value = std::to_string(n);
        // Whichever goes first after a pause meets a colder machine: take turns.
        const bool storeFirst = n % 2 == 0;
        bool storeOk = true;
        bool bareOk = true;
        const auto timeStore = [&] {
            const auto t = Clock::now();
            storeOk = store->SetInt("qourvane_tessary_level", n).has_value();
            return Clock::now() - t;
        };
        const auto timeBare = [&] {
            const auto t = Clock::now();
            bareOk = bare.Write("qourvane_tessary_level", value);
            return Clock::now() - t;
        };
        const Clock::duration first = storeFirst ? timeStore() : timeBare();
        const Clock::duration second = storeFirst ? timeBare() : timeStore();
        if (!storeOk || !bareOk) {
            state.SkipWithError("write failed");
            break;
        }
        storeMicros.push_back(Micros(storeFirst ? first : second));
        bareMicros.push_back(Micros(storeFirst ? second : first));
        state.SetIterationTime(std::chrono::duration<double>(first + second).count());
        if (gap.count() > 0) {
            std::this_thread::sleep_for(gap);
        }
    }
    const double storeMedian = Percentile(storeMicros, 0.5);
    const double bareMedian = Percentile(bareMicros, 0.5);
    state.counters["store_median_us"] = storeMedian;
    state.counters["bare_median_us"] = bareMedian;
    state.counters["ratio"] = bareMedian > 0 ? storeMedian / bareMedian : 0;
}
BENCHMARK(BM_StoreOverBare)
    ->ArgName("gap_us")
    ->Arg(2000)
    ->Arg(0)
    ->MinTime(kShortRun ? 0.01 : 0.1)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

// A realistic mix of the game's keys and kinds, every write a new value.
void BM_StoreWriteBurst(benchmark::State& state) {
    const int writes = static_cast<int>(state.range(0));
    for (auto _ : state) {
        BenchDir dir;
        auto store = engine::KeyValueStore::Open(dir / "store.db");
        if (!dir.ok() || !store) {
            state.SkipWithError("set-up failed");
            return;
        }
        std::vector<double> micros;
        micros.reserve(static_cast<std::size_t>(writes));
        for (int i = 0; i < writes; ++i) {
            const std::string key = "savedata_key_" + std::to_string(i % 64);
            const auto t0 = Clock::now();
            bool ok = false;
            switch (i % 3) {
                case 0:
                    ok = store->SetInt(key, i).has_value();
                    break;
                case 1:
                    ok = store->SetFloat(key, static_cast<float>(i) * 0.5f).has_value();
                    break;
                default:
                    ok = store->SetString(key, "{\"day\":" + std::to_string(i) + "}").has_value();
                    break;
            }
            micros.push_back(Micros(Clock::now() - t0));
            if (!ok) {
                state.SkipWithError("write failed");
                return;
            }
        }
        ReportTail(state, micros);
    }
}
BENCHMARK(BM_StoreWriteBurst)
    ->Arg(kBurstWrites)
    ->Iterations(1)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

void BM_BareWriteBurst(benchmark::State& state) {
    const int writes = static_cast<int>(state.range(0));
    for (auto _ : state) {
        BenchDir dir;
        BareWriter bare(dir / "bare.db");
        if (!dir.ok() || !bare.ok()) {
            state.SkipWithError("set-up failed");
            return;
        }
        std::vector<double> micros;
        micros.reserve(static_cast<std::size_t>(writes));
        for (int i = 0; i < writes; ++i) {
            const std::string key = "savedata_key_" + std::to_string(i % 64);
            const std::string value = std::to_string(i);
            const auto t0 = Clock::now();
            const bool ok = bare.Write(key, value);
            micros.push_back(Micros(Clock::now() - t0));
            if (!ok) {
                state.SkipWithError("write failed");
                return;
            }
        }
        ReportTail(state, micros);
    }
}
BENCHMARK(BM_BareWriteBurst)
    ->Arg(kBurstWrites)
    ->Iterations(1)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

// Crash-trial driver: writes through the real key/value store or the real scene cache
// writer in a loop, printing "ack <n>" once step n is durable, until it is killed.
// scripts/crash-trials kills it with SIGKILL and then runs "check", which compares what
// is on disk with what was acknowledged. Every step is a pure function of the seed, so
// the checker can rebuild the expected state and the exact bytes of every file.
//
//   crash_driver run   <mode> <dir> <seed> [--kill-at <step>]
//   crash_driver check <mode> <dir> <seed> <driver output file>
//
// Modes: store, cache (the real writers) and store-inplace, cache-inplace (deliberately
// broken: the whole file rewritten in place, no transaction or temp file), which the
// check must catch.

#include <fcntl.h>
#include <signal.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/bundle/AtomicFile.h"
#include "engine/bundle/Bundle.h"
#include "engine/bundle/BundleWriter.h"
#include "engine/bundle/Manifest.h"
#include "engine/core/Log.h"
#include "engine/store/KeyValueStore.h"
#include "src/sources/FileUtils.h"

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

// --- deterministic steps -----------------------------------------------------------

std::uint64_t Mix(std::uint64_t x) {
    // Each operation here (adding a constant, xor with a right shift, multiplying by an odd
    // number) can be undone modulo 2^64, so different inputs give different outputs. Overflow
    // simply wraps, as the type is unsigned. Run and check must share these constants: a change
    // alters every generated step, and older run output can no longer be checked.
    x += 0x9e3779b97f4a7c15ull;
    x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9ull;
    x = (x ^ (x >> 27)) * 0x94d049bb133111ebull;
    return x ^ (x >> 31);
}

// Each draw replaces the state with its own mixed value, so the order of the draws is part of a
// step's definition. Below returns 0 to n - 1 and divides by n, so n must not be zero.
struct Rng {
    std::uint64_t state;
    std::uint64_t Next() { return state = Mix(state); }
    std::uint64_t Below(std::uint64_t n) { return Next() % n; }
};

// Every step gets a fresh generator, so step 500 can be rebuilt without producing the 499 before
// it. That is how the checker recreates a single cache version.
Rng StepRng(std::uint64_t seed, int step) {
    return Rng{Mix(seed * 1'000'003ull + static_cast<std::uint64_t>(step))};
}

// Store steps: one call of the store's API each. DeleteAll is the group of writes that
// must land whole or not at all.
using StoreValue = std::variant<int, float, std::string>;
using StoreState = std::map<std::string, StoreValue>;

// One store call as data, so the same step can be sent to the real store or applied to a map.
// Deletions carry a dummy 0 in value, which nobody reads.
struct StoreOp {
    enum Kind { SetInt, SetFloat, SetString, DeleteKey, DeleteAll } kind;
    std::string key;
    StoreValue value;
};

// Picks the operation from a draw of 0 to 99: 0-4 clears everything, 5-14 deletes a string key,
// 15-34 sets an int, 35-44 a float, and the remaining 55 values set a string. The key ranges (8
// ints, 4 floats, 24 strings) are repeated in ReadStore and must change together with it.
StoreOp StoreStep(std::uint64_t seed, int step) {
    Rng r = StepRng(seed, step);
    std::uint64_t pick = r.Below(100);
    if (pick < 5) {
        return {StoreOp::DeleteAll, {}, 0};
    }
    if (pick < 15) {
        // Deletes pick from the same 24 names that the string writes use, so a delete may hit a
        // key that is absent; Apply then leaves the map unchanged.
        return {StoreOp::DeleteKey, "s" + std::to_string(r.Below(24)), 0};
    }
    if (pick < 35) {
        return {StoreOp::SetInt, "i" + std::to_string(r.Below(8)), step};
    }
    if (pick < 45) {
        // Quarters have an exact float form at ordinary step counts, so the real store's value can
        // be compared for equality: step 7 stores 1.75.
        return {StoreOp::SetFloat, "f" + std::to_string(r.Below(4)),
                static_cast<float>(step) * 0.25f};
    }
    std::string key = "s" + std::to_string(r.Below(24));
    // The step number at the front makes each written text unique to its step; step 27 gives "27:"
    // and then 0 to 2999 letters 'b', as 27 % 26 is 1. No tab or line break can occur, which the
    // text format of the in-place writer relies on.
    std::string text = std::to_string(step) + ":";
    text.append(r.Below(3000), static_cast<char>('a' + step % 26));
    return {StoreOp::SetString, key, text};
}

// The model of what the store should do with an operation. The three Set kinds share the default
// branch, since the variant in op.value already carries the type; setting an existing key replaces
// both its value and its type.
void Apply(StoreState& state, const StoreOp& op) {
    switch (op.kind) {
        case StoreOp::DeleteAll:
            state.clear();
            break;
        case StoreOp::DeleteKey:
            state.erase(op.key);
            break;
        default:
            state[op.key] = op.value;
    }
}

// Replays steps 1 to steps from an empty store. Zero steps give an empty map, the expected state
// when the kill came before the first acknowledgement.
StoreState StoreAfter(std::uint64_t seed, int steps) {
    StoreState state;
    for (int n = 1; n <= steps; ++n) {
        Apply(state, StoreStep(seed, n));
    }
    return state;
}

// Cache steps: step n writes version n of one of a few scenes, replacing what was there.
constexpr int kSlots = 5;

// Uses the first draw of the step's generator. CacheStep must throw away that same draw, or the
// slot and the contents would depend on each other.
int CacheSlot(std::uint64_t seed, int step) {
    return static_cast<int>(StepRng(seed, step).Below(kSlots));
}

struct CachePair {
    Bytes bundle;
    std::string manifest;
};

// Builds the exact bundle and manifest of one step. The writer and the checker both call it, so
// BundleWriter must give identical bytes for identical input, or whole files would be reported as
// torn.
CachePair CacheStep(std::uint64_t seed, int step) {
    Rng r = StepRng(seed, step);
    r.Next();  // the slot
    engine::BundleWriter writer;
    std::string scene = "{\"step\":" + std::to_string(step) + "}";
    (void)writer.Add("scene.json", scene);
    // The size is 16384 plus 0 to 262143, rounded down to a multiple of 8, so between 16384 and
    // 278520 bytes. The rounding keeps the 8-byte copies below inside the buffer. The round
    // brackets matter too: braces would make a vector holding that one number.
    Bytes pad((16 * 1024 + r.Below(256 * 1024)) & ~std::uint64_t{7});
    for (std::size_t i = 0; i < pad.size(); i += 8) {
        std::uint64_t word = r.Next();
        std::memcpy(pad.data() + i, &word, 8);
    }
    (void)writer.Add("pad.png", pad, engine::BundleWriter::Compression::Store);
    auto bytes = writer.Build();
    if (!bytes) {
        std::fprintf(stderr, "crash_driver: cannot build a bundle: %s\n",
                     bytes.error().message.c_str());
        std::exit(3);
    }
    // Must come before the return, which moves the bundle's bytes away.
    std::string manifest = engine::Manifest::Of(*bytes).ToJson();
    return {std::move(*bytes), std::move(manifest)};
}

fs::path SlotPath(const fs::path& dir, int slot) {
    return dir / "bundles" / "crimescenes" / ("scene_" + std::to_string(slot));
}

// --- writers -------------------------------------------------------------------------

void Ack(int step) {
    // Large enough for any int: "ack ", at most ten digits for a positive step, the line break and
    // the terminating zero.
    char line[32];
    int len = std::snprintf(line, sizeof line, "ack %d\n", step);
    // One write(2) per line, no stdio buffer: a line is out before the next step starts.
    if (::write(STDOUT_FILENO, line, static_cast<std::size_t>(len)) != len) {
        // A missing or partial line would make the checker believe in fewer steps than were
        // finished, so the run stops here instead of going on.
        std::exit(4);
    }
}

[[noreturn]] void Die(const std::string& why) {
    std::fprintf(stderr, "crash_driver: %s\n", why.c_str());
    std::exit(2);
}

// Step n of --kill-at dies at one of three points, by n: before the write, after it
// but before its acknowledgement, or right after the acknowledgement.
void MaybeKill(int step, int killAt, int point) {
    // Step 7 dies at point 1, since 7 % 3 is 1: written, but not acknowledged. Steps start at 1,
    // so a killAt of -1 matches none and the run goes on until it is killed from outside. SIGKILL
    // cannot be caught, so no destructor or buffer flush runs.
    if (step == killAt && killAt % 3 == point) {
        ::kill(::getpid(), SIGKILL);
    }
}

// The deliberately broken writer: the whole state rewritten in place, line by line.
void WriteInPlace(const fs::path& path, const std::vector<std::string>& lines) {
    // O_TRUNC empties the file before the first line is written, so from here until the last write
    // the previous state is gone and only part of the new one exists.
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        Die("cannot open " + path.string());
    }
    for (const auto& line : lines) {
        if (::write(fd, line.data(), line.size()) != static_cast<ssize_t>(line.size())) {
            Die("cannot write " + path.string());
        }
    }
    ::close(fd);
}

// Gives the type word, a tab and the value; RunStore puts the key and another tab in front, so i3
// set at step 12 becomes the fields i3, int, 12. ReadStore splits on those tabs and needs the type
// word to restore the right variant alternative.
std::string Encode(const StoreValue& v) {
    if (const int* i = std::get_if<int>(&v)) {
        return "int\t" + std::to_string(*i);
    }
    if (const float* f = std::get_if<float>(&v)) {
        return "float\t" + std::to_string(*f);
    }
    return "string\t" + std::get<std::string>(v);
}

void RunStore(const fs::path& dir, std::uint64_t seed, int killAt, bool inPlace) {
    // Stays empty in the in-place mode, and the loop uses that to choose its writer.
    std::optional<engine::KeyValueStore> store;
    if (!inPlace) {
        auto opened = engine::KeyValueStore::Open(dir / "state.db");
        if (!opened) {
            Die(opened.error().message);
        }
        store.emplace(std::move(*opened));
    }
    StoreState state;
    // Has no end of its own: the loop stops by a kill, a failed write or a failed acknowledgement.
    // The order inside is the contract the checker rests on: write, then Ack, so an acknowledged
    // step is never one still waiting to be written.
    for (int n = 1;; ++n) {
        StoreOp op = StoreStep(seed, n);
        MaybeKill(n, killAt, 0);
        if (store) {
            engine::Result<void> done;
            switch (op.kind) {
                case StoreOp::SetInt:
                    done = store->SetInt(op.key, std::get<int>(op.value));
                    break;
                case StoreOp::SetFloat:
                    done = store->SetFloat(op.key, std::get<float>(op.value));
                    break;
                case StoreOp::SetString:
                    done = store->SetString(op.key, std::get<std::string>(op.value));
                    break;
                case StoreOp::DeleteKey:
                    done = store->DeleteKey(op.key);
                    break;
                case StoreOp::DeleteAll:
                    done = store->DeleteAll();
                    break;
            }
            if (!done) {
                Die("write failed: " + done.error().message);
            }
        } else {
            // Only this branch needs the running state, because it rewrites the whole file at each
            // step while the real store changes one key or clears all.
            Apply(state, op);
            std::vector<std::string> lines;
            for (const auto& [key, value] : state) {
                lines.push_back(key + "\t" + Encode(value) + "\n");
            }
            WriteInPlace(dir / "state.txt", lines);
        }
        MaybeKill(n, killAt, 1);
        Ack(n);
        MaybeKill(n, killAt, 2);
    }
}

void RunCache(const fs::path& dir, std::uint64_t seed, int killAt, bool inPlace) {
    // All slots share one parent folder, so creating that of slot 0 serves every slot.
    fs::create_directories(SlotPath(dir, 0).parent_path());
    for (int n = 1;; ++n) {
        // The pair is built before the first kill point, so a kill at point 0 leaves the disk as
        // the previous step left it.
        CachePair pair = CacheStep(seed, n);
        fs::path bundle = SlotPath(dir, CacheSlot(seed, n));
        fs::path manifest = engine::Manifest::PathFor(bundle);
        MaybeKill(n, killAt, 0);
        if (!inPlace) {
            const std::string& m = pair.manifest;
            // The bundle and its manifest go in as one call, bundle first. The spans point into
            // pair, which must stay alive until WriteAll returns.
            engine::AtomicFile::FileWrite files[] = {
                {bundle, pair.bundle},
                {manifest, std::span(reinterpret_cast<const std::uint8_t*>(m.data()), m.size())}};
            if (auto done = engine::AtomicFile::WriteAll(files); !done) {
                Die("write failed: " + done.error().message);
            }
        } else {
            std::vector<std::string> chunks;
            // Cuts the bundle into separate writes of at most 512 bytes, which gives a kill many
            // places to land: 1300 bytes become 512, 512 and 276.
            for (std::size_t at = 0; at < pair.bundle.size(); at += 512) {
                std::size_t len = std::min<std::size_t>(512, pair.bundle.size() - at);
                chunks.emplace_back(reinterpret_cast<const char*>(pair.bundle.data() + at), len);
            }
            WriteInPlace(bundle, chunks);
            WriteInPlace(manifest, {pair.manifest});
        }
        MaybeKill(n, killAt, 1);
        Ack(n);
        MaybeKill(n, killAt, 2);
    }
}

// --- checks --------------------------------------------------------------------------

int LastAck(const fs::path& output) {
    // A file that is missing or empty reads as empty text and gives 0, meaning no step was
    // acknowledged.
    std::ifstream in(output);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    int last = 0;
    std::size_t at = 0;
    while (true) {
        std::size_t end = text.find('\n', at);
        if (end == std::string::npos) {
            break;  // a line cut by the kill was never acknowledged
        }
        std::string line = text.substr(at, end - at);
        // Lines that do not begin with "ack " are skipped. With "ack 12", a line break and then a
        // cut "ack 1", the loop ends before the cut line and the result is 12.
        if (line.rfind("ack ", 0) == 0) {
            last = std::stoi(line.substr(4));
        }
        at = end + 1;
    }
    return last;
}

struct Sqlite3Closer {
    void operator()(sqlite3* db) const { sqlite3_close(db); }
};

std::string IntegrityCheck(const fs::path& db) {
    sqlite3* raw = nullptr;
    // Read-write access lets SQLite roll back or replay what the killed process left in its
    // journal. Without the create flag, a missing file is an error and not a new, empty database.
    int rc = sqlite3_open_v2(db.c_str(), &raw, SQLITE_OPEN_READWRITE, nullptr);
    // Takes ownership before rc is looked at, because SQLite usually hands out a connection even
    // when opening fails, and that one must be closed as well.
    std::unique_ptr<sqlite3, Sqlite3Closer> handle(raw);
    if (rc != SQLITE_OK) {
        return std::string("cannot open: ") + sqlite3_errstr(rc);
    }
    std::string result;
    // Called once per result row. A sound database gives the single row "ok"; several problem rows
    // are joined into one text, which then differs from "ok". Returning 0 asks SQLite to go on
    // with the next row.
    auto collect = [](void* out, int, char** values, char**) {
        *static_cast<std::string*>(out) += values[0] ? values[0] : "null";
        return 0;
    };
    char* error = nullptr;
    if (sqlite3_exec(raw, "PRAGMA integrity_check", collect, &result, &error) != SQLITE_OK) {
        result = std::string("integrity_check failed: ") + (error ? error : "?");
        sqlite3_free(error);
    }
    return result;
}

// Returns the state found on disk, or nullopt with the reason in why when the database is damaged
// or does not open. A store that was never created counts as empty, not as a failure, since the
// kill may come before the first write.
std::optional<StoreState> ReadStore(const fs::path& dir, bool inPlace, std::string& why) {
    StoreState state;
    if (inPlace) {
        std::ifstream in(dir / "state.txt");
        std::string line;
        while (std::getline(in, line)) {
            std::istringstream fields(line);
            std::string key, type, value;
            std::getline(fields, key, '\t');
            std::getline(fields, type, '\t');
            std::getline(fields, value);
            if (type == "int") {
                state[key] = std::stoi(value);
            } else if (type == "float") {
                state[key] = std::stof(value);
            } else if (type == "string") {
                state[key] = value;
            }
        }
        return state;
    }
    const fs::path db = dir / "state.db";
    if (!fs::exists(db)) {
        return state;
    }
    std::string integrity = IntegrityCheck(db);
    if (integrity != "ok") {
        why = "integrity_check: " + integrity;
        return std::nullopt;
    }
    int errors = 0;
    // Opening may succeed and still log an error, so errors logged during Open count as a failure
    // too. The listener refers to the local counter and is removed right after the call.
    int listener = engine::Log::AddListener([&](engine::LogLevel level, std::string_view) {
        errors += level == engine::LogLevel::Error;
    });
    auto store = engine::KeyValueStore::Open(db);
    engine::Log::RemoveListener(listener);
    if (!store || errors > 0) {
        why = "the store does not open cleanly";
        return std::nullopt;
    }
    // Every key the steps can touch, read back with its kind.
    for (int i = 0; i < 8; ++i) {
        std::string k = "i" + std::to_string(i);
        // HasKey decides presence, so the fallback passed to the getter is never mistaken for a
        // stored value.
        if (store->HasKey(k)) {
            state[k] = store->GetInt(k, -1);
        }
    }
    for (int i = 0; i < 4; ++i) {
        std::string k = "f" + std::to_string(i);
        if (store->HasKey(k)) {
            state[k] = store->GetFloat(k, -1.f);
        }
    }
    for (int i = 0; i < 24; ++i) {
        std::string k = "s" + std::to_string(i);
        if (store->HasKey(k)) {
            state[k] = store->GetString(k, "<absent>");
        }
    }
    return state;
}

// The real store must match exactly, in type and value. In the loose comparison, equal sizes plus
// every key of a being found in b mean that the key sets are the same.
bool SameState(const StoreState& a, const StoreState& b, bool inPlace) {
    if (!inPlace) {
        return a == b;
    }
    // The broken writer's floats go through text; compare them loosely.
    if (a.size() != b.size()) {
        return false;
    }
    for (const auto& [key, value] : a) {
        auto it = b.find(key);
        if (it == b.end() || it->second.index() != value.index()) {
            return false;
        }
        if (const float* f = std::get_if<float>(&value)) {
            // The tolerance is far below 0.25, the gap between the floats of neighbouring steps,
            // so it cannot hide a value from the wrong step.
            if (std::abs(*f - std::get<float>(it->second)) > 1e-3f) {
                return false;
            }
        } else if (value != it->second) {
            return false;
        }
    }
    return true;
}

// Returns the process exit code, 0 or 1. With 41 as the last acknowledgement, the state after 41
// or after 42 steps passes; 40 means an acknowledged write was lost. If step 42 changes nothing,
// such as deleting an absent key, the first comparison already matches.
int CheckStore(const fs::path& dir, std::uint64_t seed, int acked, bool inPlace) {
    std::string why;
    auto found = ReadStore(dir, inPlace, why);
    if (!found) {
        std::printf("FAIL acked=%d: %s\n", acked, why.c_str());
        return 1;
    }
    // The step in flight when the kill came may have landed (it was durable, only its
    // acknowledgement was not out yet): the state is after `acked` steps or one more.
    if (SameState(*found, StoreAfter(seed, acked), inPlace)) {
        std::printf("ok acked=%d state=acknowledged\n", acked);
        return 0;
    }
    if (SameState(*found, StoreAfter(seed, acked + 1), inPlace)) {
        std::printf("ok acked=%d state=in-flight step landed\n", acked);
        return 0;
    }
    std::printf(
        "FAIL acked=%d: the stored values are neither those after step %d nor after %d "
        "(%zu keys found, %zu expected)\n",
        acked, acked, acked + 1, found->size(), StoreAfter(seed, acked).size());
    return 1;
}

Bytes ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

int CheckCache(const fs::path& dir, std::uint64_t seed, int acked) {
    // The version of each slot after the acknowledged steps, and the in-flight step's slot.
    std::map<int, int> version;
    for (int n = 1; n <= acked; ++n) {
        // Later steps overwrite earlier ones, leaving the newest acknowledged version: if steps 1,
        // 2 and 3 go to slots 2, 0 and 2, slot 2 ends at version 3 and slot 0 at 2.
        version[CacheSlot(seed, n)] = n;
    }
    const int inFlight = acked + 1;
    const int inFlightSlot = CacheSlot(seed, inFlight);
    int failures = 0;
    bool dropped = false;
    auto fail = [&](const std::string& what) {
        std::printf("FAIL acked=%d: %s\n", acked, what.c_str());
        ++failures;
    };
    for (int slot = 0; slot < kSlots; ++slot) {
        fs::path bundle = SlotPath(dir, slot);
        fs::path manifest = engine::Manifest::PathFor(bundle);
        // Holds at most two versions: the acknowledged one and, for the slot being written at the
        // kill, the next. It is empty for a slot no step has reached, so a file found there is a
        // failure.
        std::vector<int> allowed;
        if (version.count(slot)) {
            allowed.push_back(version[slot]);
        }
        if (slot == inFlightSlot) {
            allowed.push_back(inFlight);
        }
        // Every file is whole: byte for byte one version the writer was given.
        auto wholeAs = [&](const fs::path& file, bool isBundle) -> int {
            if (!fs::exists(file)) {
                // Results are 0 for no file, the matching version, or -1 for bytes that match no
                // allowed version. Versions start at 1, so 0 is free to mean absent.
                return 0;
            }
            Bytes bytes = ReadAll(file);
            for (int v : allowed) {
                CachePair pair = CacheStep(seed, v);
                bool same = isBundle ? bytes == pair.bundle
                                     : std::string(bytes.begin(), bytes.end()) == pair.manifest;
                if (same) {
                    return v;
                }
            }
            return -1;
        };
        int bundleVersion = wholeAs(bundle, true);
        int manifestVersion = wholeAs(manifest, false);
        if (bundleVersion < 0) {
            fail(bundle.filename().string() + " is torn or holds bytes never written");
        }
        if (manifestVersion < 0) {
            fail(manifest.filename().string() + " is torn or holds bytes never written");
        }
        const bool cached = engine::Bundle::VerifyFiles(bundle, manifest).has_value();
        // Each file can be whole while the two come from different steps; such a pair must not
        // pass verification, or a reader would take the bundle as described by the wrong manifest.
        if (cached && bundleVersion != manifestVersion) {
            fail(bundle.filename().string() + " counts as cached with a foreign manifest");
        }
        // A slot the last step did not touch has no excuse: its acknowledged pair must verify and
        // be the newest version.
        if (slot != inFlightSlot && version.count(slot) &&
            (!cached || bundleVersion != version[slot])) {
            fail(bundle.filename().string() + ": acknowledged version " +
                 std::to_string(version[slot]) + " lost");
        }
        if (slot == inFlightSlot && !cached && (bundleVersion > 0 || manifestVersion > 0)) {
            dropped = true;  // replaced between the two renames: "not cached", fetched again
        }
    }
    if (failures == 0) {
        std::printf("ok acked=%d%s\n", acked, dropped ? " in-flight pair not cached" : "");
    }
    return failures == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    engine::Log::SetLevel(engine::LogLevel::Error);
    if (argc < 5) {
        std::fprintf(stderr,
                     "usage: crash_driver run <mode> <dir> <seed> [--kill-at <step>]\n"
                     "       crash_driver check <mode> <dir> <seed> <driver output>\n"
                     "modes: store cache store-inplace cache-inplace\n");
        return 2;
    }
    const std::string command = argv[1];
    const std::string mode = argv[2];
    const fs::path dir = argv[3];
    const std::uint64_t seed = std::strtoull(argv[4], nullptr, 10);
    // The mode is read by its two ends: the start picks store or cache, the ending picks the
    // writer. "store-inplace" gives both flags, "cache" neither.
    const bool inPlace = mode.ends_with("-inplace");
    const bool store = mode.starts_with("store");
    if (command == "run") {
        int killAt = -1;
        if (argc >= 7 && std::string_view(argv[5]) == "--kill-at") {
            killAt = std::atoi(argv[6]);
        }
        fs::create_directories(dir);
        if (store) {
            RunStore(dir, seed, killAt, inPlace);
        } else {
            RunCache(dir, seed, killAt, inPlace);
        }
        return 0;
    }
    if (command == "check" && argc >= 6) {
        // The seed must be the one given to the run, since all expected data is derived from it.
        // The cache check takes no inPlace flag because it compares raw bytes, whichever writer
        // made them.
        const int acked = LastAck(argv[5]);
        return store ? CheckStore(dir, seed, acked, inPlace) : CheckCache(dir, seed, acked);
    }
    std::fprintf(stderr, "crash_driver: unknown command %s\n", command.c_str());
    return 2;
}

// Durability of each acknowledged write, seen at the file system: a file layer under
// SQLite counts the syncs of the write-ahead log and the log writes no sync has covered
// yet, on the writing thread only (the checkpointer's thread syncs on its own).

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <functional>
#include <string>
#include <thread>

#include "engine/store/KeyValueStore.h"
#include "tests/engine/store/StoreTestSupport.h"

namespace {

using engine::KeyValueStore;

// The fields are plain, unlocked values because just the writer's thread changes the counts:
// CountedWal turns other threads away before they touch them. The writer's id is set before a
// store is opened, so those other threads read it without a race.
struct WalCounters {
    std::thread::id writer;
    int syncs = 0;           // log syncs on the writer's thread
    int unsyncedWrites = 0;  // log writes since the last log sync, writer's thread
};

WalCounters gCounters;

// SQLite keeps a pointer to the base and hands it back to every file method, which casts it to
// this type. The base must therefore stay the first member. The real file lives in the same block
// of memory, directly behind this struct, so it is never freed on its own.
struct CountingFile {
    sqlite3_file base;
    sqlite3_file* real;
    bool wal;
};

sqlite3_vfs* gReal = nullptr;
sqlite3_vfs gVfs;
sqlite3_io_methods gMethods;

sqlite3_file* Real(sqlite3_file* f) {
    return reinterpret_cast<CountingFile*>(f)->real;
}
// The thread check matters as much as the log flag: a sync by the checkpointer's thread would
// otherwise pass for one made by the write under test.
bool CountedWal(sqlite3_file* f) {
    return reinterpret_cast<CountingFile*>(f)->wal &&
           std::this_thread::get_id() == gCounters.writer;
}

// Just the real file is closed here; SQLite owns the memory of both and releases it itself.
int Close(sqlite3_file* f) {
    return Real(f)->pMethods->xClose(Real(f));
}
int Read(sqlite3_file* f, void* p, int n, sqlite3_int64 off) {
    return Real(f)->pMethods->xRead(Real(f), p, n, off);
}
// A failed write is passed on uncounted. The count goes up per call from SQLite, not per
// transaction, so one commit can add several.
int Write(sqlite3_file* f, const void* p, int n, sqlite3_int64 off) {
    const int rc = Real(f)->pMethods->xWrite(Real(f), p, n, off);
    if (rc == SQLITE_OK && CountedWal(f)) {
        ++gCounters.unsyncedWrites;
    }
    return rc;
}
int Truncate(sqlite3_file* f, sqlite3_int64 size) {
    return Real(f)->pMethods->xTruncate(Real(f), size);
}
int Sync(sqlite3_file* f, int flags) {
    const int rc = Real(f)->pMethods->xSync(Real(f), flags);
    if (rc == SQLITE_OK && CountedWal(f)) {
        ++gCounters.syncs;
        // One sync covers whatever was written to the log before it, so the count falls to zero
        // rather than by one: three writes and a sync leave one sync and no unsynced writes.
        gCounters.unsyncedWrites = 0;
    }
    return rc;
}
int FileSize(sqlite3_file* f, sqlite3_int64* size) {
    return Real(f)->pMethods->xFileSize(Real(f), size);
}
int Lock(sqlite3_file* f, int level) {
    return Real(f)->pMethods->xLock(Real(f), level);
}
int Unlock(sqlite3_file* f, int level) {
    return Real(f)->pMethods->xUnlock(Real(f), level);
}
int CheckReservedLock(sqlite3_file* f, int* out) {
    return Real(f)->pMethods->xCheckReservedLock(Real(f), out);
}
int FileControl(sqlite3_file* f, int op, void* arg) {
    return Real(f)->pMethods->xFileControl(Real(f), op, arg);
}
int SectorSize(sqlite3_file* f) {
    return Real(f)->pMethods->xSectorSize(Real(f));
}
int DeviceCharacteristics(sqlite3_file* f) {
    return Real(f)->pMethods->xDeviceCharacteristics(Real(f));
}
int ShmMap(sqlite3_file* f, int page, int size, int extend, void volatile** out) {
    return Real(f)->pMethods->xShmMap(Real(f), page, size, extend, out);
}
int ShmLock(sqlite3_file* f, int offset, int n, int flags) {
    return Real(f)->pMethods->xShmLock(Real(f), offset, n, flags);
}
void ShmBarrier(sqlite3_file* f) {
    Real(f)->pMethods->xShmBarrier(Real(f));
}
int ShmUnmap(sqlite3_file* f, int deleteFlag) {
    return Real(f)->pMethods->xShmUnmap(Real(f), deleteFlag);
}
int Fetch(sqlite3_file* f, sqlite3_int64 off, int n, void** out) {
    return Real(f)->pMethods->xFetch(Real(f), off, n, out);
}
int Unfetch(sqlite3_file* f, sqlite3_int64 off, void* p) {
    return Real(f)->pMethods->xUnfetch(Real(f), off, p);
}

int Open(sqlite3_vfs*, const char* name, sqlite3_file* f, int flags, int* outFlags) {
    auto* file = reinterpret_cast<CountingFile*>(f);
    // SQLite allocates szOsFile bytes for each file, which the constructor below sets to hold the
    // wrapper plus the real layer's own struct, so the space past the wrapper belongs to the real
    // file.
    file->real = reinterpret_cast<sqlite3_file*>(file + 1);
    file->wal = (flags & SQLITE_OPEN_WAL) != 0;
    const int rc = gReal->xOpen(gReal, name, file->real, flags, outFlags);
    // SQLite calls xClose after a failed open if pMethods is set. Following the real file keeps
    // Close from being called on a file that has no methods.
    file->base.pMethods = file->real->pMethods ? &gMethods : nullptr;
    return rc;
}

// Registered as the default for the test's lifetime, so the store opens through it.
class CountingVfs {
public:
    CountingVfs() {
        gReal = sqlite3_vfs_find(nullptr);
        // Starting from a copy leaves deleting, path handling, time and the rest with the real
        // layer; just opening is replaced.
        gVfs = *gReal;
        gVfs.zName = "corvellan-counting";
        gVfs.szOsFile = static_cast<int>(sizeof(CountingFile)) + gReal->szOsFile;
        gVfs.pNext = nullptr;
        gVfs.xOpen = Open;
        // Version 3 tells SQLite that the shared-memory and fetch methods are present; a
        // write-ahead log shared between connections needs the former. The forwarders call the
        // real methods unchecked, so the default layer must offer them too.
        gMethods = sqlite3_io_methods{3,
                                      Close,
                                      Read,
                                      Write,
                                      Truncate,
                                      Sync,
                                      FileSize,
                                      Lock,
                                      Unlock,
                                      CheckReservedLock,
                                      FileControl,
                                      SectorSize,
                                      DeviceCharacteristics,
                                      ShmMap,
                                      ShmLock,
                                      ShmBarrier,
                                      ShmUnmap,
                                      Fetch,
                                      Unfetch};
        // Counts start afresh for each test, and the constructing thread becomes the writer, so
        // the object must be built on the thread that will write.
        gCounters = {.writer = std::this_thread::get_id()};
        EXPECT_EQ(sqlite3_vfs_register(&gVfs, 1), SQLITE_OK);
    }
    ~CountingVfs() { sqlite3_vfs_unregister(&gVfs); }
};

struct WriteCase {
    const char* name;
    std::function<engine::Result<void>(KeyValueStore&)> write;
    bool writes;  // false: the key already holds it, nothing reaches the file
};

class WalSync : public ::testing::TestWithParam<WriteCase> {};

// A write that returned is in the log and the log is synced before the call returns:
// synchronous=NORMAL would leave it unsynced (lost on a power cut) and still answer.
TEST_P(WalSync, EachAcknowledgedWriteIsSyncedBeforeItReturns) {
    store_test::TempDir dir;
    // The order of these locals matters: the store is destroyed first and closes its files through
    // the layer, then the layer is unregistered, and last the directory goes.
    CountingVfs vfs;
    auto store = KeyValueStore::Open(dir / "kv.db");
    ASSERT_TRUE(store) << store.error().message;
    // This gives the same_value case its match: it sets the same key to 4 again and must cause no
    // sync.
    ASSERT_TRUE(store->SetInt("level", 4));
    ASSERT_TRUE(store->SetString("name", "kitchen"));
    for (int round = 0; round < 3; ++round) {
        const int before = gCounters.syncs;
        ASSERT_TRUE(GetParam().write(*store)) << "round " << round;
        if (GetParam().writes) {
            // At least one, not exactly one, because a case may commit more than once per round,
            // as deleted_key does. The zero below then shows that the last commit was covered as
            // well.
            EXPECT_GE(gCounters.syncs - before, 1) << "round " << round;
            EXPECT_EQ(gCounters.unsyncedWrites, 0) << "round " << round;
        } else {
            EXPECT_EQ(gCounters.syncs, before) << "round " << round;
        }
    }
}

// Raised before each use so that no round repeats a key or value: from 10, three rounds of
// new_keys write k11, k12 and k13. A repeated value would be skipped by the store and fail the
// sync check.
int gNext = 10;

INSTANTIATE_TEST_SUITE_P(
    Writes, WalSync,
    ::testing::Values(
        WriteCase{"new_keys",
                  [](KeyValueStore& s) { return s.SetInt("k" + std::to_string(++gNext), 1); },
                  true},
        WriteCase{"changed_value",
                  [](KeyValueStore& s) { return s.SetFloat("volume", 0.1f * ++gNext); }, true},
        WriteCase{"deleted_key",
                  [](KeyValueStore& s) {
                      (void)s.SetInt("gone", 1);
                      // The key is set again first so that every round has something to delete;
                      // just the deletion's result is returned and checked.
                      return s.DeleteKey("gone");
                  },
                  true},
        WriteCase{"same_value", [](KeyValueStore& s) { return s.SetInt("level", 4); }, false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace

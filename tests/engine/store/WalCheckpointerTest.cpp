#include "engine/store/WalCheckpointer.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <string>

#include "engine/store/KeyValueStore.h"
#include "tests/engine/store/StoreTestSupport.h"

namespace {

using namespace store_test;
using namespace std::chrono_literals;
using engine::KeyValueStore;
using engine::KeyValueStoreDef;

// Generous: a loaded CI machine may starve the checkpoint thread for a while.
constexpr auto kPatience = 60s;

KeyValueStoreDef Def(int walPages, std::chrono::milliseconds interval) {
    KeyValueStoreDef def;
    def.checkpoint.walPages = walPages;
    def.checkpoint.interval = interval;
    return def;
}

// What the main database file holds for `key`, read from a copy of it alone,
// without the log: proves a checkpoint has copied the write there.
std::string ValueInMainFile(const TempDir& dir, const std::string& key) {
    const fs::path copy = dir / "main-only.db";
    std::error_code ec;
    for (const char* suffix : {"", "-wal", "-shm"}) {
        fs::remove(copy.string() + suffix, ec);
    }
    fs::copy_file(dir / "kv.db", copy);
    sqlite3* db = nullptr;
    EXPECT_EQ(sqlite3_open(copy.c_str(), &db), SQLITE_OK);
    sqlite3_stmt* select = nullptr;
    std::string value = "<absent>";
    if (sqlite3_prepare_v2(db, "SELECT value FROM kv WHERE key = ?1", -1, &select, nullptr) ==
        SQLITE_OK) {
        sqlite3_bind_text(select, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
        if (sqlite3_step(select) == SQLITE_ROW) {
            value = reinterpret_cast<const char*>(sqlite3_column_text(select, 0));
        }
    }
    sqlite3_finalize(select);
    sqlite3_close(db);
    return value;
}

std::uintmax_t FileSize(const fs::path& path) {
    std::error_code ec;
    const auto size = fs::file_size(path, ec);
    return ec ? 0 : size;
}

TEST(WalCheckpointer, APassStartsWhenTheLogReachesThePageThreshold) {
    TempDir dir;
    auto opened = OpenOrDie(dir / "kv.db", Def(16, std::chrono::hours(1)));
    KeyValueStore store = std::move(opened);  // the commit hook must follow the move
    for (int i = 0; i < 40; ++i) {
        ASSERT_TRUE(store.SetInt("k" + std::to_string(i % 5), i));
    }
    ASSERT_TRUE(store.WaitUntilCheckpointed(kPatience));
    EXPECT_EQ(ValueInMainFile(dir, "k4"), "39");
}

TEST(WalCheckpointer, APassRunsOnTheIntervalBelowTheThreshold) {
    TempDir dir;
    KeyValueStore store = OpenOrDie(dir / "kv.db", Def(1 << 30, 20ms));
    ASSERT_TRUE(store.SetString("savedata_install_date", "638700000000000000"));
    ASSERT_TRUE(store.WaitUntilCheckpointed(kPatience));
    EXPECT_EQ(ValueInMainFile(dir, "savedata_install_date"), "638700000000000000");
}

TEST(WalCheckpointer, LogStaysBoundedOverManyWrites) {
    TempDir dir;
    constexpr int kBatches = 10;
    constexpr int kBatch = 200;
    // The threshold starts passes during a batch. A pass that completes among the
    // batch's last writes (the writer descheduled meanwhile) restarts the log, and
    // the writes after it stay under the threshold: the interval takes those.
    KeyValueStore store = OpenOrDie(dir / "kv.db", Def(32, 20ms));
    std::uintmax_t largest = 0;
    for (int b = 0; b < kBatches; ++b) {
        for (int i = 0; i < kBatch; ++i) {
            const int n = b * kBatch + i;
            ASSERT_TRUE(store.SetInt("key_" + std::to_string(n % 50), n));
        }
        ASSERT_TRUE(store.WaitUntilCheckpointed(kPatience)) << "batch " << b;
        largest = std::max(largest, FileSize(dir / "kv.db-wal"));
    }
    // A write here changes one page; unchecked, the log would hold all
    // kBatches * kBatch frames. Checked, it starts over after each batch.
    constexpr std::uintmax_t kFrame = 4096 + 24;
    EXPECT_GT(largest, 0u);
    EXPECT_LE(largest, 2 * (kBatch + 32) * kFrame);
    EXPECT_EQ(ValueInMainFile(dir, "key_49"), std::to_string(kBatches * kBatch - 1));
}

}  // namespace

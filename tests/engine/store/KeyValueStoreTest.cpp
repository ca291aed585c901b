/*
 * Exercises the key-value store against real SQLite files in a temporary folder. Most tests write
 * through one store, let its scope end so the connection closes, then open the same path again and
 * read, which shows what reached the disk rather than what was held in memory. Others prepare the
 * folder first with damaged files, a stray write-ahead log or a competing lock, and check both the
 * result and the number of error lines logged. The last test kills a writing process outright and
 * checks every write it had acknowledged.
 */
#include "engine/store/KeyValueStore.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <bit>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <mutex>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "tests/engine/store/StoreTestSupport.h"

namespace {

using namespace store_test;
using engine::KeyValueStore;
using engine::KeyValueStoreDef;

// Floats are compared by bit pattern because == would hide what matters here: NaN never equals
// itself, while -0.f equals 0.f.
std::uint32_t Bits(float f) {
    return std::bit_cast<std::uint32_t>(f);
}

TEST(KeyValueStore, ValuesOfEachKindSurviveReopen) {
    TempDir dir;
    // The edges of the float range: negative zero, the largest finite value, the smallest
    // subnormal (1e-45f rounds to it), infinity and NaN, beside ordinary values that have no exact
    // binary form.
    const std::vector<float> floats = {0.1f,
                                       -0.0f,
                                       3.4028235e38f,
                                       1e-45f,
                                       -123.456f,
                                       std::numeric_limits<float>::infinity(),
                                       std::numeric_limits<float>::quiet_NaN()};
    {
        KeyValueStore store = OpenOrDie(dir / "kv.db");
        ASSERT_TRUE(store.SetInt("min", INT_MIN));
        ASSERT_TRUE(store.SetInt("max", INT_MAX));
        for (std::size_t i = 0; i < floats.size(); ++i) {
            ASSERT_TRUE(store.SetFloat("f" + std::to_string(i), floats[i]));
        }
        // Too large for a 32-bit int, so a number like this is kept as a string and must come back
        // digit for digit.
        ASSERT_TRUE(store.SetString("ticks", "638700000000000000"));
        ASSERT_TRUE(store.SetString("empty", ""));
        ASSERT_TRUE(store.Save());
    }
    // The last connection to close folds the log into the file.
    EXPECT_FALSE(fs::exists(dir / "kv.db-wal"));
    KeyValueStore store = OpenOrDie(dir / "kv.db");
    // The default of 7 differs from both stored values, so a lost key cannot pass for a found one.
    EXPECT_EQ(store.GetInt("min", 7), INT_MIN);
    EXPECT_EQ(store.GetInt("max", 7), INT_MAX);
    for (std::size_t i = 0; i < floats.size(); ++i) {
        EXPECT_EQ(Bits(store.GetFloat("f" + std::to_string(i), 9.f)), Bits(floats[i])) << i;
    }
    EXPECT_EQ(store.GetString("ticks"), "638700000000000000");
    // HasKey tells a stored empty string from an absent key. The "default" passed on the next line
    // must not replace it either.
    EXPECT_TRUE(store.HasKey("empty"));
    EXPECT_EQ(store.GetString("empty", "default"), "");
}

// The game closes without folding the log in, to exit sooner: nothing written may be lost,
// and the next store to close normally folds it in after all.
TEST(KeyValueStore, ClosingWithoutFoldingKeepsTheLogAndEveryWrite) {
    TempDir dir;
    const KeyValueStoreDef keepLog{.checkpoint = {.foldLogOnClose = false}};
    // Each round opens on the log the round before left behind and overwrites the same keys, so
    // only the values of round 2 may be seen at the end.
    for (int round = 0; round < 3; ++round) {
        KeyValueStore store = OpenOrDie(dir / "kv.db", keepLog);
        for (int i = 0; i < 50; ++i) {
            ASSERT_TRUE(store.SetInt("k" + std::to_string(i), round * 100 + i));
        }
        ASSERT_TRUE(store.SetString("round", std::to_string(round)));
        // k0 is set and deleted again in every round, so the deletion too has to be found in the
        // log.
        ASSERT_TRUE(store.DeleteKey("k0"));
    }
    EXPECT_TRUE(fs::exists(dir / "kv.db-wal"));
    {
        // Opened with the default settings, this store first reads everything through the log,
        // then folds it in when its scope ends.
        KeyValueStore store = OpenOrDie(dir / "kv.db");
        EXPECT_EQ(store.GetString("round", ""), "2");
        EXPECT_FALSE(store.HasKey("k0"));
        for (int i = 1; i < 50; ++i) {
            // Round 2 wrote 2 * 100 + i, so k1 holds 201 and k49 holds 249.
            EXPECT_EQ(store.GetInt("k" + std::to_string(i), -1), 200 + i);
        }
    }
    EXPECT_FALSE(fs::exists(dir / "kv.db-wal"));
    // With the log gone, this value can only come from the database file itself.
    KeyValueStore store = OpenOrDie(dir / "kv.db");
    EXPECT_EQ(store.GetInt("k49", -1), 249);
}

TEST(KeyValueStore, AbsentKeysAndOtherKindsGiveTheDefault) {
    TempDir dir;
    KeyValueStore store = OpenOrDie(dir / "kv.db");
    ASSERT_TRUE(store.SetInt("i", 5));
    ASSERT_TRUE(store.SetFloat("f", 2.5f));
    ASSERT_TRUE(store.SetString("s", "12"));

    struct Case {
        const char* key;
        int asInt;
        float asFloat;
        std::string asString;
    };
    // Defaults: -1, -1.5f, "d". Nothing is converted between kinds.
    const Case cases[] = {
        {"i", 5, -1.5f, "d"},
        {"f", -1, 2.5f, "d"},
        {"s", -1, -1.5f, "12"},
        {"absent", -1, -1.5f, "d"},
    };
    // Each key is read as all three kinds. The string "12" would parse as a number, yet GetInt
    // must still give -1, because the stored kind decides and not the text.
    for (const Case& c : cases) {
        EXPECT_EQ(store.GetInt(c.key, -1), c.asInt) << c.key;
        EXPECT_EQ(store.GetFloat(c.key, -1.5f), c.asFloat) << c.key;
        EXPECT_EQ(store.GetString(c.key, "d"), c.asString) << c.key;
    }
    EXPECT_TRUE(store.HasKey("f"));
    EXPECT_FALSE(store.HasKey("absent"));
    // Without a default argument, an absent key reads as 0 or as an empty string.
    EXPECT_EQ(store.GetInt("absent"), 0);
    EXPECT_EQ(store.GetString("absent"), "");
}

TEST(KeyValueStore, OverwritesAndDeletesPersist) {
    TempDir dir;
    {
        KeyValueStore store = OpenOrDie(dir / "kv.db");
        ASSERT_TRUE(store.SetInt("level", 3));
        ASSERT_TRUE(store.SetInt("level", 4));
        ASSERT_TRUE(store.SetInt("kind", 1));
        ASSERT_TRUE(store.SetString("kind", "now text"));  // a setter replaces the kind
        ASSERT_TRUE(store.SetFloat("zero", 0.f));
        ASSERT_TRUE(store.SetFloat("zero", -0.f));  // same value by ==, different stored form
        ASSERT_TRUE(store.SetInt("gone", 1));
        ASSERT_TRUE(store.DeleteKey("gone"));
        // Deleting a key that does not exist counts as success, so callers need not check HasKey
        // first.
        ASSERT_TRUE(store.DeleteKey("never there"));
        EXPECT_FALSE(store.HasKey("gone"));
    }
    {
        KeyValueStore store = OpenOrDie(dir / "kv.db");
        EXPECT_EQ(store.GetInt("level"), 4);
        // The int was replaced by a string under the same key, so reading it as an int gives the
        // default and not the old 1.
        EXPECT_EQ(store.GetInt("kind", -1), -1);
        EXPECT_EQ(store.GetString("kind"), "now text");
        EXPECT_EQ(Bits(store.GetFloat("zero", 1.f)), Bits(-0.f));
        EXPECT_FALSE(store.HasKey("gone"));
        ASSERT_TRUE(store.DeleteAll());
        EXPECT_FALSE(store.HasKey("level"));
        // A write after DeleteAll must outlive it: on reopening, "after" is there and the older
        // keys are not.
        ASSERT_TRUE(store.SetInt("after", 1));
    }
    KeyValueStore store = OpenOrDie(dir / "kv.db");
    EXPECT_FALSE(store.HasKey("level"));
    EXPECT_FALSE(store.HasKey("kind"));
    EXPECT_EQ(store.GetInt("after"), 1);
}

TEST(KeyValueStore, KeysAndValuesAreStoredVerbatim) {
    TempDir dir;
    const std::vector<std::string> keys = {
        "it's",
        "say \"hi\"",
        "x'); DROP TABLE kv; --",
        "' OR '1'='1",
        "%_*?[]\\",
        "ключ_уровня",
        "🎮 level",
        "",
        std::string("nul\0inside", 10),
        "line\nbreak\ttab",
        std::string(5000, 'k'),
        "quorvane_music_on",
        "QUORVANE_MUSIC_ON",  // keys are case-sensitive
    };
    {
        KeyValueStore store = OpenOrDie(dir / "kv.db");
        for (std::size_t i = 0; i < keys.size(); ++i) {
            // Each string is stored under the one before it in the list, and the last key takes
            // the first string, so every entry is tried both as a key and as a value.
            ASSERT_TRUE(store.SetString(keys[i], keys[(i + 1) % keys.size()])) << i;
        }
    }
    KeyValueStore store = OpenOrDie(dir / "kv.db");
    for (std::size_t i = 0; i < keys.size(); ++i) {
        EXPECT_EQ(store.GetString(keys[i], "missing"), keys[(i + 1) % keys.size()]) << i;
    }
    // "nul" would be found if a key were cut at its zero byte, and "it" if one were cut at its
    // quote.
    EXPECT_FALSE(store.HasKey("nul"));
    EXPECT_FALSE(store.HasKey("it"));

    // Counts the rows over a separate connection while the store is open. Keys merged into one
    // row, such as the two that differ only in case, would make the count smaller than the list.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open((dir / "kv.db").c_str(), &db), SQLITE_OK);
    sqlite3_stmt* count = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT count(*) FROM kv", -1, &count, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_step(count), SQLITE_ROW);
    EXPECT_EQ(sqlite3_column_int(count, 0), static_cast<int>(keys.size()));
    sqlite3_finalize(count);
    sqlite3_close(db);
}

TEST(KeyValueStore, RowsThatDoNotReadAsTheirKindAreKeptAsStrings) {
    TempDir dir;
    const fs::path path = dir / "kv.db";
    { KeyValueStore store = OpenOrDie(path); }
    RawExec(path,
            "INSERT INTO kv VALUES('bad_int', '12abc', 'int'), ('bad_float', '', 'float'),"
            " ('odd_kind', 'x', 'blob'), ('good', '7', 'int')");
    // Listening starts before the open, because the bad rows are reported while the store is
    // opened or read. The three of them together may give only one error line.
    ErrorLines errors;
    KeyValueStore store = OpenOrDie(path);
    EXPECT_EQ(store.GetInt("good"), 7);
    EXPECT_EQ(store.GetInt("bad_int", -1), -1);
    EXPECT_EQ(store.GetString("bad_int"), "12abc");
    EXPECT_EQ(store.GetFloat("bad_float", 2.f), 2.f);
    EXPECT_EQ(store.GetString("odd_kind"), "x");
    EXPECT_EQ(errors.lines().size(), 1u);
    ASSERT_TRUE(store.SetInt("bad_int", 3));  // and can be written over
    EXPECT_EQ(store.GetInt("bad_int"), 3);
}

// A store with enough rows to span several pages, as a base for damage.
std::string RealStoreBytes(const TempDir& dir) {
    // The file is named source.db so that it is not picked up by searches for names starting with
    // "kv.db.corrupt-".
    const fs::path path = dir / "source.db";
    {
        KeyValueStore store = OpenOrDie(path);
        for (int i = 0; i < 400; ++i) {
            EXPECT_TRUE(store.SetString("key_" + std::to_string(i), std::string(60, 'v')));
        }
    }  // closing the last connection folds the log into the file
    return ReadFile(path);
}

TEST(KeyValueStore, UnusableFilesAreMovedAsideAndReplacedByAnEmptyStore) {
    struct Case {
        const char* name;
        std::function<void(const TempDir&, const fs::path&)> make;
    };
    const Case cases[] = {
        {"garbage bytes",
         [](const TempDir&, const fs::path& p) {
             // The bytes follow a fixed formula, so each run sees the same file. It starts with 13
             // and 151, which is not the text that opens an SQLite file.
             std::string bytes(8192, '\0');
             for (std::size_t i = 0; i < bytes.size(); ++i) {
                 bytes[i] = static_cast<char>((i * 7919 + 13) % 251);
             }
             WriteFile(p, bytes);
         }},
        {"plain text",
         [](const TempDir&, const fs::path& p) { WriteFile(p, "{\"level\": 12}\n"); }},
        {"truncated store",
         [](const TempDir& d, const fs::path& p) {
             std::string bytes = RealStoreBytes(d);
             // Half the pages plus 100 bytes: the header is intact but describes a longer file,
             // and the cut falls inside a page.
             WriteFile(p, bytes.substr(0, bytes.size() / 2 + 100));
         }},
        {"damaged page",
         [](const TempDir& d, const fs::path& p) {
             std::string bytes = RealStoreBytes(d);
             // Page 2 onward: overwrite a b-tree page header.
             for (std::size_t i = 4096; i < 4096 + 12; ++i) {
                 bytes[i] = '\xee';
             }
             WriteFile(p, bytes);
         }},
        {"foreign kv table",
         [](const TempDir&, const fs::path& p) {
             // This is a sound SQLite file whose kv table has other columns, so checking the file
             // for damage alone would not turn it away.
             RawExec(p, "CREATE TABLE kv(id INTEGER PRIMARY KEY, blob BLOB)");
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const fs::path path = dir / "kv.db";
        c.make(dir, path);
        const std::string original = ReadFile(path);

        // Created after the file is made, so only lines logged by the opens below are counted.
        ErrorLines errors;
        {
            KeyValueStore store = OpenOrDie(path);
            // The truncated and damaged cases did hold key_1 once. The new store starts empty and
            // takes nothing over from the old file.
            EXPECT_FALSE(store.HasKey("key_1"));
            ASSERT_TRUE(store.SetInt("fresh", 1));
        }
        ASSERT_EQ(errors.lines().size(), 1u);
        EXPECT_NE(errors.lines()[0].find("moved to"), std::string::npos) << errors.lines()[0];

        std::vector<fs::path> aside;  // a -wal may go with it
        for (const auto& p : FilesStartingWith(dir.path(), "kv.db.corrupt-")) {
            if (!p.string().ends_with("-wal")) {
                aside.push_back(p);
            }
        }
        ASSERT_EQ(aside.size(), 1u);
        // Compared inside EXPECT_TRUE so that a mismatch prints a short message and not kilobytes
        // of binary data.
        EXPECT_TRUE(ReadFile(aside[0]) == original) << "bytes changed";

        KeyValueStore reopened = OpenOrDie(path);
        EXPECT_EQ(reopened.GetInt("fresh"), 1);
        // The count is still one: the replacement is a normal store, and opening it again reports
        // nothing.
        EXPECT_EQ(errors.lines().size(), 1u);
    }
}

// Leaves beside `name` the -wal and -shm of another store copied while it was
// open, so the log holds a write ("resurrected") found in no database file.
void PlantForeignLog(const TempDir& dir, const std::string& name) {
    const fs::path source = dir / "source.db";
    {
        KeyValueStore store = OpenOrDie(source);
        ASSERT_TRUE(store.SetInt("settled", 1));
    }
    // Limits this high, 2^30 pages and one hour, keep the checkpointer from moving the write out
    // of the log before it is copied.
    KeyValueStoreDef neverCheckpoint;
    neverCheckpoint.checkpoint.walPages = 1 << 30;
    neverCheckpoint.checkpoint.interval = std::chrono::hours(1);
    KeyValueStore store = OpenOrDie(source, neverCheckpoint);
    ASSERT_TRUE(store.SetInt("resurrected", 1));
    // The copies must be made while the store is open, since closing it would fold the log into
    // source.db and remove it.
    fs::copy_file(dir / "source.db-wal", dir / (name + "-wal"));
    fs::copy_file(dir / "source.db-shm", dir / (name + "-shm"));
}

TEST(KeyValueStore, LogOfAnUnusableFileIsNotReplayedIntoTheNewStore) {
    TempDir dir;
    const fs::path path = dir / "kv.db";
    PlantForeignLog(dir, "kv.db");
    WriteFile(path, std::string(4096, 'x'));
    // Read before the open, which moves the log away.
    const std::string staleLog = ReadFile(dir / "kv.db-wal");

    KeyValueStore store = OpenOrDie(path);
    EXPECT_FALSE(store.HasKey("resurrected"));
    const auto aside = FilesStartingWith(dir.path(), "kv.db.corrupt-");
    ASSERT_EQ(aside.size(), 2u);  // the file and its log, side by side
    bool logKept = false;
    // A directory listing has no fixed order, so both files are looked at and one must be the log
    // with its bytes unchanged.
    for (const auto& p : aside) {
        logKept |= p.string().ends_with("-wal") && ReadFile(p) == staleLog;
    }
    EXPECT_TRUE(logKept);
}

// Here there is a log but no kv.db at all. The log goes under a "stale" name, and as no database
// was lost, nothing is logged as an error.
TEST(KeyValueStore, LeftoverLogWithoutItsDatabaseIsSetAside) {
    TempDir dir;
    PlantForeignLog(dir, "kv.db");
    ErrorLines errors;
    KeyValueStore store = OpenOrDie(dir / "kv.db");
    EXPECT_FALSE(store.HasKey("resurrected"));
    EXPECT_EQ(FilesStartingWith(dir.path(), "kv.db.stale-").size(), 1u);
    EXPECT_TRUE(errors.lines().empty());
}

TEST(KeyValueStore, UnwritableLocationIsAnErrorValue) {
    TempDir dir;
    WriteFile(dir / "plain-file", "not a folder");
    fs::create_directories(dir / "a-folder");
    struct Case {
        const char* name;
        fs::path path;
    };
    // /proc takes no new files even from root, so this case holds where permission bits would not.
    std::vector<Case> cases = {
        {"folder is a file", dir / "plain-file" / "kv.db"},
        {"path is a folder", dir / "a-folder"},
        {"folder refuses new files", "/proc/corvellan-kv.db"},
    };
    if (::geteuid() != 0) {  // root writes through permission bits
        fs::create_directories(dir / "read-only");
        fs::permissions(dir / "read-only", fs::perms::owner_read | fs::perms::owner_exec);
        cases.push_back({"read-only folder", dir / "read-only" / "kv.db"});
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ErrorLines errors;
        auto store = KeyValueStore::Open(c.path);
        ASSERT_FALSE(store.has_value());
        EXPECT_FALSE(store.error().message.empty());
        EXPECT_EQ(errors.lines().size(), 1u);
    }
    std::error_code ec;
    // Gives the owner full access again before the folder is cleaned up. The error code absorbs
    // the failure when the test ran as root and the folder was never made.
    fs::permissions(dir / "read-only", fs::perms::owner_all, ec);
}

TEST(KeyValueStore, FailedWriteIsAValueAndLeavesTheValueAsItWas) {
    TempDir dir;
    KeyValueStoreDef def;
    // The lock is held for the whole attempt, so each write waits out its full timeout. Ten
    // milliseconds keeps the test quick.
    def.busyTimeoutMs = 10;
    KeyValueStore store = OpenOrDie(dir / "kv.db", def);
    ASSERT_TRUE(store.SetInt("level", 3));

    // Another process holding the write lock is the one thing a write must wait for.
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open((dir / "kv.db").c_str(), &other), SQLITE_OK);
    // BEGIN IMMEDIATE takes the write lock at once, without changing a row. In WAL mode readers
    // are not blocked by it.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);

    ErrorLines errors;
    auto written = store.SetInt("level", 4);
    EXPECT_FALSE(written.has_value());
    // A refused write must not show in later reads: the value stays 3, and the refused delete
    // leaves the key in place.
    EXPECT_EQ(store.GetInt("level"), 3);
    EXPECT_FALSE(store.DeleteKey("level").has_value());
    EXPECT_TRUE(store.HasKey("level"));
    EXPECT_EQ(errors.lines().size(), 2u);

    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    ASSERT_TRUE(store.SetInt("level", 5));  // the store recovers once the lock is gone
    EXPECT_EQ(store.GetInt("level"), 5);
}

TEST(KeyValueStore, WritesThatReturnedSurviveAKilledProcess) {
    TempDir dir;
    const fs::path path = dir / "kv.db";
    // The child sends a number through this pipe only after both of its writes have returned, so
    // each number received stands for writes that must survive.
    int acks[2];
    ASSERT_EQ(::pipe(acks), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::close(acks[0]);
        auto store = KeyValueStore::Open(path);
        // The child leaves with _exit so that it does not run the parent's exit handlers or test
        // reporting. Codes 2, 3 and 4 tell a failed open, store write and pipe write apart.
        if (!store) {
            ::_exit(2);
        }
        for (std::int32_t i = 0;; ++i) {
            if (!store->SetInt("k" + std::to_string(i), i) || !store->SetInt("last", i)) {
                ::_exit(3);
            }
            if (::write(acks[1], &i, sizeof i) != sizeof i) {
                ::_exit(4);
            }
        }
    }
    ::close(acks[1]);
    std::int32_t acked = -1;
    std::int32_t n = 0;
    while (acked < 300 && ::read(acks[0], &n, sizeof n) == sizeof n) {
        acked = n;
    }
    ::kill(child, SIGKILL);
    // The parent has closed its own write end, so read returns 0 once the child is dead and the
    // pipe is empty, and the loop ends.
    while (::read(acks[0], &n, sizeof n) == sizeof n) {  // acks sent before the kill landed
        acked = n;
    }
    ::close(acks[0]);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "child ended by itself, status " << status;
    ASSERT_GE(acked, 300);

    KeyValueStore store = OpenOrDie(path);
    // May be larger than acked: if the kill lands after "last" became 305 but before 305 was sent,
    // acked is 304.
    EXPECT_GE(store.GetInt("last", -1), acked);
    for (std::int32_t i = 0; i <= acked; ++i) {
        ASSERT_EQ(store.GetInt("k" + std::to_string(i), -1), i);
    }
}

}  // namespace

#pragma once
// Copies a store's write-ahead log back into its database file on a thread of
// its own, with a connection of its own, so the thread that writes never pays
// for a checkpoint (one stalls a write for 10-25 ms on a phone-class disk).
//
// Checkpoints are PASSIVE: they never take the write lock, so a write running
// at the same time goes on untouched. A pass starts when a commit reports the
// log at or past `walPages`, or every `interval` while new commits came in,
// and while writes keep coming during passes, further passes follow
// `retryDelay` apart, doubling up to 16 times that, until one copies the whole log.
// The writer starts the log again from its beginning on its first commit after
// a complete pass, which keeps the log bounded as long as writes pause now and
// then; under a long unbroken burst it grows until the burst pauses. The file
// is never cut back while the store is open (truncating a 40 MB log inside a
// write took 30-45 ms here); it keeps its largest size until the last
// connection closes, which folds the log in and deletes it (unless foldLogOnClose is off:
// then the log stays for the next open).

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <thread>

#include "engine/core/Error.h"
#include "engine/store/Sqlite.h"

namespace engine {

struct WalCheckpointerDef {
    int walPages = 256;  // pages in the log that start a pass (a page is 4 KiB by default)
    std::chrono::milliseconds interval{5000};
    std::chrono::milliseconds retryDelay{25};  // first gap between passes while writes go on
    int busyTimeoutMs = 1000;
    // False: the log stays beside the file when the store closes (every commit in it is
    // already durable) and the next Open reads it back. Spares the exit the closing
    // checkpoint's syncs and the deletion of the log.
    bool foldLogOnClose = true;
};

class WalCheckpointer {
public:
    // Opens the second connection and starts the thread.
    static Result<std::unique_ptr<WalCheckpointer>> Start(const std::filesystem::path& path,
                                                          WalCheckpointerDef def = {});
    // Stops the thread (a pass under way finishes first) and closes the connection.
    ~WalCheckpointer();

    WalCheckpointer(const WalCheckpointer&) = delete;
    WalCheckpointer& operator=(const WalCheckpointer&) = delete;

    // For the writing connection's sqlite3_wal_hook: called on the writer's
    // thread after each commit with the pages now in the log. Never blocks on
    // a pass.
    void OnCommit(int walPages);

    // Waits until every commit reported so far has been copied into the
    // database file by a complete pass. Starts nothing itself. False on timeout.
    bool WaitUntilCheckpointed(std::chrono::milliseconds timeout);

private:
    struct Key {};  // only Start builds one

public:
    WalCheckpointer(Key, sqlite::Db db, WalCheckpointerDef def);

private:
    void Run();

    sqlite::Db db_;
    WalCheckpointerDef def_;

    std::atomic<std::uint64_t> commits_{0};
    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable passDone_;
    bool stop_ = false;
    bool requested_ = false;
    std::uint64_t checkpointedThrough_ = 0;  // commits fully copied into the database file
    std::thread thread_;                     // last: it starts once the rest is built
};

}  // namespace engine

#include "engine/store/WalCheckpointer.h"

#include <algorithm>
#include <system_error>
#include <utility>

#include "engine/core/Log.h"

namespace engine {

Result<std::unique_ptr<WalCheckpointer>> WalCheckpointer::Start(const std::filesystem::path& path,
                                                                WalCheckpointerDef def) {
    auto db = sqlite::OpenConnection(path, def.busyTimeoutMs);
    if (!db) {
        return Fail("checkpoint connection: " + db.error().message);
    }
    // This connection only checkpoints; it must not try to do so on its own commits either.
    sqlite3_wal_autocheckpoint(db->get(), 0);
    // The writer closes first; this connection, closing last, folds the log in.
    sqlite3_db_config(db->get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, def.foldLogOnClose ? 0 : 1,
                      nullptr);
    try {
        return std::make_unique<WalCheckpointer>(Key{}, std::move(*db), def);
    } catch (const std::system_error& e) {
        return Fail(std::string("checkpoint thread: ") + e.what());
    }
}

WalCheckpointer::WalCheckpointer(Key, sqlite::Db db, WalCheckpointerDef def)
    : db_(std::move(db)), def_(def), thread_([this] { Run(); }) {}

WalCheckpointer::~WalCheckpointer() {
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    wake_.notify_one();
    thread_.join();
}

void WalCheckpointer::OnCommit(int walPages) {
    commits_.fetch_add(1, std::memory_order_acq_rel);
    if (walPages < def_.walPages) {
        return;
    }
    // The thread never holds the mutex during a pass, so this lock is short.
    std::lock_guard lock(mutex_);
    if (!requested_) {
        requested_ = true;
        wake_.notify_one();
    }
}

bool WalCheckpointer::WaitUntilCheckpointed(std::chrono::milliseconds timeout) {
    const std::uint64_t target = commits_.load(std::memory_order_acquire);
    std::unique_lock lock(mutex_);
    return passDone_.wait_for(lock, timeout, [&] { return checkpointedThrough_ >= target; });
}

void WalCheckpointer::Run() {
    bool unfinished = false;  // writes came in during the last pass
    auto retry = def_.retryDelay;
    bool failing = false;  // log a failing checkpoint once, not once per pass
    std::unique_lock lock(mutex_);
    while (true) {
        if (unfinished) {
            // Writes kept coming during the last pass. Under a long burst every
            // commit asks again; passes spaced further and further apart keep
            // their fsyncs from crowding the writer's, and the pass after the
            // burst finishes the log.
            wake_.wait_for(lock, retry, [&] { return stop_; });
            retry = std::min(retry * 2, def_.retryDelay * 16);
        } else {
            retry = def_.retryDelay;
            wake_.wait_for(lock, def_.interval, [&] { return stop_ || requested_; });
        }
        if (stop_) {
            return;
        }
        requested_ = false;
        // Commits counted here are all in the log the pass below sees.
        const std::uint64_t commits = commits_.load(std::memory_order_acquire);
        if (commits == checkpointedThrough_) {
            unfinished = false;
            continue;
        }
        lock.unlock();
        int logFrames = -1;
        int copiedFrames = -1;
        const int rc = sqlite3_wal_checkpoint_v2(db_.get(), nullptr, SQLITE_CHECKPOINT_PASSIVE,
                                                 &logFrames, &copiedFrames);
        if (rc != SQLITE_OK && rc != SQLITE_BUSY && !failing) {
            Log::Error("[WalCheckpointer] checkpoint failed: {}", sqlite3_errmsg(db_.get()));
        }
        failing = rc != SQLITE_OK && rc != SQLITE_BUSY;
        lock.lock();
        // The pass copies the log as it stood when it began.
        const bool copiedAll = rc == SQLITE_OK && logFrames == copiedFrames;
        if (copiedAll) {
            checkpointedThrough_ = commits;
            passDone_.notify_all();
        }
        // A failing checkpoint waits for the next commit or interval, not a quick retry.
        unfinished =
            !failing && (!copiedAll || commits_.load(std::memory_order_acquire) != commits);
    }
}

}  // namespace engine

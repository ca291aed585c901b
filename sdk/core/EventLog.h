#pragma once
// What an outside service was asked to do, one JSON object a line, in
// "<data>/events/<service>.jsonl":
//   {"t":"2026-12-23T07:57:12.0000000Z","event":"level_finish","params":{...}}
// t is the injected clock's UTC time, read on the calling thread when Append is called.
//
// Threads: Append and Flush may be called from any thread (SDK callbacks arrive on
// their own). Lines from one thread keep that thread's order; lines never interleave.
// A writer thread, started by the first Append (most logs of a short run stay empty), owns
// the file; Append only queues, so it never blocks on disk.
// Failures: a line that cannot be written is dropped and the failure is logged once
// (again only after a later write succeeded); nothing here throws.
// Lifetime: the destructor writes what is queued, then closes the file.
// The clock must outlive the log and be safe to read from the calling threads.

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <mutex>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <thread>

#include "engine/core/Clock.h"

namespace sdk {

class EventLog {
public:
    EventLog(const std::filesystem::path& dataDir, std::string_view service,
             const engine::IClock& clock);
    ~EventLog();
    EventLog(const EventLog&) = delete;
    EventLog& operator=(const EventLog&) = delete;

    // params should be an object; anything else is written as {}.
    void Append(std::string_view event, const nlohmann::json& params = nlohmann::json::object());
    // Blocks until every line appended before the call is written and flushed to the file.
    // Returns false when a line queued since the previous Flush could not be written.
    bool Flush();

    const std::filesystem::path& Path() const { return path_; }

private:
    void WriterLoop();
    bool WriteBatch(const std::deque<std::string>& lines);

    std::filesystem::path path_;
    const engine::IClock& clock_;

    std::mutex mutex_;
    std::condition_variable wake_;     // writer: lines queued or stopping
    std::condition_variable written_;  // Flush: a batch was written
    std::deque<std::string> queue_;
    std::uint64_t queued_ = 0;  // lines ever queued
    std::uint64_t done_ = 0;    // lines ever handled by the writer (written or dropped)
    bool failedSinceFlush_ = false;
    bool stopping_ = false;

    std::thread writer_;  // started under `mutex_` by the first Append
};

}  // namespace sdk

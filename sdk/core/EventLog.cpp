/*
 * Turns events into JSON lines and hands them from the calling threads to one background writer.
 * Append formats a line on the caller's thread and queues it; WriterLoop takes the whole queue at
 * once, lets WriteBatch append it to the file, then counts it as done. Flush waits until that
 * count reaches the number queued when it was called. One mutex guards the queue, the counters and
 * the flags, and it is released while the file is written.
 */
#include "sdk/core/EventLog.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <system_error>

#include "engine/core/Log.h"

namespace sdk {

namespace {

struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};
using FilePtr = std::unique_ptr<std::FILE, FileCloser>;

std::string Dump(const nlohmann::json& value) {
    // Text from outside may hold broken UTF-8; replace it rather than throw.
    return value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace

EventLog::EventLog(const std::filesystem::path& dataDir, std::string_view service,
                   const engine::IClock& clock)
    : path_(dataDir / "events" / (std::string(service) + ".jsonl")), clock_(clock) {}

EventLog::~EventLog() {
    {
        // Set under the mutex so the writer cannot miss the change between testing its condition
        // and going to sleep.
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_one();
    if (writer_.joinable()) {
        writer_.join();
    }
}

void EventLog::Append(std::string_view event, const nlohmann::json& params) {
    // Keys in this order for people reading the file; built by hand since json objects sort.
    std::string line = "{\"t\":\"" + clock_.UtcNow().ToIso() +
                       "Z\",\"event\":" + Dump(nlohmann::json(std::string(event))) +
                       ",\"params\":" + (params.is_object() ? Dump(params) : std::string("{}")) +
                       "}\n";
    {
        std::lock_guard lock(mutex_);
        queue_.push_back(std::move(line));
        ++queued_;
        if (!writer_.joinable()) {
            writer_ = std::thread([this] { WriterLoop(); });
        }
    }
    wake_.notify_one();
}

bool EventLog::Flush() {
    std::unique_lock lock(mutex_);
    // With 5 lines queued and 3 done, this waits for done_ to reach 5; lines appended meanwhile do
    // not raise the target.
    const std::uint64_t target = queued_;
    written_.wait(lock, [&] { return done_ >= target; });
    const bool ok = !failedSinceFlush_;
    failedSinceFlush_ = false;
    return ok;
}

void EventLog::WriterLoop() {
    bool failureLogged = false;
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [&] { return stopping_ || !queue_.empty(); });
        // Stopping alone does not end the loop: lines still queued get another round first.
        if (queue_.empty() && stopping_) {
            return;
        }
        std::deque<std::string> batch;
        batch.swap(queue_);
        lock.unlock();

        const bool ok = WriteBatch(batch);
        if (!ok && !failureLogged) {
            engine::Log::Error("Event log: cannot write {}: {}", path_.string(),
                               std::strerror(errno));
        }
        failureLogged = !ok;

        lock.lock();
        done_ += batch.size();
        failedSinceFlush_ = failedSinceFlush_ || !ok;
        written_.notify_all();
    }
}

bool EventLog::WriteBatch(const std::deque<std::string>& lines) {
    std::error_code error;
    std::filesystem::create_directories(path_.parent_path(), error);
    if (error) {
        // WriterLoop builds its log message from errno, which the error_code overload does not
        // promise to set.
        errno = error.value();
        return false;
    }
    // Opened per batch: the file is never held open across idle time, and a folder that
    // becomes writable again is picked up.
    FilePtr file(std::fopen(path_.c_str(), "ab"));
    if (!file) {
        return false;
    }
    for (const std::string& line : lines) {
        if (std::fwrite(line.data(), 1, line.size(), file.get()) != line.size()) {
            return false;
        }
    }
    if (std::fflush(file.get()) != 0) {
        return false;
    }
    // release() gives up ownership so FileCloser does not close the file a second time; the result
    // matters because closing can report a failed write.
    return std::fclose(file.release()) == 0;
}

}  // namespace sdk

/*
 * Appends events to a log in a temporary folder and reads the JSON-lines file back, so the checks
 * are on the text on disk and not on the log's own state. Append queues, Flush reports whether the
 * write succeeded, and the destructor writes out the rest. A hand-moved clock stamps the lines,
 * which lets whole lines be compared. The last test blocks the file in several ways, then lets the
 * same log recover.
 */
#include "sdk/core/EventLog.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"

namespace {

using engine::DateTime;

// A missing file gives an empty list, since getline fails at once on a stream that did not open; a
// check on the size therefore covers that case too.
std::vector<std::string> ReadLines(const std::filesystem::path& path) {
    std::vector<std::string> lines;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

engine::ManualClock FixedClock() {
    return engine::ManualClock(*DateTime::ParseIso("2026-12-23T07:57:12.5Z"));
}

TEST(EventLog, LinesFromManyThreadsArriveWholeAndInEachThreadsOrder) {
    test_support::TempDir dir;
    auto clock = FixedClock();
    constexpr int kThreads = 4;
    constexpr int kPerThread = 400;
    {
        sdk::EventLog log(dir.Path(), "analytics", clock);
        std::vector<std::thread> threads;
        for (int t = 0; t < kThreads; ++t) {
            // t is copied because the loop changes it; log is taken by reference and so must
            // outlive the threads, which the joins below ensure.
            threads.emplace_back([&log, t] {
                for (int n = 0; n < kPerThread; ++n) {
                    // Long enough text that a torn write would show.
                    log.Append("tick", {{"thread", t}, {"n", n}, {"pad", std::string(200, 'x')}});
                }
            });
        }
        for (auto& thread : threads) {
            thread.join();
        }
        EXPECT_TRUE(log.Flush());
    }
    auto lines = ReadLines(dir.Path() / "events" / "analytics.jsonl");
    ASSERT_EQ(lines.size(), std::size_t{kThreads * kPerThread});
    // Next n expected from each thread, starting at 0 on first use. Threads may interleave freely,
    // but a lost or swapped line makes n differ from the count.
    std::map<int, int> next;
    for (const std::string& line : lines) {
        ASSERT_TRUE(line.starts_with("{\"t\":\"2026-12-23T07:57:12.5000000Z\",\"event\":\"tick\","))
            << line;
        auto json = nlohmann::json::parse(line);
        const int t = json["params"]["thread"];
        EXPECT_EQ(json["params"]["n"].get<int>(), next[t]++) << "thread " << t;
    }
    for (int t = 0; t < kThreads; ++t) {
        EXPECT_EQ(next[t], kPerThread);
    }
}

TEST(EventLog, FlushWritesWhatWasAppendedBeforeIt) {
    test_support::TempDir dir;
    auto clock = FixedClock();
    sdk::EventLog log(dir.Path(), "ads", clock);
    log.Append("load", {{"placement", "rewarded"}});
    // Flush comes after this step, yet the first line must keep 12.5 s, so the stamp belongs to
    // Append. The second line gets 12.5 + 1.25 = 13.75 s.
    clock.Advance(1.25);
    // A name with a quote and a newline stays one line; a non-object is written as {}.
    log.Append("odd \"name\"\n", nlohmann::json::array({1, 2}));
    ASSERT_TRUE(log.Flush());

    // Read while the log is still open, so Flush must have brought the text as far as the file.
    auto lines = ReadLines(log.Path());
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(
        lines[0],
        R"({"t":"2026-12-23T07:57:12.5000000Z","event":"load","params":{"placement":"rewarded"}})");
    EXPECT_EQ(lines[1],
              R"({"t":"2026-12-23T07:57:13.7500000Z","event":"odd \"name\"\n","params":{}})");
}

TEST(EventLog, DestructorWritesWhatIsStillQueued) {
    test_support::TempDir dir;
    auto clock = FixedClock();
    {
        // Nothing calls Flush here: leaving the scope has to write all 50 lines before the file is
        // read.
        sdk::EventLog log(dir.Path(), "push", clock);
        for (int n = 0; n < 50; ++n) {
            log.Append("schedule", {{"n", n}});
        }
    }
    EXPECT_EQ(ReadLines(dir.Path() / "events" / "push.jsonl").size(), 50u);
}

// Ways the file cannot be written, each set up in a fresh data folder; the undo makes it
// writable again. Root ignores permission bits, so the read-only case only runs as a user.
struct Obstacle {
    const char* name;
    std::function<bool(const std::filesystem::path&)> block;  // false: cannot set up here
    std::function<void(const std::filesystem::path&)> undo;
};

TEST(EventLog, AFailedWriteIsLoggedOnceAndNeverThrows) {
    namespace fs = std::filesystem;
    const Obstacle obstacles[] = {
        {"read-only data folder",
         [](const fs::path& data) {
             fs::create_directories(data);
             ::chmod(data.c_str(), 0555);
             return ::access(data.c_str(), W_OK) != 0;
         },
         [](const fs::path& data) { ::chmod(data.c_str(), 0755); }},
        {"a file where the events folder goes",
         [](const fs::path& data) {
             fs::create_directories(data);
             std::ofstream(data / "events") << "x";
             return true;
         },
         [](const fs::path& data) { fs::remove(data / "events"); }},
        {"a full disk",
         [](const fs::path& data) {
             fs::create_directories(data / "events");
             // Linux's /dev/full can be opened but fails writes with "no space left", so the error
             // comes later than in the other cases. The undo removes the link, not the device.
             fs::create_symlink("/dev/full", data / "events" / "social.jsonl");
             return fs::exists("/dev/full");
         },
         [](const fs::path& data) { fs::remove(data / "events" / "social.jsonl"); }},
    };
    for (const Obstacle& obstacle : obstacles) {
        SCOPED_TRACE(obstacle.name);
        test_support::TempDir dir;
        const fs::path data = dir.Path() / "data";
        if (!obstacle.block(data)) {
            // block may have changed the folder before answering false, so it is undone on this
            // path too.
            obstacle.undo(data);
            continue;
        }
        auto clock = FixedClock();
        test_support::LogCapture logs;
        sdk::EventLog log(data, "social", clock);
        for (int n = 0; n < 3; ++n) {
            EXPECT_NO_THROW(log.Append("share", {{"n", n}}));
            EXPECT_FALSE(log.Flush());
        }
        EXPECT_EQ(logs.Errors().size(), 1u);

        obstacle.undo(data);
        log.Append("share", {{"n", 3}});
        EXPECT_TRUE(log.Flush());
        auto lines = ReadLines(log.Path());
        // Only n = 3 is in the file: the three events whose writes failed are dropped, not
        // retried.
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(nlohmann::json::parse(lines[0])["params"]["n"], 3);
    }
}

}  // namespace

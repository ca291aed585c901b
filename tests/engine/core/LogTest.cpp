/*
 * Tests the log's file output: rotation by size, and holding back a line that keeps repeating. The
 * log is process-wide state, so each test opens it in its own temporary folder and resets it
 * afterwards. Both tests also reset before reading, because that is what flushes the file to disk.
 */
#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "tests/support/TempDir.h"

namespace {

namespace fs = std::filesystem;

// Directory order is unspecified, so text from different files may be joined out of sequence;
// search the result for content, not for order across files.
std::string ReadAll(const fs::path& folder) {
    std::string all;
    for (const auto& entry : fs::directory_iterator(folder)) {
        std::ifstream in(entry.path());
        std::stringstream text;
        text << in.rdbuf();
        all += text.str();
    }
    return all;
}

std::size_t Occurrences(const std::string& text, const std::string& what) {
    std::size_t n = 0;
    for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) {
        ++n;
    }
    return n;
}

class LogFileTest : public ::testing::Test {
protected:
    test_support::TempDir dir;
    // This runs before the dir member is destroyed, so the log has let go of its file by the time
    // the folder goes.
    void TearDown() override { engine::Log::Reset(); }
};

TEST_F(LogFileTest, TheFileRotatesWithinItsLimits) {
    engine::Log::OpenFile(dir.Path(), {.maxFileBytes = 4096, .files = 2});
    // These lines come to about 139,000 bytes, far beyond what three files of 4096 bytes can hold,
    // so old ones have to be dropped.
    for (int i = 0; i < 2000; ++i) {
        engine::Log::Info("line {} of a long run that would fill the disk if nothing stopped it",
                          i);
    }
    engine::Log::Reset();  // flushes and closes the file
    std::uintmax_t total = 0;
    int files = 0;
    for (const auto& entry : fs::directory_iterator(dir.Path() / "logs")) {
        ++files;
        total += entry.file_size();
        // The 256 bytes of slack leave room for a line that crosses the limit.
        EXPECT_LE(entry.file_size(), 4096u + 256u) << entry.path();
    }
    EXPECT_EQ(files, 3);  // the current file and two older ones
    EXPECT_LE(total, 3u * (4096u + 256u));
    EXPECT_NE(ReadAll(dir.Path() / "logs").find("line 1999 of"), std::string::npos);
}

TEST_F(LogFileTest, ALineRepeatedWordForWordIsHeldBackButListenersHearIt) {
    engine::Log::OpenFile(dir.Path(), {.repeatsPerMinute = 5});
    int heard = 0;
    engine::Log::AddListener([&](engine::LogLevel, std::string_view line) {
        // The exact comparison also shows that listeners get the bare message, with no prefix.
        heard += line == "retrying the same thing" ? 1 : 0;
    });
    for (int i = 0; i < 1000; ++i) {
        engine::Log::Error("retrying the same thing");
    }
    engine::Log::Info("something else");
    engine::Log::Reset();
    const std::string text = ReadAll(dir.Path() / "logs");
    EXPECT_EQ(heard, 1000);
    // Five lines and the one saying the rest is held back.
    EXPECT_EQ(Occurrences(text, "retrying the same thing"), 6u);
    EXPECT_NE(text.find("held back"), std::string::npos);
    EXPECT_NE(text.find("something else"), std::string::npos);
}

}  // namespace

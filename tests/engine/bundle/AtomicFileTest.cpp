/*
 * Checks that file writes either take full effect or leave the folder as it was, for a single file
 * and for a group, and that leftover temporary files can be swept up. Failures are provoked with a
 * missing folder, a folder in the target's place and a process file-size limit. Most tests end by
 * counting directory entries, since a forgotten temporary file would show up as one too many.
 */
#include "engine/bundle/AtomicFile.h"

#include <gtest/gtest.h>

#include <sys/resource.h>

#include <csignal>
#include <filesystem>

#include "engine/core/Resources.h"
#include "tests/support/TempDir.h"

using engine::AtomicFile;
namespace fs = std::filesystem;

namespace {

// Counts direct entries without descending, so a folder counts as one whatever it holds.
int FilesIn(const fs::path& dir) {
    int n = 0;
    for ([[maybe_unused]] const auto& e : fs::directory_iterator(dir)) {
        ++n;
    }
    return n;
}

TEST(AtomicFileTest, WriteAllWritesNothingUnlessEveryFileCanBeWritten) {
    test_support::TempDir dir;
    const std::string a = "first", b = "second";
    // The span only borrows the string's memory, so a and b must outlive the write lists built
    // from it.
    auto bytes = [](const std::string& s) {
        return std::span(reinterpret_cast<const std::uint8_t*>(s.data()), s.size());
    };
    // The writable target comes first on purpose: writing the files one after another would leave
    // "a" behind when the second fails.
    const AtomicFile::FileWrite failing[] = {{dir.Path() / "a", bytes(a)},
                                             {dir.Path() / "missing/b", bytes(b)}};
    EXPECT_FALSE(AtomicFile::WriteAll(failing));
    EXPECT_TRUE(fs::is_empty(dir.Path()));

    const AtomicFile::FileWrite fine[] = {{dir.Path() / "a", bytes(a)},
                                          {dir.Path() / "b", bytes(b)}};
    ASSERT_TRUE(AtomicFile::WriteAll(fine));
    EXPECT_EQ(fs::file_size(dir.Path() / "a"), a.size());
    EXPECT_EQ(fs::file_size(dir.Path() / "b"), b.size());
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.Path()), fs::directory_iterator()), 2);
}

}  // namespace

TEST(AtomicFileTest, WritesAndReplacesLeavingNoTempBehind) {
    test_support::TempDir dir;
    const auto path = dir.Path() / "scene";
    ASSERT_TRUE(AtomicFile::Write(path, std::string_view("first")));
    ASSERT_TRUE(AtomicFile::Write(path, std::string_view("second, longer")));
    EXPECT_EQ(*engine::Resources::ReadFile(path), "second, longer");
    EXPECT_EQ(FilesIn(dir.Path()), 1);
    // Empty content is a valid write and replaces the old text with a file of 0 bytes.
    ASSERT_TRUE(AtomicFile::Write(path, std::string_view("")));
    EXPECT_EQ(fs::file_size(path), 0u);
}

TEST(AtomicFileTest, FailedWriteLeavesTheOldFileAndNoTemp) {
    test_support::TempDir dir;
    EXPECT_FALSE(AtomicFile::Write(dir.Path() / "missing" / "scene", std::string_view("x")));
    // A folder where the file should be: the rename fails, the temp goes away.
    fs::create_directories(dir.Path() / "taken" / "inside");
    EXPECT_FALSE(AtomicFile::Write(dir.Path() / "taken", std::string_view("x")));
    EXPECT_TRUE(fs::is_directory(dir.Path() / "taken"));
    // The one entry is "taken" itself, so neither a temporary file nor the absent "missing" folder
    // was created.
    EXPECT_EQ(FilesIn(dir.Path()), 1);
}

// A write that fails midway (the file-size limit here, as a full disk would) leaves the
// files that were there whole, for one file and for a pair.
TEST(AtomicFileTest, AWriteFailingMidwayLeavesTheOldFilesWhole) {
    test_support::TempDir dir;
    const auto a = dir.Write("a", "old a");
    const auto b = dir.Write("b", "old b");
    // 1 MiB against a limit of 64 KiB, so the write starts well and then fails.
    const std::string big(1 << 20, 'n');
    const auto bytes = std::span(reinterpret_cast<const std::uint8_t*>(big.data()), big.size());

    struct rlimit saved {};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    auto* previous = std::signal(SIGXFSZ, SIG_IGN);  // EFBIG instead of a killed process
    struct rlimit small = saved;
    // Only the soft limit is lowered; the hard limit stays, which lets the process raise it again
    // afterwards.
    small.rlim_cur = 64 * 1024;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    // The limit covers the whole process, so results are only stored here and checked after it is
    // lifted.
    const bool single = AtomicFile::Write(a, bytes).has_value();
    const AtomicFile::FileWrite pair[] = {{a, bytes}, {b, bytes}};
    const bool both = AtomicFile::WriteAll(pair).has_value();
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previous);

    EXPECT_FALSE(single);
    EXPECT_FALSE(both);
    EXPECT_EQ(engine::Resources::ReadFile(a).value(), "old a");
    EXPECT_EQ(engine::Resources::ReadFile(b).value(), "old b");
    EXPECT_EQ(FilesIn(dir.Path()), 2);
}

TEST(AtomicFileTest, StaleTempsAreRemovedAndNothingElse) {
    test_support::TempDir dir;
    for (const char* name : {"scene.tmp-123-0", "scene.manifest.tmp-9-12"}) {
        dir.Write(name, "half");
    }
    // Near misses of the pattern name.tmp-number-number: letters for a number, one number only,
    // nothing before the dot, a trailing letter.
    for (const char* name :
         {"scene", "scene.manifest", "scene.tmp-abc", "scene.tmp-1", ".tmp-1-2", "a.tmp-1-2x"}) {
        dir.Write(name, "keep");
    }
    EXPECT_EQ(AtomicFile::RemoveStaleTemps(dir.Path()), 2);
    EXPECT_EQ(FilesIn(dir.Path()), 6);
    // A folder that does not exist counts as nothing to remove.
    EXPECT_EQ(AtomicFile::RemoveStaleTemps(dir.Path() / "absent"), 0);
}

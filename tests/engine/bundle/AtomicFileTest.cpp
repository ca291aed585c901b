#include "engine/bundle/AtomicFile.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/Resources.h"
#include "tests/support/TempDir.h"

using engine::AtomicFile;
namespace fs = std::filesystem;

namespace {

int FilesIn(const fs::path& dir) {
    int n = 0;
    for ([[maybe_unused]] const auto& e : fs::directory_iterator(dir)) {
        ++n;
    }
    return n;
}

}  // namespace

TEST(AtomicFileTest, WritesAndReplacesLeavingNoTempBehind) {
    test_support::TempDir dir;
    const auto path = dir.Path() / "scene";
    ASSERT_TRUE(AtomicFile::Write(path, std::string_view("first")));
    ASSERT_TRUE(AtomicFile::Write(path, std::string_view("second, longer")));
    EXPECT_EQ(*engine::Resources::ReadFile(path), "second, longer");
    EXPECT_EQ(FilesIn(dir.Path()), 1);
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
    EXPECT_EQ(FilesIn(dir.Path()), 1);
}

TEST(AtomicFileTest, StaleTempsAreRemovedAndNothingElse) {
    test_support::TempDir dir;
    for (const char* name : {"scene.tmp-123-0", "scene.manifest.tmp-9-12"}) {
        dir.Write(name, "half");
    }
    for (const char* name :
         {"scene", "scene.manifest", "scene.tmp-abc", "scene.tmp-1", ".tmp-1-2", "a.tmp-1-2x"}) {
        dir.Write(name, "keep");
    }
    EXPECT_EQ(AtomicFile::RemoveStaleTemps(dir.Path()), 2);
    EXPECT_EQ(FilesIn(dir.Path()), 6);
    EXPECT_EQ(AtomicFile::RemoveStaleTemps(dir.Path() / "absent"), 0);
}

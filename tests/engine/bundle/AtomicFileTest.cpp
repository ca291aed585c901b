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

TEST(AtomicFileTest, WriteAllWritesNothingUnlessEveryFileCanBeWritten) {
    test_support::TempDir dir;
    const std::string a = "first", b = "second";
    auto bytes = [](const std::string& s) {
        return std::span(reinterpret_cast<const std::uint8_t*>(s.data()), s.size());
    };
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

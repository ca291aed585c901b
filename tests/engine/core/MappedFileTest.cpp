/*
 * Checks that a mapped file shows the bytes on disk, that moving the object carries the mapping
 * along, and that unsuitable paths are refused with a message naming the reason. The second
 * argument of Open is the largest size accepted, in bytes.
 */
#include "engine/core/MappedFile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>
#include <string_view>
#include <utility>

#include "tests/support/TempDir.h"

namespace {

// The view borrows the mapping and must not outlive it. Its length comes from the byte span, since
// a mapped file need not end in a terminator.
std::string_view Text(const engine::MappedFile& file) {
    const auto bytes = file.Bytes();
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

TEST(MappedFile, ShowsTheFileAndStaysValidWhenMoved) {
    test_support::TempDir dir;
    const auto path = dir.Write("font.ttf", "glyphs and tables");
    auto mapped = engine::MappedFile::Open(path, 1024);
    ASSERT_TRUE(mapped) << mapped.error().message;
    EXPECT_EQ(Text(*mapped), "glyphs and tables");

    engine::MappedFile moved = std::move(*mapped);
    EXPECT_EQ(Text(moved), "glyphs and tables");
    EXPECT_TRUE(mapped->Bytes().empty());
}

TEST(MappedFile, RefusesWhatIsNotAShortRegularFile) {
    test_support::TempDir dir;
    dir.Write("empty", "");
    dir.Write("big", std::string(2048, 'x'));
    dir.Write("folder/inside", "x");
    // A plain blocking open of a pipe waits for a writer, and none exists here, so an Open that
    // did this would hang the test.
    ASSERT_EQ(::mkfifo((dir.Path() / "pipe").c_str(), 0600), 0);
    struct Case {
        const char* name;
        const char* says;
    };
    for (const Case& c :
         {Case{"missing", "cannot open"}, Case{"empty", "empty"}, Case{"big", "larger than 1024"},
          Case{"folder", "not a regular file"}, Case{"pipe", "not a regular file"}}) {
        const auto mapped = engine::MappedFile::Open(dir.Path() / c.name, 1024);
        ASSERT_FALSE(mapped) << c.name;
        EXPECT_NE(mapped.error().message.find(c.says), std::string::npos)
            << c.name << ": " << mapped.error().message;
    }
}

}  // namespace

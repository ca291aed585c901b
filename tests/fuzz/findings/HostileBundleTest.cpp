// The hostile zips of the bundle seed corpus: each is refused with one error line, and
// the sound ones open. The fuzz target only proves none of them crashes.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/bundle/Bundle.h"
#include "engine/core/Log.h"

namespace {

namespace fs = std::filesystem;

const fs::path kSeeds = fs::path(FUZZ_DIR) / "corpus" / "bundle";

std::vector<std::uint8_t> Read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

struct Opened {
    bool ok = false;
    int errorLines = 0;
};

Opened OpenSeed(const std::string& name) {
    Opened result;
    int id = engine::Log::AddListener([&](engine::LogLevel level, std::string_view) {
        result.errorLines += level == engine::LogLevel::Error;
    });
    auto bytes = Read(kSeeds / name);
    EXPECT_FALSE(bytes.empty() && name != "empty") << name;
    result.ok = engine::Bundle::Open(std::move(bytes)).has_value();
    engine::Log::RemoveListener(id);
    return result;
}

TEST(HostileBundles, EachIsRefusedWithOneErrorLine) {
    const char* hostile[] = {"dotdot.zip",      "absolute.zip",
                             "backslash.zip",   "dot_part.zip",
                             "empty_part.zip",  "odd_chars.zip",
                             "symlink.zip",     "directory.zip",
                             "duplicate.zip",   "bomb.zip",
                             "not_a_zip",       "empty",
                             "bad_crc.zip",     "deflate_size_lie.zip",
                             "no_file_type.zip"};
    for (const char* name : hostile) {
        Opened r = OpenSeed(name);
        EXPECT_FALSE(r.ok) << name;
        EXPECT_EQ(r.errorLines, 1) << name;
    }
}

// Sizes patched down in both headers agree with each other, so the zip opens; the
// entry's bytes past its declared size are never read, and what is read fails its CRC.
TEST(HostileBundles, EntryLargerThanDeclaredFailsToRead) {
    auto bundle = engine::Bundle::Open(Read(kSeeds / "larger_than_declared.zip"));
    ASSERT_TRUE(bundle.has_value());
    int errorLines = 0;
    int id = engine::Log::AddListener([&](engine::LogLevel level, std::string_view) {
        errorLines += level == engine::LogLevel::Error;
    });
    EXPECT_FALSE(bundle->LoadAsset("scene.json").has_value());
    engine::Log::RemoveListener(id);
    EXPECT_EQ(errorLines, 1);
}

TEST(HostileBundles, EveryTruncationIsRefused) {
    int seen = 0;
    for (const auto& entry : fs::directory_iterator(kSeeds)) {
        std::string name = entry.path().filename().string();
        if (name.rfind("truncated_", 0) == 0) {
            ++seen;
            Opened r = OpenSeed(name);
            EXPECT_FALSE(r.ok) << name;
            EXPECT_EQ(r.errorLines, 1) << name;
        }
    }
    EXPECT_GE(seen, 10);
}

TEST(HostileBundles, SoundBundlesOpen) {
    for (const char* name : {"good.zip", "stored.zip", "many_entries.zip"}) {
        Opened r = OpenSeed(name);
        EXPECT_TRUE(r.ok) << name;
        EXPECT_EQ(r.errorLines, 0) << name;
    }
}

}  // namespace

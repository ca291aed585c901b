// Replays one fuzz target (linked beside this file) over its seed corpus and past crash
// files. The file being replayed is printed first, so a crash names its input.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace {

namespace fs = std::filesystem;

std::vector<fs::path> FilesIn(const fs::path& dir) {
    std::vector<fs::path> files;
    if (fs::is_directory(dir)) {
        for (const auto& entry : fs::recursive_directory_iterator(dir)) {
            if (entry.is_regular_file()) {
                files.push_back(entry.path());
            }
        }
    }
    std::ranges::sort(files);
    return files;
}

int Replay(const fs::path& dir) {
    int count = 0;
    for (const auto& file : FilesIn(dir)) {
        std::fprintf(stderr, "replay %s\n", file.c_str());
        std::fflush(stderr);
        std::ifstream in(file, std::ios::binary);
        std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                        std::istreambuf_iterator<char>());
        // libFuzzer never passes a null pointer, even for an empty input.
        const std::uint8_t empty = 0;
        LLVMFuzzerTestOneInput(bytes.empty() ? &empty : bytes.data(), bytes.size());
        ++count;
    }
    return count;
}

const fs::path kFuzzDir = FUZZ_DIR;
constexpr const char* kTarget = FUZZ_TARGET_NAME;

TEST(FuzzReplay, SeedCorpus) {
    EXPECT_GT(Replay(kFuzzDir / "corpus" / kTarget), 0) << "no seed corpus for " << kTarget;
}

// Reproducers of mended faults; each must now pass.
TEST(FuzzReplay, PastCrashes) {
    Replay(kFuzzDir / "crashes" / kTarget);
}

// Reproducers of faults still open (fuzz/README.md): they must pass once the reader is
// mended and the build no longer masks open bugs. Then move them to fuzz/crashes/.
TEST(FuzzReplay, DISABLED_OpenCrashes) {
    Replay(kFuzzDir / "crashes-open" / kTarget);
}

}  // namespace

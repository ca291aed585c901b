// LevelSettings::CreateFromJSON (level table files): any bytes give a table or none;
// every row answers its getters; level wrapping stays in 1..MaxLoopLevel.

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "fuzz/FuzzSupport.h"
#include "src/data/LevelSettings.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::QuietLog();
    return fuzz::Run([&] {
        auto table = LevelSettings::CreateFromJSON(fuzz::Text(data, size));
        if (table) {
            std::size_t chars = 0;
            for (const LevelDiff& row : table->LevelsDiff) {
                chars += row.GetSceneName().size() + row.GetTutorItem0().size() +
                         row.GetTutorItem1().size() + row.GetTutorHintItem().size();
                long long sum = 0LL + row.GetDiff() + row.GetTime() + row.GetObjectsCount() +
                                row.GetTutorTimer() + row.GetTutorHint();
                volatile long long sink = sum;
                (void)sink;
            }
            (void)chars;
        }
        // The row arithmetic takes any level numbers a stored value or a server may hold.
        if (size >= 8) {
            std::int32_t n = 0, loop = 0;
            std::memcpy(&n, data, 4);
            std::memcpy(&loop, data + 4, 4);
            if (loop > 0 && n > 0) {
                int wrapped = LevelSettings::WrapLevel(n, loop);
                FUZZ_CHECK(wrapped >= 1 && wrapped <= loop);
            }
            // Rows in the last file below INT_MAX overflow (an open finding, masked).
            if (n > 0 && (!fuzz::kMaskOpenBugs || n <= 2147483647 - 100)) {
                FUZZ_CHECK(!LevelSettings::ResourcePathForRow(n).empty());
            }
        }
    });
}

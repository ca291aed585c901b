#include "src/app/LevelReport.h"

#include <cstdio>

#include <fmt/format.h>

#include "src/data/GlobalGameData.h"

namespace quorvane {

void PrintLevelReport(int level, FinishResults result, int wrongTaps) {
    const auto& row = GlobalGameData::LevelDifficulty();
    // Standard output carries only these lines; logs go to standard error.
    std::printf(
        "%s\n",
        fmt::format(R"({{"level":{},"scene":"{}","result":"{}","time_left":{},"wrong_taps":{}}})",
                    level, row ? row->GetSceneName() : "", FinishResultName(result),
                    GlobalGameData::Timer(), wrongTaps)
            .c_str());
    std::fflush(stdout);
}

}  // namespace quorvane

/*
 * Formats one JSON object per finished level, stage or endless level and writes it as a single
 * line. The scene of a main level, and the time left in the first two reports, are read from
 * GlobalGameData at the moment of the call, so print before the next level replaces them.
 */
#include "src/app/LevelReport.h"

#include <cstdio>

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "src/data/GlobalGameData.h"

namespace quorvane {

void PrintLevelReport(int level, FinishResults result, int wrongTaps) {
    // Without a difficulty row the scene is printed as an empty string, and the line keeps all its
    // fields.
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

void PrintStageReport(int year, int month, int day, int stage, const std::string& scene,
                      FinishResults result, int wrongTaps) {
    // Month and day are padded to two digits, so 5 March 2026 gives 2026-03-05; "level" is the
    // main level, not the stage.
    std::printf(
        "%s\n",
        fmt::format(R"({{"mode":"challenge","date":"{:04}-{:02}-{:02}","stage":{},"level":{},)"
                    R"("scene":"{}","result":"{}","time_left":{},"wrong_taps":{}}})",
                    year, month, day, stage, GlobalGameData::Level(), scene,
                    FinishResultName(result), GlobalGameData::Timer(), wrongTaps)
            .c_str());
    std::fflush(stdout);
}

void PrintEndlessReport(int number, std::uint64_t seed, const std::string& scene,
                        const std::string& theme, FinishResults result, bool validated,
                        const std::vector<std::uint64_t>& refused, int wrongTaps) {
    // The flag prints as a bare true or false, and refused seeds 7 and 9 as [7,9]; none gives [].
    std::printf(
        "%s\n",
        fmt::format(
            R"({{"mode":"endless","level":{},"seed":{},"scene":"{}","theme":"{}","result":"{}",)"
            R"("validated":{},"refused_seeds":[{}],"wrong_taps":{}}})",
            number, seed, scene, theme, FinishResultName(result), validated,
            fmt::join(refused, ","), wrongTaps)
            .c_str());
    std::fflush(stdout);
}

}  // namespace quorvane

#pragma once
// The one line a headless run prints on standard output for each finished level:
//   {"level":3,"scene":"garden_01","result":"Success","time_left":107,"wrong_taps":1}
// and for each finished stage of a challenge day (the main level stays as it was):
//   {"mode":"challenge","date":"2026-12-25","stage":2,"level":3,"scene":"cafe_02",...}
// Written and flushed at once, so a killed run keeps what it printed.

#include <cstdint>
#include <string>
#include <vector>

#include "src/game/FinishResults.h"

namespace quorvane {

void PrintLevelReport(int level, FinishResults result, int wrongTaps);
void PrintStageReport(int year, int month, int day, int stage, const std::string& scene,
                      FinishResults result, int wrongTaps);
// An endless-mode level:
//   {"mode":"endless","level":1,"seed":42,"scene":"endless_42","theme":"park",
//    "result":"Success","validated":true,"refused_seeds":[],"wrong_taps":0}
void PrintEndlessReport(int number, std::uint64_t seed, const std::string& scene,
                        const std::string& theme, FinishResults result, bool validated,
                        const std::vector<std::uint64_t>& refused, int wrongTaps);

}  // namespace quorvane

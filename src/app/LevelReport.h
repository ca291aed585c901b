#pragma once
// The one line a headless run prints on standard output for each finished level:
//   {"level":3,"scene":"garden_01","result":"Success","time_left":107,"wrong_taps":1}
// and for each finished stage of a challenge day (the main level stays as it was):
//   {"mode":"challenge","date":"2026-12-25","stage":2,"level":3,"scene":"cafe_02",...}
// Written and flushed at once, so a killed run keeps what it printed.

#include <string>

#include "src/game/FinishResults.h"

namespace quorvane {

void PrintLevelReport(int level, FinishResults result, int wrongTaps);
void PrintStageReport(int year, int month, int day, int stage, const std::string& scene,
                      FinishResults result, int wrongTaps);

}  // namespace quorvane

#pragma once
// The one line a headless run prints on standard output for each finished level:
//   {"level":3,"scene":"garden_01","result":"Success","time_left":107,"wrong_taps":1}
// Written and flushed at once, so a killed run keeps what it printed.

#include "src/game/FinishResults.h"

namespace quorvane {

void PrintLevelReport(int level, FinishResults result, int wrongTaps);

}  // namespace quorvane

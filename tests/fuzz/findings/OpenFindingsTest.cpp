// Faults the fuzzers found in readers of outside data, still open: each test states the
// sound behaviour and fails today. Enable a test when its fault is mended, and move its
// reproducers from fuzz/crashes-open/ to fuzz/crashes/.

#include <gtest/gtest.h>

#include <string>

#include "src/data/LevelSettings.h"

namespace {

// LevelSettings::ResourcePathForRow computes the file's last row as from + 49 in int: for
// a row in the last file below INT_MAX (a level number from a damaged save, with no
// loop length configured) that overflows, undefined behaviour (UBSan stops on it; GCC
// wraps to a negative name). Found by level_settings (fuzz/crashes-open/level_settings/).
TEST(OpenFindings, RowNearIntMaxNamesItsFileWithoutOverflow) {
    EXPECT_EQ(LevelSettings::ResourcePathForRow(2147483647).find("_-"), std::string::npos)
        << LevelSettings::ResourcePathForRow(2147483647);
}

}  // namespace

// Faults the fuzzers found in readers of outside data, still open: each test states the
// sound behaviour and fails today. Enable a test when its fault is mended, and move its
// reproducers from fuzz/crashes-open/ to fuzz/crashes/.

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Json.h"
#include "src/data/GameConfig.h"
#include "src/data/LevelSettings.h"

namespace openfindings {

struct Row {
    std::int64_t ticks = 42;
    std::vector<int> steps{1};
    std::map<std::string, int> table;
};
ENGINE_JSON_RECORD(Row, ticks, steps, table)

}  // namespace openfindings

namespace {

// engine::json::ReadField checks that a number fits a scalar field, but not the numbers
// inside an array or object field: each element goes through nlohmann's static_cast, so
// 1e300 into an int is undefined behaviour (clang's UBSan stops on it; GCC gives
// INT_MIN) and 3e9 wraps. Found by game_config on "DailyChallenges_ItemsPerStage"
// (reproducer: fuzz/crashes-open/game_config/). The sound reading: a container holding a
// number its elements cannot hold keeps the field's default.
TEST(OpenFindings, DISABLED_NumbersInsideContainersOutOfRangeKeepTheDefault) {
    auto config = GameConfig::CreateFromJSON(R"({"DailyChallenges_ItemsPerStage":[3,1e300]})");
    ASSERT_TRUE(config.has_value());
    EXPECT_EQ(config->DailyChallenges_ItemsPerStage, GameConfig{}.DailyChallenges_ItemsPerStage);

    auto row = engine::json::ReadRecord<openfindings::Row>(
        R"({"steps":[2,3000000000],"table":{"a":1,"b":-1e300}})");
    ASSERT_TRUE(row.has_value());
    EXPECT_EQ(row->steps, openfindings::Row{}.steps);
    EXPECT_EQ(row->table, openfindings::Row{}.table);
}

// NumberFits compares a double with double(INT64_MAX), which rounds up to 2^63: 2^63
// itself passes and its conversion to int64 is undefined (INT64_MIN on x86).
TEST(OpenFindings, DISABLED_TwoToTheSixtyThreeDoesNotFitAnInt64Field) {
    auto row = engine::json::ReadRecord<openfindings::Row>(R"({"ticks":9223372036854775808.0})");
    ASSERT_TRUE(row.has_value());
    EXPECT_EQ(row->ticks, openfindings::Row{}.ticks);
}

// LevelSettings::ResourcePathForRow computes the file's last row as from + 49 in int: for
// a row in the last file below INT_MAX (a level number from a damaged save, with no
// loop length configured) that overflows, undefined behaviour (UBSan stops on it; GCC
// wraps to a negative name). Found by level_settings (fuzz/crashes-open/level_settings/).
TEST(OpenFindings, DISABLED_RowNearIntMaxNamesItsFileWithoutOverflow) {
    EXPECT_EQ(LevelSettings::ResourcePathForRow(2147483647).find("_-"), std::string::npos)
        << LevelSettings::ResourcePathForRow(2147483647);
}

}  // namespace

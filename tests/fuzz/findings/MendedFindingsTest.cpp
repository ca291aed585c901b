// Faults the fuzzers found in readers of outside data, now mended: each test failed
// before its fix. The fuzzers' reproducers are in fuzz/crashes/.

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/bundle/Manifest.h"
#include "engine/core/Clock.h"
#include "engine/core/Json.h"
#include "engine/core/Runtime.h"
#include "engine/core/Screen.h"
#include "src/data/GameConfig.h"
#include "src/data/LevelSettings.h"
#include "src/game/SceneBuilder.h"
#include "src/sources/SceneTemplate.h"

namespace mendedfindings {

struct Row {
    std::int64_t ticks = 42;
    std::vector<int> steps{1};
    std::map<std::string, int> table;
};
ENGINE_JSON_RECORD(Row, ticks, steps, table)

}  // namespace mendedfindings

namespace {

// engine::json::Parse: a number too large for a double (1e999) makes the well-formedness
// pass fail, and the second parse meant to fetch the message throws out_of_range (406),
// which the catch of parse_error alone lets through: any outside JSON with such a number
// ends the process (std::terminate). Found by json_parse, game_config, json_record and
// manifest within a second.
TEST(MendedFindings, ParseTurnsAnOutOfRangeNumberIntoAnError) {
    for (const char* text : {R"({"a":1e999})", "[-1e999]", "1E400"}) {
        engine::Result<engine::json::Value> r;
        EXPECT_NO_THROW(r = engine::json::Parse(text)) << text;
    }
    EXPECT_NO_THROW((void)GameConfig::CreateFromJSON(R"({"Timer":1e999})"));
    EXPECT_NO_THROW((void)engine::Manifest::Parse(R"({"format_version":1,"size":52e682})"));
}

// engine::json::ReadField: a number outside the field's range is converted anyway
// (nlohmann's static_cast): 1e300 into an int is undefined behaviour (clang's UBSan
// stops on it) and 3e9 wraps. The reader's rule is that a value the field cannot hold
// keeps the default. Found by level_settings.
TEST(MendedFindings, NumberOutOfTheFieldsRangeKeepsTheDefault) {
    auto table =
        LevelSettings::CreateFromJSON(R"({"LevelsDiff":[{"lvl":1,"time":1e300,"objects":3e9}]})");
    ASSERT_TRUE(table.has_value());
    ASSERT_EQ(table->LevelsDiff.size(), 1u);
    EXPECT_EQ(table->LevelsDiff[0].time, LevelDiff{}.time);
    EXPECT_EQ(table->LevelsDiff[0].objects, LevelDiff{}.objects);
    auto config = GameConfig::CreateFromJSON(R"({"Timer":-1e300,"MaxLoopLevel":3000000000})");
    ASSERT_TRUE(config.has_value());
    EXPECT_EQ(config->Timer, GameConfig{}.Timer);
    EXPECT_EQ(config->MaxLoopLevel, GameConfig{}.MaxLoopLevel);
}

// SceneTemplate::FromJson reads "name" with json::value(), which throws type_error 302
// when the bundle's scene.json holds a name that is not a string.
TEST(MendedFindings, SceneWithANonStringNameDoesNotThrow) {
    EXPECT_NO_THROW((void)SceneTemplate::FromJson(R"({"name":5,"root":{}})"));
}

// SceneBuilder reads each component's "type" with json::value() as well: a number there
// throws type_error 302 out of Build. Found by scene from its first seeds.
TEST(MendedFindings, SceneComponentWithANonStringTypeDoesNotThrow) {
    auto scene = SceneTemplate::FromJson(
        R"({"name":"s","root":{"name":"s","components":[{"type":3}],"children":[
            {"name":"b","components":[{"type":[1]},{"type":"HOGameBackground"}]}]}})");
    ASSERT_TRUE(scene.has_value());
    engine::Runtime rt;
    engine::Screen screen;
    screen.SetWindowSize(1080, 1920);
    auto& holder = rt.CreateNode("holder");
    EXPECT_NO_THROW((void)SceneBuilder::Build(**scene, holder, screen));
}

// DateTime::ParseIso applies the offset after the range check, so a text at either end
// of the calendar gives a time DateTime cannot hold: before 0001-01-01 (negative ticks,
// which ParseTicks refuses) or in year 10000 (ToIso prints five digits that ParseIso
// refuses). Found by datetime.
TEST(MendedFindings, ParseIsoRefusesTimesOutsideTheCalendar) {
    EXPECT_FALSE(engine::DateTime::ParseIso("0001-01-01T00:00:00+01:00").has_value());
    EXPECT_FALSE(engine::DateTime::ParseIso("9999-12-31T23:59:59-23:59").has_value());
    EXPECT_TRUE(engine::DateTime::ParseIso("0001-01-01T00:00:00-01:00").has_value());
}

// engine::json::ReadField checks that a number fits a scalar field, but not the numbers
// inside an array or object field: each element goes through nlohmann's static_cast, so
// 1e300 into an int is undefined behaviour (clang's UBSan stops on it; GCC gives
// INT_MIN) and 3e9 wraps. Found by game_config on "DailyChallenges_ItemsPerStage". The sound
// reading: a container holding a number its elements cannot hold keeps the field's default.
TEST(MendedFindings, NumbersInsideContainersOutOfRangeKeepTheDefault) {
    auto config = GameConfig::CreateFromJSON(R"({"DailyChallenges_ItemsPerStage":[3,1e300]})");
    ASSERT_TRUE(config.has_value());
    EXPECT_EQ(config->DailyChallenges_ItemsPerStage, GameConfig{}.DailyChallenges_ItemsPerStage);

    auto row = engine::json::ReadRecord<mendedfindings::Row>(
        R"({"steps":[2,3000000000],"table":{"a":1,"b":-1e300}})");
    ASSERT_TRUE(row.has_value());
    EXPECT_EQ(row->steps, mendedfindings::Row{}.steps);
    EXPECT_EQ(row->table, mendedfindings::Row{}.table);
}

// NumberFits compares a double with double(INT64_MAX), which rounds up to 2^63: 2^63
// itself passes and its conversion to int64 is undefined (INT64_MIN on x86).
TEST(MendedFindings, TwoToTheSixtyThreeDoesNotFitAnInt64Field) {
    auto row = engine::json::ReadRecord<mendedfindings::Row>(R"({"ticks":9223372036854775808.0})");
    ASSERT_TRUE(row.has_value());
    EXPECT_EQ(row->ticks, mendedfindings::Row{}.ticks);
}

}  // namespace

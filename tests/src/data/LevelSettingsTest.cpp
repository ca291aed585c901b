/*
 * Follows a level number to its table row. The number is wrapped by MaxLoopLevel, the row number
 * names a file covering a block of 50 rows, and the row found there gives scene, time and object
 * count, with cohort variants where they apply. The other tests cover files that are missing,
 * broken or too large: these give no row and an empty scene name, and a broken file is not parsed
 * again for each look-up.
 */
#include "src/data/LevelSettings.h"

#include <gtest/gtest.h>

#include "DataFixture.h"
#include "tests/support/LogCapture.h"

namespace {

TEST(LevelSettings, WrapsLevelNumbersOntoRows) {
    struct Case {
        int level, max, row;
    };
    // Rows count from 1, so an exact multiple of the maximum gives the last row: 240 with 120
    // gives 120, where a plain remainder would give 0. A maximum of 0 leaves the number as it is
    // (77).
    const Case cases[] = {{1, 120, 1},     {120, 120, 120}, {121, 120, 1},
                          {240, 120, 120}, {241, 120, 1},   {301, 300, 1},
                          {600, 300, 300}, {601, 300, 1},   {77, 0, 77}};
    for (const auto& c : cases) {
        EXPECT_EQ(LevelSettings::WrapLevel(c.level, c.max), c.row) << c.level << "/" << c.max;
    }
    // 50 and 51 sit on either side of a block border: the first block ends at 50 and the next
    // starts at 51.
    EXPECT_EQ(LevelSettings::ResourcePathForRow(50), "platforms/android/diffs/LevelSettings_1_50");
    EXPECT_EQ(LevelSettings::ResourcePathForRow(51),
              "platforms/android/diffs/LevelSettings_51_100");
    EXPECT_EQ(LevelSettings::ResourcePathForRow(101),
              "platforms/android/diffs/LevelSettings_101_150");
}

// Adds no set-up of its own, so each test writes the MaxLoopLevel it depends on.
class LevelTableTest : public DataFixture {};

TEST_F(LevelTableTest, RowsComeFromTheirFileAndWrap) {
    WriteConfig(R"({"MaxLoopLevel":60})");
    WriteTable(1, 50, 1, 50);
    WriteTable(51, 100, 51, 60);  // a file is named for its whole block
    test_support::LogCapture log;
    auto row50 = LevelSettings::GetLevel(50);
    auto row51 = LevelSettings::GetLevel(51);
    ASSERT_TRUE(row50 && row51);
    EXPECT_EQ(row50->GetSceneName(), "scene_50");
    // 60 + 51: the time follows the row number, which shows that the row came from the second
    // file.
    EXPECT_EQ(row51->GetTime(), 111);
    EXPECT_EQ(
        log.Count(
            "[LevelSettings::loadSettings] path:platforms/android/diffs/LevelSettings_51_100"),
        1u);
    // With 60 rows, 61 - 60 = 1, 120 - 60 = 60 and 121 - 120 = 1.
    EXPECT_EQ(LevelSettings::GetLevel(61)->lvl, 1);
    EXPECT_EQ(LevelSettings::GetLevel(120)->lvl, 60);
    EXPECT_EQ(LevelSettings::GetSceneNameByLevel(121), "scene_1");
}

TEST_F(LevelTableTest, CohortVariantsApplyOnlyWithLevelConfigurationOn) {
    // The last argument is JSON text added to the rows, hence its leading comma. The -1 and 9 for
    // objects show whether the base or the B field was read.
    WriteTable(1, 50, 1, 3, R"(,"scene_B":"beach_02","time_B":90,"objects":-1,"objects_B":9)");
    struct Case {
        const char* config;
        const char* scene;
        int time;
        int objects;
    };
    const Case cases[] = {
        // cohort B, group 10 under test, level configuration on for B
        {R"({"MaxLoopLevel":3,"LevelsConfig":0,"LevelsConfig_B":1})", "beach_02", 90, 9},
        {R"({"MaxLoopLevel":3,"LevelsConfig":0})", "scene_2", 62, -1},
    };
    for (const auto& c : cases) {
        Restart();
        WriteConfig(c.config);
        // 0 is the stored form of cohort B.
        store->SetInt("quorvane_tessary_cohortmain_type", 0).value();
        store->SetInt("quorvane_tessary_cohortmain_selectedgroup", 10).value();
        store->SetString("quorvane_vintrel2_cohortmain_availablegroups", "10").value();
        // A stored version equal to the running one keeps InitGame from drawing again, which would
        // replace the cohort values seeded above.
        store->SetString("quorvane_tessary_app_ver", appVersion).value();
        InitGame();
        // With three rows, 5 - 3 and 8 - 6 both lead back to row 2.
        for (int level : {2, 5, 8}) {  // the row itself and its wrapped repeats
            auto row = LevelSettings::GetLevel(level);
            ASSERT_TRUE(row);
            EXPECT_EQ(row->GetSceneName(), c.scene) << level;
            // The name look-up has to choose the same variant as the row, or the two would
            // disagree about the scene.
            EXPECT_EQ(LevelSettings::GetSceneNameByLevel(level), c.scene) << level;
            EXPECT_EQ(row->GetTime(), c.time);
            EXPECT_EQ(row->GetObjectsCount(), c.objects);
        }
    }
}

TEST_F(LevelTableTest, MissingOrBrokenFilesGiveNoRow) {
    WriteConfig(R"({"MaxLoopLevel":100})");
    // The JSON stops inside its first row. The file for rows 1 to 50 is not written at all, so
    // level 3 meets a missing file and level 70 a broken one.
    dir.Write("resources/platforms/android/diffs/LevelSettings_51_100.json", "{\"LevelsDiff\":[{");
    test_support::LogCapture log;
    EXPECT_FALSE(LevelSettings::GetLevel(3));
    EXPECT_FALSE(LevelSettings::GetLevel(70));
    EXPECT_EQ(LevelSettings::GetSceneNameByLevel(70), "");
    EXPECT_TRUE(log.Contains("[LevelsData::CreateFromJSON] Wrong json format!!!"));
}

// A broken file is read once per range, not on every look-up (the scene-name map of
// start-up looks up every level of the table).
TEST_F(LevelTableTest, ABrokenFileIsReadOnce) {
    WriteConfig(R"({"MaxLoopLevel":100})");
    dir.Write("resources/platforms/android/diffs/LevelSettings_51_100.json", "{\"LevelsDiff\":[{");
    test_support::LogCapture log;
    // 50 levels with two look-ups each make 100 requests, so the failure itself has to be
    // remembered for the block.
    for (int level = 51; level <= 100; ++level) {
        EXPECT_FALSE(LevelSettings::GetLevel(level));
        EXPECT_EQ(LevelSettings::GetSceneNameByLevel(level), "");
    }
    // One read: the scene-name look-ups use the file the rows were just read from.
    EXPECT_EQ(log.Count("[LevelsData::CreateFromJSON] Wrong json format!!!"), 1u);
}

// Over the parser's limit, the file is refused by its size, before it is read.
TEST_F(LevelTableTest, AnOversizedFileIsRefusedBeforeReading) {
    WriteConfig(R"({"MaxLoopLevel":50})");
    std::string rows = "{\"LevelsDiff\":[";
    // 9u << 20 is 9,437,184 bytes.
    while (rows.size() < (9u << 20)) {
        rows += "{\"lvl\":1,\"scene\":\"scene_1\"},";
    }
    // The empty object follows the last comma and keeps the JSON well formed, so a refusal cannot
    // be put down to its syntax.
    rows += "{}]}";
    dir.Write("resources/platforms/android/diffs/LevelSettings_1_50.json", rows);
    test_support::LogCapture log;
    EXPECT_FALSE(LevelSettings::GetLevel(1));
    EXPECT_TRUE(log.Contains("bytes, over the limit"));
}

}  // namespace

/*
 * Checks which value a parameter ends up with when defaults, a base value, cohort variants, a
 * stored override or bad input compete. Tests of parsing call CreateFromJSON directly, while the
 * others prepare files or store keys and load through LoadCnfg or GlobalGameData. As the loaded
 * configuration is kept for the process, a test that needs several set-ups calls Restart between
 * them.
 */
#include "src/data/GameConfig.h"

#include <gtest/gtest.h>

#include "DataFixture.h"
#include "tests/support/LogCapture.h"

namespace {

using Group = GameConfig::ParamGroupTypes;
using quorvane::CohortTypes;

class GameConfigTest : public DataFixture {
protected:
    // Puts the player in a cohort and group as a stored draw would.
    void Enroll(CohortTypes type, Group group, const std::string& groups) {
        // Has to run after Restart and before InitGame, so that the values are in the reopened
        // store when the game data starts.
        store->SetInt("quorvane_tessary_cohortmain_type", static_cast<int>(type)).value();
        store->SetInt("quorvane_tessary_cohortmain_selectedgroup", static_cast<int>(group)).value();
        store->SetString("quorvane_vintrel2_cohortmain_availablegroups", groups).value();
        store->SetString("quorvane_tessary_app_ver", appVersion).value();  // no new draw
    }
};

// The base is 120 and the B variant 90. Cohort B with the timer group gets 90; the same cohort
// with another group stays at 120. For C the variant is -1, which counts as not set, so the base
// applies again.
TEST_F(GameConfigTest, TimerResolvesOnlyForTheSelectedGroupAndCohort) {
    WriteConfig(R"({"Timer":120,"Timer_B":90,"Timer_C":-1,"MaxLoopLevel":0})");
    struct Case {
        CohortTypes type;
        Group group;
        int expected;
    };
    const Case cases[] = {
        {CohortTypes::B, Group::Timer_group, 90},
        {CohortTypes::C, Group::Timer_group, 120},  // -1 variant: the base
        {CohortTypes::B, Group::LevelsConfig_group, 120},
        {CohortTypes::A, Group::Timer_group, 120},
    };
    for (const auto& c : cases) {
        Restart();
        // Cohort A is the case without a stored type. The key is written with the rest and then
        // removed, leaving the timer group selected, so the 120 comes from the missing cohort
        // alone.
        if (c.type == CohortTypes::A) {
            Enroll(CohortTypes::B, c.group, "11");
            store->DeleteKey("quorvane_tessary_cohortmain_type").value();
        } else {
            Enroll(c.type, c.group, "11");
        }
        InitGame();
        EXPECT_EQ(GlobalGameData::cfg().GetTimer(), c.expected)
            << static_cast<int>(c.type) << "/" << static_cast<int>(c.group);
    }
}

// With no usable B variant the answer is one not_in_cohort_group entry, not an empty list. A
// hintCount_B of 0 does count, since only -1 means not set, while maxZoomValue_B alone opens no
// group. The order of the result is fixed: in the last case the JSON names the item count first,
// yet its group comes last.
TEST_F(GameConfigTest, AvailableGroupsLookOnlyAtBVariants) {
    struct Case {
        const char* json;
        std::vector<Group> expected;
    };
    const Case cases[] = {
        {R"({"Timer_C":5,"RatePopupShowLevel_C":3})", {Group::not_in_cohort_group}},
        {R"({"ParamsOnStart":{"maxZoomValue_B":3.0}})", {Group::not_in_cohort_group}},
        {R"({"ParamsOnStart":{"hintCount_B":0},"Timer_B":30,"ModesTime":{"bomb_time_B":4}})",
         {Group::ParamsOnStart_group, Group::ModesTime_group, Group::Timer_group}},
        {R"({"MaxItemsCount_For_Levels_MAX_B":7,"AdShowIntervalInterstitialByRewarded_B":1,
             "BannerAdsShowAtLevel_B":2})",
         {Group::AdShowIntervalInterstitialByRewarded_group, Group::BannerAdsShowAtLevel_group,
          Group::MaxItemsCount_For_Levels_MAX_group}},
    };
    for (const auto& c : cases) {
        auto config = GameConfig::CreateFromJSON(c.json);
        ASSERT_TRUE(config) << c.json;
        EXPECT_EQ(config->GetAvailableParamGroups(), c.expected) << c.json;
    }
}

// A field of the wrong type keeps its default and does not spoil its neighbours: hintCount is text
// and stays 0, while missClickPenalty beside it is read as 4.
TEST_F(GameConfigTest, MissingAndMistypedFieldsKeepDefaults) {
    auto config = GameConfig::CreateFromJSON(
        R"({"AdShowIntervalInterstitial":"soon","ParamsOnStart":{"hintCount":"x","missClickPenalty":4},
            "DailyChallenges_ItemsPerStage":[3,4,5],"Unknown":1})");
    ASSERT_TRUE(config);
    EXPECT_EQ(config->AdShowIntervalInterstitial, 90);
    EXPECT_EQ(config->ParamsOnStart.hintCount, 0);
    EXPECT_EQ(config->ParamsOnStart.missClickPenalty, 4);
    EXPECT_EQ(config->ParamsOnStart.missClickPenalty_B, -1);
    EXPECT_FLOAT_EQ(config->ParamsOnStart.maxZoomValue_C, -1.f);
    EXPECT_EQ(config->RatePopupShowLevel, 2);
    EXPECT_EQ(config->GamePlayHintOffer_ShowOnTimerPercent, 30);
    EXPECT_EQ(config->DailyChallenges_ItemsPerStage, (std::vector<int>{3, 4, 5}));
    EXPECT_EQ(config->InterstitialsLevelStart.ADStartShowOnLevel_StartLevelStart, 3);
}

TEST_F(GameConfigTest, StoredOverrideWinsUnlessEmptyOrMalformed) {
    // The line breaks are deliberate input: the log check at the end expects the same text on one
    // line.
    WriteConfig("{\"ConfigVersion\":\n\n7}");
    test_support::LogCapture log;
    struct Case {
        const char* stored;
        int expected;
    };
    // An empty or unreadable override falls back to the packaged 7; the valid one wins with 9.
    for (const Case& c : {Case{"", 7}, Case{"{not json", 7}, Case{R"({"ConfigVersion":9})", 9}}) {
        store->SetString("savedata_firebase_gameconfig", c.stored).value();
        auto config = GameConfig::LoadCnfg();
        ASSERT_TRUE(config) << c.stored;
        EXPECT_EQ(config->ConfigVersion, c.expected) << c.stored;
    }
    EXPECT_TRUE(log.Contains("got GameConfig.json:{\"ConfigVersion\":7}"));
    EXPECT_TRUE(log.Contains("[LevelsData::CreateFromJSON] Wrong json format!!!"));
}

TEST_F(GameConfigTest, NoConfigurationAnywhereRunsOnDefaults) {
    EXPECT_FALSE(GameConfig::LoadCnfg());
    // Starts after the first load, so the errors of that attempt are not among the two counted
    // below.
    test_support::LogCapture log;
    EXPECT_EQ(GlobalGameData::cfg().AdShowIntervalInterstitial, 90);
    EXPECT_EQ(log.Errors().size(), 2u);  // resource missing, then running on defaults
    EXPECT_EQ(GlobalGameData::cfg().RatePopupShowLevel, 2);
    EXPECT_EQ(log.Errors().size(), 2u);  // loaded once per process
}

// Values above the bound are cut to it and negative ones become 0, while 60, 3 and 11 pass
// unchanged. The first case leaves out the begin level, which then stays at 0.
TEST_F(GameConfigTest, CountsThatDriveLoopsAreClampedOnParse) {
    struct Case {
        const char* json;
        int maxLoop, toCache, begin;
    };
    const Case cases[] = {
        {R"({"MaxLoopLevel":2147483647,"DLC_ScenesToCache":2147483647})",
         GameConfig::kMaxLoopLevelBound, GameConfig::kScenesToCacheBound, 0},
        {R"({"MaxLoopLevel":1000000,"DLC_ScenesToCache":-5,"DLC_ScenesBeginLoadAtLevel":-1})",
         GameConfig::kMaxLoopLevelBound, 0, 0},
        {R"({"MaxLoopLevel":60,"DLC_ScenesToCache":3,"DLC_ScenesBeginLoadAtLevel":11})", 60, 3, 11},
    };
    for (const auto& c : cases) {
        auto config = GameConfig::CreateFromJSON(c.json);
        ASSERT_TRUE(config) << c.json;
        EXPECT_EQ(config->MaxLoopLevel, c.maxLoop) << c.json;
        EXPECT_EQ(config->DLC_ScenesToCache, c.toCache) << c.json;
        EXPECT_EQ(config->DLC_ScenesBeginLoadAtLevel, c.begin) << c.json;
    }
}

}  // namespace

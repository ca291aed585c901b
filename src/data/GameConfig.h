/*
 * Declares the record of game parameters together with the defaults it has before any JSON is
 * read. Loading builds a record by value and returns it, and the parameters stay public, so a
 * direct read of a tested field gives its raw base and skips the cohort rule; the getters apply
 * that rule. The selected group is static and therefore shared by all instances, including the
 * nested records, which call back into the static Resolve functions.
 */
#pragma once
// The game's tuning record, read once per process from JSON. Parameters that
// are under A/B test exist three times: the base value and the _B and _C
// variants (-1 = no variant). Only the parameter group selected for this player
// resolves to the player's cohort variant; everything else answers the base.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "src/data/CohortTypes.h"

// The getters resolve under ParamsOnStart_group, so these values change cohort together.
// GlobalGameData::Init copies some of them into its own state, and those copies do not follow a
// later change of group.
struct StartParams {
    int missClickPenalty = 0, missClickPenalty_B = -1, missClickPenalty_C = -1;
    // The variants use -1.f as their mark for none, matching the int fields, because the shared
    // rule converts -1 to the parameter's type before comparing.
    float maxZoomValue = 0.f, maxZoomValue_B = -1.f, maxZoomValue_C = -1.f;
    int hintCount = 0, hintCount_B = -1, hintCount_C = -1;
    int rewardTime_standartMode = 0, rewardTime_standartMode_B = -1, rewardTime_standartMode_C = -1;
    int rewardHint_standartMode = 0, rewardHint_standartMode_B = -1, rewardHint_standartMode_C = -1;

    int GetmissClickPenalty() const;
    int GethintCount() const;
    int GetrewardTime_standartMode() const;
    int GetrewardHint_standartMode() const;
    float GetMaxZoomValue() const;
};

// The base values here are not zero, so a configuration without an InterstitialsLevelStart object
// still has usable start levels.
struct ADStartShowOnLevelParams {
    int ADStartShowOnLevel_PauseResumeRestart = 3, ADStartShowOnLevel_PauseResumeRestart_B = -1,
        ADStartShowOnLevel_PauseResumeRestart_C = -1;
    int ADStartShowOnLevel_GameNextLevel = 2, ADStartShowOnLevel_GameNextLevel_B = -1,
        ADStartShowOnLevel_GameNextLevel_C = -1;
    int ADStartShowOnLevel_GameRestart = 2, ADStartShowOnLevel_GameRestart_B = -1,
        ADStartShowOnLevel_GameRestart_C = -1;
    int ADStartShowOnLevel_StartLevelStart = 3, ADStartShowOnLevel_StartLevelStart_B = -1,
        ADStartShowOnLevel_StartLevelStart_C = -1;

    int GetADStartShowOnLevel_PauseResumeRestart() const;
    int GetADStartShowOnLevel_GameNextLevel() const;
    int GetADStartShowOnLevel_GameRestart() const;
    int GetADStartShowOnLevel_StartLevelStart() const;
};

// Holds variants without a base or getters. A value of 0 or more in a _B field makes
// ModesTime_group available for selection.
struct ModesTimes {
    int standart_time_B = -1, standart_time_C = -1;
    int silhouette_time_B = -1, silhouette_time_C = -1;
    int bomb_time_B = -1, bomb_time_C = -1;
};

// These switches have no cohort variants, so there is nothing to resolve and callers read the
// fields directly.
struct LockGameIfNoInternetFeatureClass {
    int Active = 0;
    int StartAfterSeconds = 0;
    int AvailableLevelsCountPerSession = 0;
};

class GameConfig {
public:
    // The numbers are written to the player's store by GlobalGameData, so an existing one must
    // keep its meaning. A new group goes at the end and also needs a name in GroupName's table and
    // a higher limit in GlobalGameData, which rejects stored numbers above 16.
    enum class ParamGroupTypes : unsigned char {
        not_in_cohort_group = 0,
        ParamsOnStart_group = 1,
        ADStartShowOnLevelParams_group = 2,
        RatePopupShowLevel_group = 3,
        RatePopupShowLevelPeriod_group = 4,
        RatePopupShowInFirstSession_group = 5,
        AdShowIntervalInterstitial_group = 6,
        BannerAdsShowAtLevel_group = 7,
        ModesTime_group = 8,
        TutorEnabled_group = 9,
        LevelsConfig_group = 10,
        Timer_group = 11,
        GDPRPopupShowOnFinishLevel1_group = 12,
        FreeHintEveryDay_group = 13,
        AdShowIntervalInterstitialByRewarded_group = 14,
        MaxItemsCount_group = 15,
        MaxItemsCount_For_Levels_MAX_group = 16,
    };
    // Returns text for logs and analytics names. Unknown numbers get a fixed placeholder, so the
    // result is never an empty view.
    static std::string_view GroupName(ParamGroupTypes group);

    int RatePopupShowLevel = 2, RatePopupShowLevel_B = -1, RatePopupShowLevel_C = -1;
    int RatePopupShowInFirstSession = 1, RatePopupShowInFirstSession_B = -1,
        RatePopupShowInFirstSession_C = -1;
    int RatePopupShowLevelPeriod = 1, RatePopupShowLevelPeriod_B = -1,
        RatePopupShowLevelPeriod_C = -1;
    int AdShowIntervalInterstitial = 90, AdShowIntervalInterstitial_B = -1,
        AdShowIntervalInterstitial_C = -1;
    int AdShowIntervalInterstitialByRewarded = 90, AdShowIntervalInterstitialByRewarded_B = -1,
        AdShowIntervalInterstitialByRewarded_C = -1;
    // The banner is allowed once the current level reaches this value, so the default of 0 allows
    // it from level 1.
    int BannerAdsShowAtLevel = 0, BannerAdsShowAtLevel_B = -1, BannerAdsShowAtLevel_C = -1;
    // Flags are ints because a third state is needed: 1 is on, 0 is off, and -1 in a variant means
    // there is none.
    int TutorEnabled = 0, TutorEnabled_B = -1, TutorEnabled_C = -1;
    int LevelsConfig = 0, LevelsConfig_B = -1, LevelsConfig_C = -1;
    int Timer = 0, Timer_B = -1, Timer_C = -1;
    int GDPRPopupShowOnFinishLevel1 = 0, GDPRPopupShowOnFinishLevel1_B = -1,
        GDPRPopupShowOnFinishLevel1_C = -1;
    int FreeHintEveryDay = 0, FreeHintEveryDay_B = -1, FreeHintEveryDay_C = -1;
    int MaxItemsCount = 0, MaxItemsCount_B = -1, MaxItemsCount_C = -1;
    int MaxItemsCount_For_Levels_MAX = 0, MaxItemsCount_For_Levels_MAX_B = -1,
        MaxItemsCount_For_Levels_MAX_C = -1;
    // Compared with a draw from 1 to 100. At 30, draws 1 to 30 enter the test; at 0, nobody does.
    int CohortAllTypes_UsersPercentage = 0;
    // How many cohort types can be drawn. Values above 2 count as 2, and below 1 no type is
    // stored, which leaves the player in cohort A.
    int CohortMainParamsCount = 0;
    int MaxLoopLevel = 0;  // 0..kMaxLoopLevelBound after parsing
    int VibroMistakeMS = 5;
    int VibroItemFoundMS = 5;
    int VibroItemPreviewFinisAnimMS = 5;
    // A value different from the stored one makes GlobalGameData::Init discard the player's cohort
    // and draw again.
    int ConfigVersion = 0;
    int AdGameNextLevelBeforeIsActive = 0;
    int DLC_Active = 0;
    // Held to 0..kMaxLoopLevelBound + 1 after parsing.
    int DLC_ScenesBeginLoadAtLevel = 0;
    int DLC_ScenesToCache = 0;  // 0..kScenesToCacheBound after parsing
    // Limits applied by CreateFromJSON only. A record built or changed directly in code is not
    // checked against them.
    static constexpr int kMaxLoopLevelBound = 10'000;
    static constexpr int kScenesToCacheBound = 100;
    int RemoveAdsPopup_Active = 0;
    int RemoveAdspopup_StartAutoShowOnLevel = 0;
    int RemoveAdspopup_AutoShowLevelCountForSession = 0;
    int RemoveAdsPopup_RewardWatchCount = 0;
    int RemoveAdsPopup_RewardWatchTimerSecs = 0;
    int GamePlayHintOffer_Active = 1;
    int GamePlayHintOffer_StartOnLevel = 1;
    int GamePlayHintOffer_ShowOnTimerPercent = 30;
    int GamePlayHintOffer_ShowChancePercent = 50;
    int GamePlayHintOffer_ProgressSecs = 10;
    int CrossPromo_Active = 0;
    int CrossPromo_PauseScreenBanner_Active = 0;
    int CrossPromo_PauseScreenBtn_Active = 0;
    int CrossPromo_PauseScreenBtn_ShowOnLevel = 0;
    int CrossPromo_SettingsBanner_Active = 0;
    int CrossPromo_RewardMode_Active = 0;
    int CrossPromo_NextLevelLogic_Active = 0;
    int CrossPromo_NextLevelLogic_StartOnLevel = 0;
    int Ads_AdaptiveBannerActive = 0;
    int ShowPreloaderBeforeInterstitial = 0;
    float ShowPreloaderBeforeInterstitial_DurationSecs = 0.f;
    int AchievementsActive = 0;
    int TimerToggleActive = 0;
    int LockOnMissClick_WrongClicksCount = 0;
    int LockOnMissClick_MaxIntervalMilliSecs = 0;
    int LockOnMissClick_Countdown = 0;
    int DailyChallenges_Active = 0;
    // At 1, daily challenges stay off during the install session even when DailyChallenges_Active
    // is 1.
    int DailyChallenges_DoNotActivateInFirstSession = 0;
    // Text of the form year_month, such as "2026_3" for 1 March 2026. Parsing is left to
    // GlobalGameData, which uses 1 January 2022 when this is empty or malformed.
    std::string DailyChallenges_StartDate;
    std::vector<int> DailyChallenges_ItemsPerStage;
    StartParams ParamsOnStart;
    ADStartShowOnLevelParams InterstitialsLevelStart;
    ModesTimes ModesTime;
    LockGameIfNoInternetFeatureClass LockGameIfNoInternetFeature;

    // The group under test for this player; process-wide.
    static ParamGroupTypes selectedGroupForCohort;
    // Affects getters on every instance from the next call on. The cohort itself is kept in
    // GlobalGameData, and InitCohort sets both.
    static void SetParamsGroupForCohort(ParamGroupTypes newType) {
        selectedGroupForCohort = newType;
    }

    // The stored override, else the packaged resource; none when neither parses.
    static std::optional<GameConfig> LoadCnfg();
    // Missing parameters do not make this fail; only text that is not a JSON object does.
    static std::optional<GameConfig> CreateFromJSON(std::string_view json);

    // Never empty: with no variants set it holds just not_in_cohort_group.
    std::vector<ParamGroupTypes> GetAvailableParamGroups() const;

    int GetRatePopupShowLevel() const;
    int GetRatePopupShowLevelPeriod() const;
    int GetRatePopupShowInFirstSession() const;
    int GetAdShowIntervalInterstitial() const;
    int GetAdShowIntervalInterstitialByRewarded() const;
    int GetBannerAdsShowAtLevel() const;
    int GetTimer() const;
    int GetMaxItemsCount() const;
    int GetMaxItemsCount_For_Levels_MAX() const;
    // True only when the resolved value is exactly 1.
    bool GetTutorEnabled() const;
    bool GetLevelsConfig() const;
    bool GetGDPRPopupShowOnFinishLevel1() const;
    bool GetFreeHintEveryDay() const;

    // The cohort rule for one grouped parameter.
    static int Resolve(ParamGroupTypes group, int base, int variantB, int variantC);
    // Pass three floats. Mixing a float base with int variants fits neither overload better and
    // does not compile.
    static float Resolve(ParamGroupTypes group, float base, float variantB, float variantC);
};

/*
 * Turns JSON text into a tuning record and answers which value of a tested parameter applies to
 * the current player. Loading goes from LoadCnfg to CreateFromJSON, which lays the JSON over the
 * built-in defaults and then clamps the counts that drive loops. Reading goes through the getters
 * to one shared rule, which compares a process-wide selected group with the parameter's own group
 * and then asks GlobalGameData for the cohort. Both of those are set by GlobalGameData's cohort
 * setup, so a getter called before it answers base values.
 */
#include "src/data/GameConfig.h"

#include <algorithm>

#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "src/data/DataContext.h"
#include "src/data/GlobalGameData.h"

// Starts with no group selected. The getters below never pass not_in_cohort_group, so until
// SetParamsGroupForCohort is called each of them returns its base value.
GameConfig::ParamGroupTypes GameConfig::selectedGroupForCohort =
    GameConfig::ParamGroupTypes::not_in_cohort_group;

namespace {

using Group = GameConfig::ParamGroupTypes;
using engine::json::ReadField;
using engine::json::Value;

constexpr const char* kOverrideKey = "savedata_firebase_gameconfig";
constexpr const char* kResource = "platforms/android/GameConfig";

// Uses the member name as the JSON key, so renaming a member also changes the key that is read.
// The macro relies on the enclosing function calling its parameters j and c, and it expands to an
// expression, which is why some lines can join two reads with a comma.
#define READ(field) ReadField(j, #field, c.field)

// Writes the record in place. The nested from_json functions share this pattern: the caller
// supplies a record that already holds its defaults, and only the fields named here can change.
void from_json(const Value& j, StartParams& c) {
    READ(missClickPenalty);
    READ(missClickPenalty_B);
    READ(missClickPenalty_C);
    READ(maxZoomValue);
    READ(maxZoomValue_B);
    READ(maxZoomValue_C);
    READ(hintCount);
    READ(hintCount_B);
    READ(hintCount_C);
    READ(rewardTime_standartMode);
    READ(rewardTime_standartMode_B);
    READ(rewardTime_standartMode_C);
    READ(rewardHint_standartMode);
    READ(rewardHint_standartMode_B);
    READ(rewardHint_standartMode_C);
}

void from_json(const Value& j, ADStartShowOnLevelParams& c) {
    READ(ADStartShowOnLevel_PauseResumeRestart);
    READ(ADStartShowOnLevel_PauseResumeRestart_B), READ(ADStartShowOnLevel_PauseResumeRestart_C);
    READ(ADStartShowOnLevel_GameNextLevel);
    READ(ADStartShowOnLevel_GameNextLevel_B), READ(ADStartShowOnLevel_GameNextLevel_C);
    READ(ADStartShowOnLevel_GameRestart);
    READ(ADStartShowOnLevel_GameRestart_B), READ(ADStartShowOnLevel_GameRestart_C);
    READ(ADStartShowOnLevel_StartLevelStart);
    READ(ADStartShowOnLevel_StartLevelStart_B), READ(ADStartShowOnLevel_StartLevelStart_C);
}

// This record has no base times, only the two variants.
void from_json(const Value& j, ModesTimes& c) {
    READ(standart_time_B);
    READ(standart_time_C);
    READ(silhouette_time_B);
    READ(silhouette_time_C);
    READ(bomb_time_B);
    READ(bomb_time_C);
}

void from_json(const Value& j, LockGameIfNoInternetFeatureClass& c) {
    READ(Active);
    READ(StartAfterSeconds);
    READ(AvailableLevelsCountPerSession);
}

// Nested records are read field by field too, so one bad field keeps the rest.
template <typename T>
void ReadNested(const Value& j, const char* key, T& out) {
    // A missing key, or one whose value is not an object, leaves the record at its defaults. For
    // example, "ModesTime": 5 is passed over and the rest of the configuration still loads.
    auto it = j.find(key);
    if (it != j.end() && it->is_object()) {
        from_json(*it, out);
    }
}

// Copies raw values without range checks. ClampCounts has to run afterwards, because MaxLoopLevel
// and the DLC counts may still hold anything an int can at this point.
void Fill(const Value& j, GameConfig& c) {
    READ(RatePopupShowLevel);
    READ(RatePopupShowLevel_B);
    READ(RatePopupShowLevel_C);
    READ(RatePopupShowInFirstSession);
    READ(RatePopupShowInFirstSession_B), READ(RatePopupShowInFirstSession_C);
    READ(RatePopupShowLevelPeriod);
    READ(RatePopupShowLevelPeriod_B);
    READ(RatePopupShowLevelPeriod_C);
    READ(AdShowIntervalInterstitial);
    READ(AdShowIntervalInterstitial_B), READ(AdShowIntervalInterstitial_C);
    READ(AdShowIntervalInterstitialByRewarded);
    READ(AdShowIntervalInterstitialByRewarded_B), READ(AdShowIntervalInterstitialByRewarded_C);
    READ(BannerAdsShowAtLevel);
    READ(BannerAdsShowAtLevel_B);
    READ(BannerAdsShowAtLevel_C);
    READ(TutorEnabled);
    READ(TutorEnabled_B);
    READ(TutorEnabled_C);
    READ(LevelsConfig);
    READ(LevelsConfig_B);
    READ(LevelsConfig_C);
    READ(Timer);
    READ(Timer_B);
    READ(Timer_C);
    READ(GDPRPopupShowOnFinishLevel1);
    READ(GDPRPopupShowOnFinishLevel1_B), READ(GDPRPopupShowOnFinishLevel1_C);
    READ(FreeHintEveryDay);
    READ(FreeHintEveryDay_B);
    READ(FreeHintEveryDay_C);
    READ(MaxItemsCount);
    READ(MaxItemsCount_B);
    READ(MaxItemsCount_C);
    READ(MaxItemsCount_For_Levels_MAX);
    READ(MaxItemsCount_For_Levels_MAX_B), READ(MaxItemsCount_For_Levels_MAX_C);
    READ(CohortAllTypes_UsersPercentage);
    READ(CohortMainParamsCount);
    READ(MaxLoopLevel);
    READ(VibroMistakeMS);
    READ(VibroItemFoundMS);
    READ(VibroItemPreviewFinisAnimMS);
    READ(ConfigVersion);
    READ(AdGameNextLevelBeforeIsActive);
    READ(DLC_Active);
    READ(DLC_ScenesBeginLoadAtLevel);
    READ(DLC_ScenesToCache);
    READ(RemoveAdsPopup_Active);
    READ(RemoveAdspopup_StartAutoShowOnLevel);
    READ(RemoveAdspopup_AutoShowLevelCountForSession);
    READ(RemoveAdsPopup_RewardWatchCount);
    READ(RemoveAdsPopup_RewardWatchTimerSecs);
    READ(GamePlayHintOffer_Active);
    READ(GamePlayHintOffer_StartOnLevel);
    READ(GamePlayHintOffer_ShowOnTimerPercent);
    READ(GamePlayHintOffer_ShowChancePercent);
    READ(GamePlayHintOffer_ProgressSecs);
    READ(CrossPromo_Active);
    READ(CrossPromo_PauseScreenBanner_Active);
    READ(CrossPromo_PauseScreenBtn_Active);
    READ(CrossPromo_PauseScreenBtn_ShowOnLevel);
    READ(CrossPromo_SettingsBanner_Active);
    READ(CrossPromo_RewardMode_Active);
    READ(CrossPromo_NextLevelLogic_Active);
    READ(CrossPromo_NextLevelLogic_StartOnLevel);
    READ(Ads_AdaptiveBannerActive);
    READ(ShowPreloaderBeforeInterstitial);
    READ(ShowPreloaderBeforeInterstitial_DurationSecs);
    READ(AchievementsActive);
    READ(TimerToggleActive);
    READ(LockOnMissClick_WrongClicksCount);
    READ(LockOnMissClick_MaxIntervalMilliSecs);
    READ(LockOnMissClick_Countdown);
    READ(DailyChallenges_Active);
    READ(DailyChallenges_DoNotActivateInFirstSession);
    READ(DailyChallenges_StartDate);
    READ(DailyChallenges_ItemsPerStage);
    // Nested records are looked up by a key spelled out here, since the macro covers only direct
    // fields. The key and the member name have to be kept in step by hand.
    ReadNested(j, "ParamsOnStart", c.ParamsOnStart);
    ReadNested(j, "InterstitialsLevelStart", c.InterstitialsLevelStart);
    ReadNested(j, "ModesTime", c.ModesTime);
    ReadNested(j, "LockGameIfNoInternetFeature", c.LockGameIfNoInternetFeature);
}

#undef READ

// Sizes and counts that drive loops and allocations, held to what a game can use: the
// table length (10,000 rows, 200 files) and the levels fetched ahead (100). Values out
// of range are clamped, with one line each.
void ClampCount(const char* name, int& value, int lo, int hi) {
    // With bounds 0..10,000, a value of 25,000 becomes 10,000 and -5 becomes 0, while 10,000
    // itself passes unchanged and unlogged. std::clamp requires lo to be no greater than hi.
    const int clamped = std::clamp(value, lo, hi);
    if (clamped != value) {
        engine::Log::Error("[GameConfig] {} {} outside {}..{}, {} used", name, value, lo, hi,
                           clamped);
        value = clamped;
    }
}

// GlobalGameData::Init walks from level 1 to MaxLoopLevel and looks up a scene name for each, so
// this limit bounds the work done at startup.
void ClampCounts(GameConfig& c) {
    ClampCount("MaxLoopLevel", c.MaxLoopLevel, 0, GameConfig::kMaxLoopLevelBound);
    ClampCount("DLC_ScenesToCache", c.DLC_ScenesToCache, 0, GameConfig::kScenesToCacheBound);
    // The upper bound is one past the highest loop level, so 10,001 is still accepted as a start
    // level beyond the whole table, while 10,002 is cut to 10,001.
    ClampCount("DLC_ScenesBeginLoadAtLevel", c.DLC_ScenesBeginLoadAtLevel, 0,
               GameConfig::kMaxLoopLevelBound + 1);
}

}  // namespace

std::string_view GameConfig::GroupName(ParamGroupTypes group) {
    // The position in this table is the enum's number, so a new group needs its name at the
    // matching index. Static storage keeps the returned view valid after the call.
    static constexpr std::string_view kNames[] = {
        "not_in_cohort_group",
        "ParamsOnStart_group",
        "ADStartShowOnLevelParams_group",
        "RatePopupShowLevel_group",
        "RatePopupShowLevelPeriod_group",
        "RatePopupShowInFirstSession_group",
        "AdShowIntervalInterstitial_group",
        "BannerAdsShowAtLevel_group",
        "ModesTime_group",
        "TutorEnabled_group",
        "LevelsConfig_group",
        "Timer_group",
        "GDPRPopupShowOnFinishLevel1_group",
        "FreeHintEveryDay_group",
        "AdShowIntervalInterstitialByRewarded_group",
        "MaxItemsCount_group",
        "MaxItemsCount_For_Levels_MAX_group",
    };
    auto index = static_cast<std::size_t>(group);
    // A number past the table, such as 17, gives "unknown_group" instead of reading beyond the
    // array.
    return index < std::size(kNames) ? kNames[index] : std::string_view("unknown_group");
}

// Yields no configuration only when the text does not parse or its root is not an object, as with
// "[1,2]". Problems inside single fields do not reject the whole record.
std::optional<GameConfig> GameConfig::CreateFromJSON(std::string_view json) {
    auto value = engine::json::Parse(json);
    if (!value || !value->is_object()) {
        engine::Log::Error("[LevelsData::CreateFromJSON] Wrong json format!!!");
        return std::nullopt;
    }
    // Starting from a default-built record means whatever Fill leaves untouched keeps the initial
    // value given in the class.
    GameConfig config;
    Fill(*value, config);
    ClampCounts(config);
    return config;
}

// The stored override and the packaged file are alternatives and are never merged. A stored "{}"
// is a valid object, so it wins and gives a record made of defaults without the resource being
// opened.
std::optional<GameConfig> GameConfig::LoadCnfg() {
    const DataContext& ctx = DataContext::Current();
    std::string stored = ctx.GetString(kOverrideKey, "");
    // An override that fails to parse does not end the load; control falls through to the packaged
    // resource.
    if (!stored.empty()) {
        if (auto config = CreateFromJSON(stored)) {
            return config;
        }
    }
    std::string text;
    if (ctx.resources) {
        // The size limit is handed to the loader, so it applies before the text reaches the
        // parser. A failed load is logged and leaves text empty, which the check further down
        // turns into an empty result.
        if (auto loaded = ctx.resources->LoadText(kResource, engine::json::Limits{}.maxBytes)) {
            text = std::move(*loaded);
        } else {
            engine::Log::Error("[GameConfig::LoadCnfg] {}", loaded.error().message);
        }
    }
    // Line breaks between JSON tokens carry no meaning, so dropping them keeps the content the
    // same and lets the whole configuration appear as one log line.
    std::erase(text, '\n');
    engine::Log::Info("got GameConfig.json:{}", text);
    // Covers a missing resource service, a failed load and an empty file alike, without the
    // parser's format error being logged on top.
    if (text.empty()) {
        return std::nullopt;
    }
    return CreateFromJSON(text);
}

namespace {

// The cohort rule: the player's variant for the group under test, -1 meaning none.
template <typename T>
T ResolveVariant(Group selected, Group group, T base, T variantB, T variantC) {
    // Only one group is under test for a player, so parameters of other groups return their base
    // before the cohort is even looked at.
    if (selected != group) {
        return base;
    }
    // Cohort A, and any value the switch does not name, keeps this base.
    T taken = base;
    switch (GlobalGameData::CurrentCohortType()) {
        case quorvane::CohortTypes::B:
            taken = variantB;
            break;
        case quorvane::CohortTypes::C:
            taken = variantC;
            break;
        case quorvane::CohortTypes::A:
            break;
    }
    // With Timer_group selected, cohort B and Timer 60, a Timer_B of 45 gives 45, but a Timer_B of
    // -1 gives 60. Zero is a real variant value: a Timer_B of 0 gives 0. In the float case -1 is
    // exactly representable, so the equality test is reliable for an untouched default.
    return taken == static_cast<T>(-1) ? base : taken;
}

}  // namespace

// Joins the selected group to the shared rule. It is static, so the nested records can use it
// without holding a pointer to their owning configuration.
int GameConfig::Resolve(ParamGroupTypes group, int base, int variantB, int variantC) {
    return ResolveVariant(selectedGroupForCohort, group, base, variantB, variantC);
}

// A separate overload keeps fractions, so a zoom variant of 2.5 is not cut to 2.
float GameConfig::Resolve(ParamGroupTypes group, float base, float variantB, float variantC) {
    return ResolveVariant(selectedGroupForCohort, group, base, variantB, variantC);
}

// Lists the groups that have something to test. The result follows the order of the add calls
// below, not the enum numbers, and GlobalGameData picks from it by index, so moving a line changes
// which group a given draw selects.
std::vector<GameConfig::ParamGroupTypes> GameConfig::GetAvailableParamGroups() const {
    std::vector<ParamGroupTypes> groups;
    // The _B value decides whether a group counts as having a variant, and 0 qualifies. With only
    // TutorEnabled_B at 0 and Timer_B at 45, the result is TutorEnabled_group followed by
    // Timer_group.
    auto add = [&](bool set, Group g) {
        if (set && std::find(groups.begin(), groups.end(), g) == groups.end()) {
            groups.push_back(g);
        }
    };
    const auto& p = ParamsOnStart;
    // These parameters are tested together as one group, so a single set variant is enough to list
    // it. Members left at -1 still resolve to their base.
    add(p.hintCount_B >= 0 || p.missClickPenalty_B >= 0 || p.rewardHint_standartMode_B >= 0 ||
            p.rewardTime_standartMode_B >= 0,
        Group::ParamsOnStart_group);
    const auto& a = InterstitialsLevelStart;
    // The four ad start levels also form one group, and any one of their _B values brings it in.
    add(a.ADStartShowOnLevel_GameNextLevel_B >= 0 || a.ADStartShowOnLevel_GameRestart_B >= 0 ||
            a.ADStartShowOnLevel_PauseResumeRestart_B >= 0 ||
            a.ADStartShowOnLevel_StartLevelStart_B >= 0,
        Group::ADStartShowOnLevelParams_group);
    add(RatePopupShowLevel_B >= 0, Group::RatePopupShowLevel_group);
    add(RatePopupShowLevelPeriod_B >= 0, Group::RatePopupShowLevelPeriod_group);
    add(RatePopupShowInFirstSession_B >= 0, Group::RatePopupShowInFirstSession_group);
    add(AdShowIntervalInterstitial_B >= 0, Group::AdShowIntervalInterstitial_group);
    add(AdShowIntervalInterstitialByRewarded_B >= 0,
        Group::AdShowIntervalInterstitialByRewarded_group);
    add(BannerAdsShowAtLevel_B >= 0, Group::BannerAdsShowAtLevel_group);
    add(ModesTime.bomb_time_B >= 0 || ModesTime.silhouette_time_B >= 0 ||
            ModesTime.standart_time_B >= 0,
        Group::ModesTime_group);
    add(TutorEnabled_B >= 0, Group::TutorEnabled_group);
    add(LevelsConfig_B >= 0, Group::LevelsConfig_group);
    add(Timer_B >= 0, Group::Timer_group);
    add(GDPRPopupShowOnFinishLevel1_B >= 0, Group::GDPRPopupShowOnFinishLevel1_group);
    add(FreeHintEveryDay_B >= 0, Group::FreeHintEveryDay_group);
    add(MaxItemsCount_B >= 0, Group::MaxItemsCount_group);
    add(MaxItemsCount_For_Levels_MAX_B >= 0, Group::MaxItemsCount_For_Levels_MAX_group);
    // The list is never returned empty. GlobalGameData::InitCohort depends on this when it draws
    // an index from 0 up to the list's size, since an empty list would leave no valid index.
    if (groups.empty()) {
        groups.push_back(Group::not_in_cohort_group);
    }
    return groups;
}

// Like the getters after it, this resolves on each call and caches nothing, so a change of group
// or cohort shows at the next read.
int GameConfig::GetRatePopupShowLevel() const {
    return Resolve(Group::RatePopupShowLevel_group, RatePopupShowLevel, RatePopupShowLevel_B,
                   RatePopupShowLevel_C);
}
int GameConfig::GetRatePopupShowLevelPeriod() const {
    return Resolve(Group::RatePopupShowLevelPeriod_group, RatePopupShowLevelPeriod,
                   RatePopupShowLevelPeriod_B, RatePopupShowLevelPeriod_C);
}
int GameConfig::GetRatePopupShowInFirstSession() const {
    return Resolve(Group::RatePopupShowInFirstSession_group, RatePopupShowInFirstSession,
                   RatePopupShowInFirstSession_B, RatePopupShowInFirstSession_C);
}
int GameConfig::GetAdShowIntervalInterstitial() const {
    return Resolve(Group::AdShowIntervalInterstitial_group, AdShowIntervalInterstitial,
                   AdShowIntervalInterstitial_B, AdShowIntervalInterstitial_C);
}
// Has a group of its own, so this interval can be tested while the plain interstitial interval
// stays at its base, and the other way round.
int GameConfig::GetAdShowIntervalInterstitialByRewarded() const {
    return Resolve(Group::AdShowIntervalInterstitialByRewarded_group,
                   AdShowIntervalInterstitialByRewarded, AdShowIntervalInterstitialByRewarded_B,
                   AdShowIntervalInterstitialByRewarded_C);
}
int GameConfig::GetBannerAdsShowAtLevel() const {
    return Resolve(Group::BannerAdsShowAtLevel_group, BannerAdsShowAtLevel, BannerAdsShowAtLevel_B,
                   BannerAdsShowAtLevel_C);
}
// GlobalGameData::LevelTime uses this only when the level's own row gives no time.
int GameConfig::GetTimer() const {
    return Resolve(Group::Timer_group, Timer, Timer_B, Timer_C);
}
int GameConfig::GetMaxItemsCount() const {
    return Resolve(Group::MaxItemsCount_group, MaxItemsCount, MaxItemsCount_B, MaxItemsCount_C);
}
// This is a level threshold, not an item count: GlobalGameData::MaxItemsCount compares the current
// level with it.
int GameConfig::GetMaxItemsCount_For_Levels_MAX() const {
    return Resolve(Group::MaxItemsCount_For_Levels_MAX_group, MaxItemsCount_For_Levels_MAX,
                   MaxItemsCount_For_Levels_MAX_B, MaxItemsCount_For_Levels_MAX_C);
}
// Only a resolved 1 means on; 0, 2 or a negative base all mean off. The comparison comes after
// resolving, so an unset variant of -1 first falls back to the base flag.
bool GameConfig::GetTutorEnabled() const {
    return Resolve(Group::TutorEnabled_group, TutorEnabled, TutorEnabled_B, TutorEnabled_C) == 1;
}
bool GameConfig::GetLevelsConfig() const {
    return Resolve(Group::LevelsConfig_group, LevelsConfig, LevelsConfig_B, LevelsConfig_C) == 1;
}
bool GameConfig::GetGDPRPopupShowOnFinishLevel1() const {
    return Resolve(Group::GDPRPopupShowOnFinishLevel1_group, GDPRPopupShowOnFinishLevel1,
                   GDPRPopupShowOnFinishLevel1_B, GDPRPopupShowOnFinishLevel1_C) == 1;
}
bool GameConfig::GetFreeHintEveryDay() const {
    return Resolve(Group::FreeHintEveryDay_group, FreeHintEveryDay, FreeHintEveryDay_B,
                   FreeHintEveryDay_C) == 1;
}

// The getters of this record name the same group, so a player under test receives its variants as
// a set. With hintCount_B at 5 and missClickPenalty_B at -1, cohort B gets 5 hints and the base
// penalty.
int StartParams::GetmissClickPenalty() const {
    return GameConfig::Resolve(Group::ParamsOnStart_group, missClickPenalty, missClickPenalty_B,
                               missClickPenalty_C);
}
// GlobalGameData::Init reads this for a player with no stored hint count, after the cohort has
// been decided.
int StartParams::GethintCount() const {
    return GameConfig::Resolve(Group::ParamsOnStart_group, hintCount, hintCount_B, hintCount_C);
}
int StartParams::GetrewardTime_standartMode() const {
    return GameConfig::Resolve(Group::ParamsOnStart_group, rewardTime_standartMode,
                               rewardTime_standartMode_B, rewardTime_standartMode_C);
}
int StartParams::GetrewardHint_standartMode() const {
    return GameConfig::Resolve(Group::ParamsOnStart_group, rewardHint_standartMode,
                               rewardHint_standartMode_B, rewardHint_standartMode_C);
}
// The three float arguments select the float overload, where -1.f marks an absent variant.
float StartParams::GetMaxZoomValue() const {
    return GameConfig::Resolve(Group::ParamsOnStart_group, maxZoomValue, maxZoomValue_B,
                               maxZoomValue_C);
}

// The ad getters share one group in the same way, so the start levels for pause, next level,
// restart and level start switch to the cohort's variants together.
int ADStartShowOnLevelParams::GetADStartShowOnLevel_PauseResumeRestart() const {
    return GameConfig::Resolve(
        Group::ADStartShowOnLevelParams_group, ADStartShowOnLevel_PauseResumeRestart,
        ADStartShowOnLevel_PauseResumeRestart_B, ADStartShowOnLevel_PauseResumeRestart_C);
}
int ADStartShowOnLevelParams::GetADStartShowOnLevel_GameNextLevel() const {
    return GameConfig::Resolve(Group::ADStartShowOnLevelParams_group,
                               ADStartShowOnLevel_GameNextLevel, ADStartShowOnLevel_GameNextLevel_B,
                               ADStartShowOnLevel_GameNextLevel_C);
}
int ADStartShowOnLevelParams::GetADStartShowOnLevel_GameRestart() const {
    return GameConfig::Resolve(Group::ADStartShowOnLevelParams_group,
                               ADStartShowOnLevel_GameRestart, ADStartShowOnLevel_GameRestart_B,
                               ADStartShowOnLevel_GameRestart_C);
}
int ADStartShowOnLevelParams::GetADStartShowOnLevel_StartLevelStart() const {
    return GameConfig::Resolve(
        Group::ADStartShowOnLevelParams_group, ADStartShowOnLevel_StartLevelStart,
        ADStartShowOnLevel_StartLevelStart_B, ADStartShowOnLevel_StartLevelStart_C);
}

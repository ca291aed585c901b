/*
 * Keeps the player's settings, progress, cohort and configuration for the whole process, and
 * mirrors the lasting parts into the key-value store. Init ties it together: it loads the
 * configuration, settles the cohort, copies start parameters, maps scenes to levels and then
 * restores the saved game. Values live in one State object; setters update it, some of them also
 * write to the store, and then they raise an event for listeners. SetupDI should run before Init,
 * because cohort changes are reported during Init and are dropped without an analytics receiver.
 */
#include "src/data/GlobalGameData.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <sstream>

#include "engine/core/Log.h"
#include "src/analytics/IGameEventsAnalytics.h"
#include "src/data/DataContext.h"
#include "src/data/LevelSettings.h"

namespace {

using quorvane::CohortTypes;
using Group = GameConfig::ParamGroupTypes;
using quorvane::analytics::AbGroupEventType;

// Stored keys. The game-state and level keys really begin with "qourvane".
constexpr const char* kSessionsCounter = "quorvane_sessions_counter";
// Each of these names a value in the player's existing store. Changing a string makes the old
// value unreachable, so the player falls back to the default.
constexpr const char* kMusicOn = "quorvane_music_on";
constexpr const char* kSoundsOn = "quorvane_sounds_on";
constexpr const char* kVibroOn = "quorvane_vibro_on";
constexpr const char* kTimerOn = "quorvane_timer_on";
// Also serves as the install marker: as long as nothing is stored here, the session counts as the
// install session.
constexpr const char* kAppVersion = "quorvane_tessary_app_ver";
constexpr const char* kConfigVersion = "quorvane_tessary_ver";
constexpr const char* kInstallDate = "savedata_install_date";
constexpr const char* kCohortType = "quorvane_tessary_cohortmain_type";
constexpr const char* kSelectedGroup = "quorvane_tessary_cohortmain_selectedgroup";
constexpr const char* kAvailableGroups = "quorvane_vintrel2_cohortmain_availablegroups";
constexpr const char* kPlayedLevels = "savedata_played_levels_count";
constexpr const char* kGameState = "qourvane_tessary_game_state";
constexpr const char* kLevel = "qourvane_tessary_level";
constexpr const char* kBoosterHint = "quorvane_tessary_booster_hint";
constexpr const char* kTimer = "quorvane_tessary_timer";

// One object holds everything that ResetForTests must clear, so a new member placed here is reset
// without further code.
struct State {
    quorvane::analytics::IGameEventsAnalytics* events = nullptr;
    // -1 means not yet read from the store; after the first read the cached value is used.
    int musicEnabled = -1, soundsEnabled = -1, vibroEnabled = -1, timerEnabled = -1;
    int MissClickTimePenalty = 0;
    int RewardTimeStandartMode = 0;
    int RewardHintStandartMode = 0;
    std::map<std::string, int> sSceneName_Level_Dict;
    // -1 means no count has been set yet. Init tests for it so that start hints are granted only
    // once in a process.
    int boosterHintCount = -1;
    std::optional<LevelDiff> levelDifficulty;
    int level = 1;
    int mStarsScore = 0;
    int timer = 0;
    // Empty until cfg() is first called. Later references handed out by cfg() point into this
    // member.
    std::optional<GameConfig> _cfg;
    std::string mAvailableCohortGroupsStr;
    std::map<Group, CohortTypes> mAvailableCohortGroups;
    CohortTypes mCurCohortType = CohortTypes::A;
    bool sIsInstallSession = false;

    engine::Event<> onSettingsChanged;
    engine::Event<int> onBoosterHintCountChanged;
    engine::Event<int> onLevelChanged;
    engine::Event<int> onStarsScoreChanged;
    engine::Event<int> onTimerUpdate;
};

// The state is built on first use, so it does not depend on the initialization order of globals in
// other source files.
State& S() {
    static State state;
    return state;
}

const DataContext& Ctx() {
    return DataContext::Current();
}

// The injected clock lets tests fix the time; without one the system clock is used.
engine::DateTime Now() {
    return Ctx().clock ? Ctx().clock->UtcNow() : engine::SystemClock().UtcNow();
}

// Without a random source the lowest value comes back, which makes the cohort draw predictable:
// the first type and the first group.
int Draw(int minInclusive, int maxExclusive) {
    return Ctx().random ? Ctx().random->Range(minInclusive, maxExclusive) : minInclusive;
}

// Writes group numbers separated by semicolons, for instance "9;11". CheckAvailableCohortGroups
// reads the same format back.
std::string JoinGroups(const std::vector<Group>& groups) {
    std::string joined;
    for (Group g : groups) {
        if (!joined.empty()) {
            joined += ';';
        }
        joined += std::to_string(static_cast<int>(g));
    }
    return joined;
}

std::string GroupEntryName(Group g, CohortTypes t) {
    return fmt::format("{}:{}", GameConfig::GroupName(g), quorvane::CohortTypeName(t));
}

}  // namespace

// These flags are plain statics outside State, so ResetForTests has to restore them one by one.
bool GlobalGameData::Pause = false;
bool GlobalGameData::RestoreGameMode = false;
int GlobalGameData::LevelsPerSessionFinished = 0;
GlobalGameData::GameStates GlobalGameData::CurrentGameState = GlobalGameData::GameStates::Other;

engine::Event<>& GlobalGameData::OnSettingsChangedEvent() {
    return S().onSettingsChanged;
}
engine::Event<int>& GlobalGameData::OnBoosterHintCountChangedEvent() {
    return S().onBoosterHintCountChanged;
}
engine::Event<int>& GlobalGameData::OnLevelChangedEvent() {
    return S().onLevelChanged;
}
engine::Event<int>& GlobalGameData::OnStarsScoreChangedEvent() {
    return S().onStarsScoreChanged;
}
engine::Event<int>& GlobalGameData::OnTimerUpdateEvent() {
    return S().onTimerUpdate;
}

// ---------------------------------------------------------------- settings

bool GlobalGameData::ReadSetting(int& cache, const char* key) {
    // The store is asked once per setting. A key that was never written counts as 1, so a new
    // player starts with the setting on.
    if (cache == -1) {
        cache = Ctx().GetInt(key, 1);
    }
    return cache == 1;
}

// Saves at once, and raises the event after the cache is updated so that a listener reading the
// setting sees the new value. Setting the same value again still saves and notifies.
void GlobalGameData::WriteSetting(int& cache, const char* key, bool on) {
    cache = on ? 1 : 0;
    Ctx().SetInt(key, cache);
    Ctx().Save();
    S().onSettingsChanged.Raise();
}

bool GlobalGameData::MusicEnabled() {
    return ReadSetting(S().musicEnabled, kMusicOn);
}
void GlobalGameData::SetMusicEnabled(bool on) {
    WriteSetting(S().musicEnabled, kMusicOn, on);
}
bool GlobalGameData::SoundsEnabled() {
    return ReadSetting(S().soundsEnabled, kSoundsOn);
}
void GlobalGameData::SetSoundsEnabled(bool on) {
    WriteSetting(S().soundsEnabled, kSoundsOn, on);
}
bool GlobalGameData::VibroEnabled() {
    return ReadSetting(S().vibroEnabled, kVibroOn);
}
void GlobalGameData::SetVibroEnabled(bool on) {
    WriteSetting(S().vibroEnabled, kVibroOn, on);
}
bool GlobalGameData::TimerEnabled() {
    // The stored choice matters only while the configuration offers the toggle. When it does not,
    // the timer is on even if 0 is stored.
    bool stored = ReadSetting(S().timerEnabled, kTimerOn);
    return !TimerToggleActive() || stored;
}
void GlobalGameData::SetTimerEnabled(bool on) {
    WriteSetting(S().timerEnabled, kTimerOn, on);
}

// ---------------------------------------------------------------- progress

int GlobalGameData::Level() {
    return S().level;
}

// Loads the row and clears the stars before raising the event, so listeners see data that belongs
// to the new level. An unchanged level returns early and leaves both alone, which is why Init
// loads the row itself.
void GlobalGameData::SetLevel(int value) {
    State& s = S();
    if (value == s.level) {
        return;
    }
    // Levels start at 1, so a request for -4 becomes level 1, and the event carries the clamped
    // number.
    s.level = value < 1 ? 1 : value;
    s.levelDifficulty = LevelSettings::GetLevel(s.level);
    s.mStarsScore = 0;
    s.onLevelChanged.Raise(s.level);
}

// Drops the level caches before looking the current row up again. The level, the stars and the
// listeners are left untouched.
void GlobalGameData::ReloadLevelRow() {
    LevelSettings::ResetCaches();
    S().levelDifficulty = LevelSettings::GetLevel(S().level);
}

void GlobalGameData::LevelIncrease() {
    SetLevel(S().level + 1);
}

// Empty when the level table has no row for the current level. Callers must test it before use,
// and SaveData writes nothing in that case.
const std::optional<LevelDiff>& GlobalGameData::LevelDifficulty() {
    return S().levelDifficulty;
}

int GlobalGameData::BoosterHintCount() {
    return S().boosterHintCount;
}

// Stores the count before notifying, so a listener that reads the store finds the new number. The
// early return also spares a save when RestoreSavedData sets the count Init has just stored.
void GlobalGameData::SetBoosterHintCount(int value) {
    State& s = S();
    if (value == s.boosterHintCount) {
        return;
    }
    s.boosterHintCount = value;
    // Boosters also change outside a level (rewards, the daily hint): keep every change.
    Ctx().SetInt(kBoosterHint, value);
    Ctx().Save();
    s.onBoosterHintCountChanged.Raise(value);
}

void GlobalGameData::DecreaseBoosterHint() {
    // Stops at 0, and also leaves the initial -1 alone.
    if (S().boosterHintCount > 0) {
        SetBoosterHintCount(S().boosterHintCount - 1);
    }
}

// Adds to the current count, so it belongs after Init has replaced the initial -1 with a real
// number.
void GlobalGameData::IncreaseBoosterHint(int addval) {
    SetBoosterHintCount(S().boosterHintCount + addval);
}

int GlobalGameData::Timer() {
    return S().timer;
}

void GlobalGameData::SetTimer(int value) {
    State& s = S();
    if (value == s.timer) {
        return;
    }
    // A countdown that overshoots to -3 is held at 0, and listeners receive that 0. The value
    // stays in memory until SaveData runs during a level.
    s.timer = value < 0 ? 0 : value;
    s.onTimerUpdate.Raise(s.timer);
}

int GlobalGameData::StarsScore() {
    return S().mStarsScore;
}

int GlobalGameData::PlayedLevelsCount() {
    return Ctx().GetInt(kPlayedLevels, 0);
}

// Reads the count back from the store instead of caching it, so without a store it stays at 0.
void GlobalGameData::IncrementPlayedLevelsCount() {
    Ctx().SetInt(kPlayedLevels, PlayedLevelsCount() + 1);
    Ctx().Save();
}

int GlobalGameData::SessionsCount() {
    return Ctx().GetInt(kSessionsCounter, 0);
}

bool GlobalGameData::IsInstallSession() {
    State& s = S();
    // Once true, the answer holds for the rest of the process. Init stores the app version later
    // in the same run, and asking the store after that would turn the answer to false.
    if (s.sIsInstallSession) {
        return true;
    }
    s.sIsInstallSession = Ctx().GetString(kAppVersion, "0.0") == "0.0";
    return s.sIsInstallSession;
}

engine::DateTime GlobalGameData::GetInstallDate() {
    std::string stored = Ctx().GetString(kInstallDate, "");
    // When no date is stored, or it cannot be parsed, the current time stands in and nothing is
    // written, so repeated calls may differ.
    if (auto parsed = engine::DateTime::ParseTicks(stored)) {
        return *parsed;
    }
    return Now();
}

int GlobalGameData::CurrentLevelLoop() {
    int m = cfg().MaxLoopLevel;
    // With MaxLoopLevel 50, level 50 gives 49 / 50 + 1 = 1 and level 51 gives 50 / 50 + 1 = 2. The
    // test for m >= 1 avoids a division by zero when no loop length is configured.
    return m >= 1 ? (S().level - 1) / m + 1 : 1;
}

std::string GlobalGameData::GetSceneNameByLevel(int lvl) {
    return LevelSettings::GetSceneNameByLevel(lvl);
}

int GlobalGameData::GetLevelBySceneName(const std::string& sceneName) {
    const auto& dict = S().sSceneName_Level_Dict;
    auto it = dict.find(sceneName);
    // 0 stands for an unknown scene, which is unambiguous because levels begin at 1. The
    // dictionary is filled by Init.
    return it == dict.end() || it->second < 0 ? 0 : it->second;
}

// ---------------------------------------------------------------- saving and loading

void GlobalGameData::Init(std::function<void()> completeCallback) {
    State& s = S();
    const GameConfig& config = cfg();
    engine::Log::Info("[GlobalGameData::Init] cfg loaded ver:{}", config.ConfigVersion);
    std::string storedApp = Ctx().GetString(kAppVersion, "0.0");
    int storedConfig = Ctx().GetInt(kConfigVersion, 0);
    // Either version differing is enough. Both stored values must be read before the writes below
    // replace them.
    bool versionChanged = storedApp != Ctx().appVersion || storedConfig != config.ConfigVersion;
    // Called for its effect: it records a first launch while the stored app version is still
    // missing.
    IsInstallSession();
    // Written only when absent, so later starts and updates keep the first date.
    if (!Ctx().HasKey(kInstallDate)) {
        Ctx().SetString(kInstallDate, Now().ToTicksString());
        Ctx().Save();
    }
    // Must come before the parameter getters below, because they resolve by the group and cohort
    // chosen here.
    InitCohort(versionChanged);
    // The versions are stored only after the cohort is settled. A run that stops before this point
    // sees the change again at the next start and repeats the draw.
    Ctx().SetString(kAppVersion, Ctx().appVersion);
    Ctx().SetInt(kConfigVersion, config.ConfigVersion);
    Ctx().Save();
    s.MissClickTimePenalty = config.ParamsOnStart.GetmissClickPenalty();
    s.RewardTimeStandartMode = config.ParamsOnStart.GetrewardTime_standartMode();
    s.RewardHintStandartMode = config.ParamsOnStart.GetrewardHint_standartMode();
    // This precedes RestoreSavedData, which reads the hint count with a default of 0. Storing the
    // start hints first lets that read find them when a saved level exists without a hint count.
    if (s.level == 1 && s.boosterHintCount == -1) {
        // A new player's start hints, unless boosters were already earned and stored.
        SetBoosterHintCount(Ctx().HasKey(kBoosterHint) ? Ctx().GetInt(kBoosterHint, 0)
                                                       : config.ParamsOnStart.GethintCount());
    }
    s.sSceneName_Level_Dict.clear();
    for (int lvl = 1; lvl <= config.MaxLoopLevel; ++lvl) {
        std::string name = GetSceneNameByLevel(lvl);
        if (name.empty()) {
            continue;  // no row: reported by the table's reader
        }
        // emplace does not overwrite. If one scene serves levels 3 and 53, the lookup keeps
        // answering 3.
        auto [it, added] = s.sSceneName_Level_Dict.emplace(name, lvl);
        if (!added) {
            // The map keeps the first level of a scene; later ones are reported once.
            engine::Log::Error(
                "[GlobalGameData::Init] scene \"{}\" of level {} already used by level {}", name,
                lvl, it->second);
        }
    }
    RestoreSavedData();
    // Needed even after a restore: when the level is still 1, SetLevel returned early and no row
    // has been loaded.
    s.levelDifficulty = LevelSettings::GetLevel(s.level);
    if (!s.levelDifficulty) {
        engine::Log::Error("[GlobalGameData::Init] no level-table row for level {}", s.level);
    }
    // Runs last, so the callback sees the restored state. Calling an empty std::function would
    // throw, hence the test.
    if (completeCallback) {
        completeCallback();
    }
}

void GlobalGameData::RestoreSavedData() {
    // Without a saved level there is nothing to resume, so the start values chosen by Init stay in
    // place.
    if (!Ctx().HasKey(kLevel)) {
        return;
    }
    CurrentGameState = static_cast<GameStates>(Ctx().GetInt(kGameState, 0));
    int saved = Ctx().GetInt(kLevel, 0);
    // SetLevel runs ahead of the check below, so even a saved 0 or a negative number leaves the
    // game on a valid level 1.
    SetLevel(saved < 2 ? 1 : saved);
    if (saved <= 0) {
        engine::Log::Info("[GlobalGameData::getSavedData] saved level:{}!!!", saved);
        CurrentGameState = GameStates::Other;
        return;
    }
    // A game stopped in the middle of a level is remembered in RestoreGameMode, while the live
    // state goes back to Other because no level is running yet.
    if (CurrentGameState == GameStates::InGame) {
        RestoreGameMode = true;
        CurrentGameState = GameStates::Other;
    }
    SetBoosterHintCount(Ctx().GetInt(kBoosterHint, 0));
    // The saved timer belongs to an interrupted level, so it is ignored in other cases.
    if (RestoreGameMode) {
        SetTimer(Ctx().GetInt(kTimer, 0));
    }
}

void GlobalGameData::SaveData() {
    const State& s = S();
    // A level without a table row is not saved, so the previously stored progress stays as it was.
    if (!s.levelDifficulty) {
        return;
    }
    Ctx().SetInt(kGameState, static_cast<int>(CurrentGameState));
    Ctx().SetInt(kLevel, s.level);
    Ctx().SetInt(kBoosterHint, s.boosterHintCount);
    // Outside a level the stored timer is left alone. RestoreSavedData reads it only when the
    // stored state is InGame, so an older number does no harm there.
    if (CurrentGameState == GameStates::InGame) {
        Ctx().SetInt(kTimer, s.timer);
    }
    Ctx().Save();
}

// Stores the next level while the one in memory stays the same. After finishing level 7 the store
// holds 8, so a restart from the finish screen opens level 8.
void GlobalGameData::SaveDataFinishScreen() {
    const State& s = S();
    Ctx().SetInt(kGameState, static_cast<int>(CurrentGameState));
    Ctx().SetInt(kLevel, s.level + 1);
    Ctx().SetInt(kBoosterHint, s.boosterHintCount);
    Ctx().Save();
}

void GlobalGameData::DebugSetNewLevel(int newlevel) {
    SetLevel(newlevel);
    Ctx().SetInt(kGameState, static_cast<int>(GameStates::Other));
    Ctx().SetInt(kLevel, newlevel);
    // Clears what was stored about the running game, including hints and timer. The hint count in
    // memory is not changed.
    for (const char* key :
         {"quorvane_tessary_stars", "quorvane_tessary_timer", "quorvane_tessary_curgame_scenename",
          "quorvane_tessary_curgame_mode", "quorvane_tessary_curgame_diff",
          "quorvane_tessary_curgame_layout", "quorvane_tessary_booster_hint",
          "quorvane_tessary_booster_add_time", "quorvane_tessary_booster_remove_timer"}) {
        Ctx().DeleteKey(key);
    }
    Ctx().Save();
}

// ---------------------------------------------------------------- cohort

void GlobalGameData::CheckAvailableCohortGroups() {
    State& s = S();
    s.mAvailableCohortGroups.clear();
    s.mAvailableCohortGroupsStr.clear();
    std::string list = Ctx().GetString(kAvailableGroups, "");
    int selected = Ctx().GetInt(kSelectedGroup, -1);
    if (list.empty()) {
        return;
    }
    std::stringstream pieces(list);
    for (std::string piece; std::getline(pieces, piece, ';');) {
        int number = 0;
        // from_chars stops at the first character that does not fit, so comparing ptr with the end
        // is what rejects a piece such as "12x". A bad piece is logged and the others are kept.
        auto [ptr, ec] = std::from_chars(piece.data(), piece.data() + piece.size(), number);
        if (ec != std::errc() || ptr != piece.data() + piece.size() || number < 0 || number > 16) {
            engine::Log::Error("[COHORT] stored group \"{}\" ignored", piece);
            continue;
        }
        // Listed groups begin in cohort A; only the selected one receives the stored type below.
        // The map also removes repeated numbers.
        s.mAvailableCohortGroups[static_cast<Group>(number)] = CohortTypes::A;
    }
    if (s.mAvailableCohortGroups.empty()) {
        return;
    }
    int type = Ctx().GetInt(kCohortType, -1);
    // With "3;11" stored, selected 11 and type 1, group 3 stays in A and group 11 takes type 1.
    // Indexing the map also adds the selected group if the list did not contain it.
    if (type >= 0 && selected >= 0 && selected <= 16) {
        s.mAvailableCohortGroups[static_cast<Group>(selected)] = static_cast<CohortTypes>(type);
    }
    for (const auto& [group, cohort] : s.mAvailableCohortGroups) {
        if (!s.mAvailableCohortGroupsStr.empty()) {
            s.mAvailableCohortGroupsStr += '/';
        }
        // Entries follow the map's order, so the text is sorted by group number whatever order the
        // store had.
        s.mAvailableCohortGroupsStr += GroupEntryName(group, cohort);
    }
}

// Keeps the stored cohort while versions are unchanged, and otherwise removes it, draws a new one
// and reports both steps. In either case the end of the function copies the stored result into the
// values that GameConfig's getters use.
void GlobalGameData::InitCohort(bool versionChanged) {
    State& s = S();
    // The old groups are read before their keys are deleted, since their names are needed for the
    // Remove events.
    CheckAvailableCohortGroups();
    if (versionChanged) {
        Ctx().DeleteKey(kCohortType);
        Ctx().DeleteKey(kAvailableGroups);
        Ctx().SetInt(kSelectedGroup, 0);
        Ctx().Save();
        for (const auto& [group, cohort] : s.mAvailableCohortGroups) {
            std::string name = GroupEntryName(group, cohort);
            SendAbGroup(AbGroupEventType::Remove, name);
            engine::Log::Info("[COHORT] Main removed; last name:{}", name);
        }
        s.mAvailableCohortGroups.clear();
        s.mAvailableCohortGroupsStr.clear();
        const GameConfig& config = cfg();
        // The upper end is exclusive, so d lies in 1..100. With p at 30, the test p >= d holds for
        // 30 of those 100 values.
        int d = Draw(1, 101);
        int p = config.CohortAllTypes_UsersPercentage;
        auto groups = config.GetAvailableParamGroups();
        if (p >= d) {
            // Only B and C exist; with no type to draw from the player stays in A.
            int types = std::min(config.CohortMainParamsCount, 2);
            // With one type the draw can only be 0, with two it is 0 or 1. With none the key stays
            // deleted, which later reads as cohort A.
            if (types >= 1) {
                Ctx().SetInt(kCohortType, Draw(0, types));
            }
            Group chosen =
                groups[static_cast<std::size_t>(Draw(0, static_cast<int>(groups.size())))];
            Ctx().SetInt(kSelectedGroup, static_cast<int>(chosen));
            Ctx().SetString(kAvailableGroups, JoinGroups(groups));
            Ctx().Save();
        } else if (p >= 1) {
            Ctx().SetString(kAvailableGroups, JoinGroups(groups));
            Ctx().Save();
        }
        // Reads back what was just stored, so the Add events use the same names a later start will
        // rebuild.
        CheckAvailableCohortGroups();
        for (const auto& [group, cohort] : s.mAvailableCohortGroups) {
            std::string name = GroupEntryName(group, cohort);
            SendAbGroup(AbGroupEventType::Add, name);
            engine::Log::Info("[COHORT] Main Added; new name:{}", name);
        }
    }
    // The default of 100 stands for no stored type. It fails the 0-or-1 test, as an unusable
    // stored number does, and the player lands in A.
    int type = Ctx().GetInt(kCohortType, 100);
    s.mCurCohortType = (type == 0 || type == 1) ? static_cast<CohortTypes>(type) : CohortTypes::A;
    int selected = Ctx().GetInt(kSelectedGroup, 0);
    // The range is checked before the cast, so a damaged number selects no group and the getters
    // answer base values.
    GameConfig::SetParamsGroupForCohort(selected >= 0 && selected <= 16
                                            ? static_cast<Group>(selected)
                                            : Group::not_in_cohort_group);
}

quorvane::CohortTypes GlobalGameData::CurrentCohortType() {
    return S().mCurCohortType;
}
const std::string& GlobalGameData::AvailableCohortGroupString() {
    return S().mAvailableCohortGroupsStr;
}
const std::map<GameConfig::ParamGroupTypes, quorvane::CohortTypes>&
GlobalGameData::AvailableCohortGroups() {
    return S().mAvailableCohortGroups;
}

// ---------------------------------------------------------------- configuration

const GameConfig& GlobalGameData::cfg() {
    State& s = S();
    if (!s._cfg) {
        s._cfg = GameConfig::LoadCnfg();
        if (!s._cfg) {
            // Every reader needs a configuration: run on the built-in defaults.
            engine::Log::Error(
                "[GlobalGameData] no game configuration could be loaded; using defaults");
            s._cfg = GameConfig{};
        }
    }
    return *s._cfg;
}

int GlobalGameData::ADStartShowOnLevel_PauseResumeRestart() {
    return cfg().InterstitialsLevelStart.GetADStartShowOnLevel_PauseResumeRestart();
}
int GlobalGameData::ADStartShowOnLevel_GameNextLevel() {
    return cfg().InterstitialsLevelStart.GetADStartShowOnLevel_GameNextLevel();
}
int GlobalGameData::ADStartShowOnLevel_GameRestart() {
    return cfg().InterstitialsLevelStart.GetADStartShowOnLevel_GameRestart();
}
int GlobalGameData::ADStartShowOnLevel_StartLevelStart() {
    return cfg().InterstitialsLevelStart.GetADStartShowOnLevel_StartLevelStart();
}
int GlobalGameData::AdShowIntervalInterstitial() {
    return cfg().GetAdShowIntervalInterstitial();
}
int GlobalGameData::AdShowIntervalInterstitialByRewarded() {
    return cfg().GetAdShowIntervalInterstitialByRewarded();
}
bool GlobalGameData::CanShowBanner() {
    // The level is compared with the resolved value, so the level named in the configuration is
    // itself included.
    return S().level >= cfg().GetBannerAdsShowAtLevel();
}
int GlobalGameData::RatePopupShowLevel() {
    return cfg().GetRatePopupShowLevel();
}
int GlobalGameData::RatePopupShowLevelPeriod() {
    return cfg().GetRatePopupShowLevelPeriod();
}
int GlobalGameData::RatePopupShowInFirstSession() {
    return cfg().GetRatePopupShowInFirstSession();
}

bool GlobalGameData::DailyChallenges_Active() {
    const GameConfig& c = cfg();
    if (c.DailyChallenges_Active != 1) {
        return false;
    }
    // Asks about the install session only when the configuration requests that rule.
    return !(c.DailyChallenges_DoNotActivateInFirstSession == 1 && IsInstallSession());
}

engine::DateTime GlobalGameData::DailyChallenges_StartDate() {
    const std::string& text = cfg().DailyChallenges_StartDate;
    // Used for an empty text, which is accepted silently, and for a malformed one, which is
    // logged.
    engine::DateTime fallback = engine::DateTime::FromCivil({.year = 2022, .month = 1, .day = 1});
    if (text.empty()) {
        return fallback;
    }
    auto cut = text.find('_');
    int year = 0, month = 0;
    if (cut == std::string::npos) {
        engine::Log::Error("[GlobalGameData] DailyChallenges_StartDate \"{}\" is not year_month",
                           text);
        return fallback;
    }
    // For "2026_3" the first call reads 2026 up to the underscore and the second reads 3, giving 1
    // March 2026. In "2026_" the month part is empty and from_chars reports an error.
    auto ry = std::from_chars(text.data(), text.data() + cut, year);
    auto rm = std::from_chars(text.data() + cut + 1, text.data() + text.size(), month);
    // Both parts whole: "2026_1x" is not January.
    if (ry.ec != std::errc() || rm.ec != std::errc() || ry.ptr != text.data() + cut ||
        rm.ptr != text.data() + text.size() || year < 1 || year > 9999 || month < 1 || month > 12) {
        engine::Log::Error("[GlobalGameData] DailyChallenges_StartDate \"{}\" is not year_month",
                           text);
        return fallback;
    }
    return engine::DateTime::FromCivil({.year = year, .month = month, .day = 1});
}

const std::vector<int>& GlobalGameData::DailyChallenges_ItemsPerStage() {
    return cfg().DailyChallenges_ItemsPerStage;
}

int GlobalGameData::MaxItemsCount() {
    const State& s = S();
    if (s.levelDifficulty) {
        // The level's own row wins when it gives at least one object. Otherwise levels above the
        // threshold get 5: with a threshold of 10, level 11 gets 5 and level 10 gets the
        // configured count.
        int objects = s.levelDifficulty->GetObjectsCount();
        if (objects >= 1) {
            return objects;
        }
    }
    if (s.level > cfg().GetMaxItemsCount_For_Levels_MAX()) {
        return 5;
    }
    return cfg().GetMaxItemsCount();
}

int GlobalGameData::MaxItemsCount_For_Levels_MAX() {
    return cfg().GetMaxItemsCount_For_Levels_MAX();
}
bool GlobalGameData::TutorEnabled() {
    return cfg().GetTutorEnabled();
}
bool GlobalGameData::GDPRPopupShowOnFinishLevel1() {
    return cfg().GetGDPRPopupShowOnFinishLevel1();
}
bool GlobalGameData::FreeHintEveryDay() {
    return cfg().GetFreeHintEveryDay();
}
bool GlobalGameData::LevelsConfigCohortEnabled() {
    return cfg().GetLevelsConfig();
}

int GlobalGameData::LevelTime() {
    const State& s = S();
    if (s.levelDifficulty) {
        int time = s.levelDifficulty->GetTime();
        // Zero counts as a time set by the row; only a negative one falls back to the configured
        // timer.
        if (time >= 0) {
            return time;
        }
    }
    return cfg().GetTimer();
}

// Skips the level's row and always answers the configured timer.
int GlobalGameData::LevelTimeDC() {
    return cfg().GetTimer();
}
// Returns the copy made by Init, not the configuration, so a value set at run time lasts until the
// next Init.
int GlobalGameData::MissClickTimePenalty() {
    return S().MissClickTimePenalty;
}
void GlobalGameData::SetMissClickTimePenalty(int value) {
    S().MissClickTimePenalty = value;
}
int GlobalGameData::RewardTimeStandartMode() {
    return S().RewardTimeStandartMode;
}
void GlobalGameData::SetRewardTimeStandartMode(int value) {
    S().RewardTimeStandartMode = value;
}
int GlobalGameData::RewardHintStandartMode() {
    return S().RewardHintStandartMode;
}
float GlobalGameData::MaxZoomValue() {
    return cfg().ParamsOnStart.GetMaxZoomValue();
}
int GlobalGameData::DLC_ScenesBeginLoadAtLevel() {
    return cfg().DLC_ScenesBeginLoadAtLevel;
}
int GlobalGameData::DLC_ScenesToCache() {
    return cfg().DLC_ScenesToCache;
}
int GlobalGameData::LockOnMissClick_WrongClicksCount() {
    return cfg().LockOnMissClick_WrongClicksCount;
}
bool GlobalGameData::TimerToggleActive() {
    return cfg().TimerToggleActive == 1;
}

// Keeps only the pointer, so the receiver must outlive its use here. Null turns reporting off.
void GlobalGameData::SetupDI(quorvane::analytics::IGameEventsAnalytics* events) {
    S().events = events;
}

void GlobalGameData::SendAbGroup(quorvane::analytics::AbGroupEventType type,
                                 const std::string& name) {
    if (auto* events = S().events) {
        events->SendEvent__ab_group_main(type, name);
    }
}

// Replacing the state also drops the loaded configuration and the analytics pointer, so a test
// must call SetupDI again. The selected group lives in GameConfig and is reset separately;
// otherwise one test's cohort choice would reach the next.
void GlobalGameData::ResetForTests() {
    S() = State{};
    Pause = false;
    RestoreGameMode = false;
    LevelsPerSessionFinished = 0;
    CurrentGameState = GameStates::Other;
    GameConfig::SetParamsGroupForCohort(Group::not_in_cohort_group);
    LevelSettings::ResetCaches();
}

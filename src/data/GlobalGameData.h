#pragma once
// The process-wide game state: current level and its row, hint boosters, the
// level timer, settings, run-time flags, the player's cohort and the game
// configuration. Progress and settings live in the key/value store under fixed
// keys; every write is followed by a save. One instance of the data per
// process; ResetForTests() puts it back to its first-use state.

#include <functional>
#include <map>
#include <optional>
#include <string>

#include "engine/core/Clock.h"
#include "engine/core/Event.h"
#include "src/data/CohortTypes.h"
#include "src/data/GameConfig.h"
#include "src/data/LevelDiff.h"

namespace quorvane::analytics {
class IGameEventsAnalytics;
enum class AbGroupEventType;
}  // namespace quorvane::analytics

class GlobalGameData {
public:
    enum class GameStates { InGame = 0, Other = 1 };

    // Run-time flags shared by play and the level loop.
    static bool Pause;
    static bool RestoreGameMode;
    static int LevelsPerSessionFinished;
    static GameStates CurrentGameState;

    static engine::Event<>& OnSettingsChangedEvent();
    static engine::Event<int>& OnBoosterHintCountChangedEvent();
    static engine::Event<int>& OnLevelChangedEvent();
    static engine::Event<int>& OnStarsScoreChangedEvent();
    static engine::Event<int>& OnTimerUpdateEvent();

    // --- settings
    static bool MusicEnabled();
    static void SetMusicEnabled(bool on);
    static bool SoundsEnabled();
    static void SetSoundsEnabled(bool on);
    static bool VibroEnabled();
    static void SetVibroEnabled(bool on);
    // Always true when the options offer no timer switch.
    static bool TimerEnabled();
    static void SetTimerEnabled(bool on);

    // --- progress
    static int Level();
    static void SetLevel(int value);
    static void LevelIncrease();
    // Reads the current level's row again (a level that could not be set up is retried).
    static void ReloadLevelRow();
    static const std::optional<LevelDiff>& LevelDifficulty();
    static int BoosterHintCount();
    static void SetBoosterHintCount(int value);
    static void DecreaseBoosterHint();
    static void IncreaseBoosterHint(int addval = 1);
    static int Timer();
    static void SetTimer(int value);
    static int StarsScore();
    static int PlayedLevelsCount();
    static void IncrementPlayedLevelsCount();
    static int SessionsCount();
    static bool IsInstallSession();
    static engine::DateTime GetInstallDate();
    static int CurrentLevelLoop();
    static std::string GetSceneNameByLevel(int lvl);
    static int GetLevelBySceneName(const std::string& sceneName);

    // The game events the cohort draw reports to (none: not reported).
    static void SetupDI(quorvane::analytics::IGameEventsAnalytics* events);

    // --- saving and loading
    static void Init(std::function<void()> completeCallback);
    static void SaveData();
    static void SaveDataFinishScreen();
    static void DebugSetNewLevel(int newlevel);

    // --- cohort
    static quorvane::CohortTypes CurrentCohortType();
    static const std::string& AvailableCohortGroupString();
    static const std::map<GameConfig::ParamGroupTypes, quorvane::CohortTypes>&
    AvailableCohortGroups();

    // --- configuration pass-through
    static const GameConfig& cfg();
    static int ADStartShowOnLevel_PauseResumeRestart();
    static int ADStartShowOnLevel_GameNextLevel();
    static int ADStartShowOnLevel_GameRestart();
    static int ADStartShowOnLevel_StartLevelStart();
    static int AdShowIntervalInterstitial();
    static int AdShowIntervalInterstitialByRewarded();
    static bool CanShowBanner();
    static int RatePopupShowLevel();
    static int RatePopupShowLevelPeriod();
    static int RatePopupShowInFirstSession();
    static bool DailyChallenges_Active();
    static engine::DateTime DailyChallenges_StartDate();
    static const std::vector<int>& DailyChallenges_ItemsPerStage();
    static int MaxItemsCount();
    static int MaxItemsCount_For_Levels_MAX();
    static bool TutorEnabled();
    static bool GDPRPopupShowOnFinishLevel1();
    static bool FreeHintEveryDay();
    static bool LevelsConfigCohortEnabled();
    static int LevelTime();
    static int LevelTimeDC();
    static int MissClickTimePenalty();
    static void SetMissClickTimePenalty(int value);
    static int RewardTimeStandartMode();
    static void SetRewardTimeStandartMode(int value);
    static int RewardHintStandartMode();
    static float MaxZoomValue();
    static int DLC_ScenesBeginLoadAtLevel();
    static int DLC_ScenesToCache();
    static int LockOnMissClick_WrongClicksCount();
    static bool TimerToggleActive();

    // First-use state again, configuration unloaded (tests).
    static void ResetForTests();

private:
    static void SendAbGroup(quorvane::analytics::AbGroupEventType type, const std::string& name);
    static void RestoreSavedData();
    static void InitCohort(bool versionChanged);
    static void CheckAvailableCohortGroups();
    static bool ReadSetting(int& cache, const char* key);
    static void WriteSetting(int& cache, const char* key, bool on);
};

#pragma once
// Stand-ins for the outside-service start-up, consent, the daily free hint,
// ads, achievements and daily challenges, until their subsystems land. Each
// logs what it was asked and completes at once.

#include <functional>

#include "engine/core/Behaviour.h"
#include "src/game/ILevelPlayController.h"

#include "src/app/IServicesInitOrderManager.h"
#include "src/services/IDLCLoader.h"

namespace quorvane {

enum class GDPRShowTypes { OnGameStart = 0, OnFinishLevel = 1 };

class GDPRManager {
public:
    static bool Inited() { return true; }
    static void ShowGDPR(GDPRShowTypes showType, std::function<void(bool)> acceptRes);
};

class DailyHintManager {
public:
    static void Init();
};

class ServicesInitOrderManagerStandIn final : public engine::Behaviour,
                                              public IServicesInitOrderManager {
public:
    void InitServices(std::function<void(float, float)> onProgress,
                      std::function<void()> complete) override;
};

// Every scene counts as packaged until the bundle loader lands.
class DLCLoaderStandIn final : public engine::Behaviour, public IDLCLoader {
public:
    void CheckNeedLoadSceneLogic(int level, std::function<void()> complete) override;
    void LoadScene(const LevelDiff& levelDiff,
                   std::function<void(std::shared_ptr<const SceneTemplate>)> complete) override;
};

// Plays a level by waiting a few seconds of game time and winning it.
class LevelPlayControllerStandIn final : public engine::Behaviour, public ILevelPlayController {
public:
    float secondsPerLevel = 2.f;
    void UnloadUnUsed(std::function<void()> completeCallback) override;
    void Init(bool needRestore, std::function<void()> completeCallback) override;
    void StartGame(std::function<void(FinishResults)> finishCallback) override;
};

namespace ads {
enum class PlacementId { pause_resume = 6, Add_Time = 7, Hint = 8, game_restart = 9 };
enum class AdShowResTypes { Fail = 0, Success = 1 };
class AdsManager {
public:
    static bool NowShow() { return false; }
    static void ShowBannerAd();
    static void HideBannerAd();
    static bool AdIsReady(PlacementId placement, bool dontShowWarning);
    static void ShowAd(PlacementId placement, std::function<void(AdShowResTypes)> complete);
};
// A rewarded ad: the stand-in grants no reward (nothing is watched).
class TryWatchRewardAd {
public:
    static void TryWatch(PlacementId placement, std::function<void(bool)> complete);
};
}  // namespace ads

namespace modules::achieves {
class AchievesManager {
public:
    static void TriggerCheckRetention();
    static void TriggerLevelsTotal();
};
}  // namespace modules::achieves

namespace modules::dc {
class DailyChallengesGameController {
public:
    static ILevelPlayController* sGamePlayController;
};
}  // namespace modules::dc

}  // namespace quorvane

#pragma once
// The one driver of the game: brings up the saved state and the outside
// services, then runs the level loop for the life of the app (start screen,
// scene availability, offline lock, set-up, play, and the branch on the finish
// result). Counts app sessions and reports one when the app loses focus.

#include <functional>

#include "engine/core/Behaviour.h"
#include "engine/core/Clock.h"
#include "engine/core/Error.h"
#include "engine/core/Event.h"
#include "engine/core/Task.h"
#include "src/game/FinishResults.h"

class ILevelPlayController;

namespace quorvane {

class FPSCounterLight;
class IDailyHintManager;
class IDLCLoader;
class IGDPRManager;
class IServicesInitOrderManager;
namespace ads {
class IAdsManager;
}
namespace analytics {
class IGameEventsAnalytics;
}
namespace modules::achieves {
class IAchievesTriggers;
}
namespace ui {
class IRateGameScreen;
}

class MainController : public engine::Behaviour {
public:
    // The loop's collaborators, handed over at creation; none may be null.
    struct Deps {
        IDLCLoader* dlcLoader = nullptr;
        IServicesInitOrderManager* servicesInitOrderManager = nullptr;
        ILevelPlayController* gamePlayController = nullptr;
        ads::IAdsManager* ads = nullptr;
        analytics::IGameEventsAnalytics* events = nullptr;
        modules::achieves::IAchievesTriggers* achieves = nullptr;
        IGDPRManager* gdpr = nullptr;
        IDailyHintManager* dailyHint = nullptr;
        ui::IRateGameScreen* rateGameScreen = nullptr;
        FPSCounterLight* fps = nullptr;
    };

    void SetupDI(const Deps& deps);
    // The first cycle shows the start screen even to a new player (a headless challenge run
    // starts there). Set before the controller starts.
    bool alwaysStartOnStartScreen = false;
    // Services fill the upper half of the pre-start progress bar.
    void ShowServicesProgress(float curProgress, float nextProgress);
    engine::Task HideGamePreStartScreen();
    void IncrementSession();

    int WinCountForRateGameShow() const { return mWinCntForRateGameShow; }
    // Level number and result of every level the loop saw end, before it acts on it.
    engine::Event<int, FinishResults> OnLevelFinishedEvent;
    engine::DateTime LastUnfocusTime() const { return lastUnfocusTime; }
    // The endless mode, entered from the start screen's Endless button (or at once when
    // `startInEndless`): plays until the player goes back, then the start screen shows
    // again at the same level. Empty: no such mode.
    std::function<engine::Task()> runEndless;
    bool startInEndless = false;

protected:
    void Awake() override;
    void Start() override;
    void OnApplicationFocus(bool focused) override;

private:
    engine::Task StartupSequence();
    engine::Task LoopCycle(bool& needShowStartScreen, bool& needRestore);
    // The one answer to a level that cannot be set up: the message with Retry, then the loop
    // runs the cycle again (the start screen stays away).
    engine::Task LevelUnavailable(const engine::Error& error);
    engine::Task WinSteps(bool& needShowStartScreen);
    engine::Task RestartSteps(bool& needShowStartScreen);

    int mWinCntForRateGameShow = 0;
    engine::DateTime lastUnfocusTime;
    Deps deps_;
    ILevelPlayController* gamePlayController = nullptr;
    IDLCLoader* mDLCLoader = nullptr;
    IServicesInitOrderManager* mServicesInitOrderManager = nullptr;
};

}  // namespace quorvane

#pragma once
// Plays one stage of a challenge day and decides what follows: fetches the month's level
// set (memory, cache, server) and the stage's scene bundle (server only, never cached),
// hands it to the level play controller in challenge mode, records a win, shows the win
// screen, then chains to the next stage or a restart, or returns to the challenges screen.
//
// One run at a time: StartPlay while a run is under way is ignored (a second tap on a play
// button), and a run that chains starts the next one as it ends. Every wait is a step of
// this behaviour's tasks, checked once per frame, on the main thread.
//
// Failures: no level set while online → the information popup; no level set while offline,
// or a scene that does not arrive → the need-load popup, OK retries, close gives up. A day
// entry or stage index the set lacks counts as no level set. Giving up returns the player
// to where the play started (the start screen, or the challenges screen still beneath).

#include <functional>
#include <memory>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Task.h"
#include "src/challenges/DailyChallengesDataManager.h"
#include "src/challenges/IDailyChallengesPlay.h"
#include "src/challenges/IDailyChallengesScreens.h"
#include "src/challenges/LevelSettingsDC.h"
#include "src/game/FinishResults.h"
#include "src/sources/SourceLoader.h"

class HOGamePlayController;

namespace quorvane {
class IInternetChecker;
namespace ads {
class IAdsManager;
}
namespace analytics {
class IGameEventsAnalytics;
}
namespace modules::achieves {
class IAchievesTriggers;
}
}  // namespace quorvane

namespace quorvane::modules::dc {

class DailyChallengesGameController : public engine::Behaviour, public IDailyChallengesPlay {
public:
    // Handed over at creation; none may be null.
    struct Deps {
        HOGamePlayController* play = nullptr;
        ads::IAdsManager* ads = nullptr;
        analytics::IGameEventsAnalytics* events = nullptr;
        achieves::IAchievesTriggers* achieves = nullptr;
        IInternetChecker* internet = nullptr;
        IDailyChallengesScreens* screens = nullptr;
    };

    // One finished stage, as it was played (the headless report reads it).
    struct StageResult {
        int year = 0, month = 0, day = 0;
        int stage = 0;  // 1-based
        std::string scene;
        FinishResults result = FinishResults::Back;
        bool replay = false;
    };

    // `sources`: where level sets and scene bundles come from.
    explicit DailyChallengesGameController(ContentSources sources) : sources_(std::move(sources)) {}

    void SetupDI(const Deps& deps);

    // IDailyChallengesPlay
    void StartPlay(EnterType enterType, int year, int month, int day, int needStage) override;

    // A run is under way (from StartPlay until it ends or chains).
    bool Busy() const { return busy_; }
    int CurStage() const { return mCurStage; }

    // Raised once per stage when its result is known, before the flow acts on it.
    engine::Event<const StageResult&> OnStageFinishedEvent;
    // Raised when a run ends without a stage in play: the level set or scene could not be
    // had and the player gave up or was told (the run's date).
    engine::Event<int, int, int> OnPlayAbandonedEvent;

private:
    struct Run {
        EnterType enter = EnterType::dc_screen;
        int year = 0, month = 0, day = 0;
        int needStage = -1;
    };
    engine::Task PlaySequence(Run run);
    // The need-load popup with its close button: true for OK, false for close. The
    // progress screen is shown again before either answer returns.
    engine::Task AskRetry(bool& retry);
    // Fader and progress screen away, the start screen back when the run began there.
    void GiveUp(const Run& run);
    engine::Task ReleaseAssets();
    engine::Task UnloadScene();
    engine::Task ShowFader();
    // Chains to a new run of the same day as this one ends.
    void Chain(const Run& run);

    ContentSources sources_;
    Deps deps_;
    bool busy_ = false;
    int mCurStage = 0;
};

}  // namespace quorvane::modules::dc

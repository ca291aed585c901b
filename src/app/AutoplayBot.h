#pragma once
// Plays levels through the real input path, as a player would: taps the
// differences of the bottom view one after another and now and then misses.
// Prints one JSON line per level won and quits after the asked number.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Node.h"
#include "engine/core/Random.h"
#include "engine/core/Screen.h"
#include "engine/input/ScriptedInput.h"
#include "src/app/EndlessMode.h"
#include "src/game/FinishResults.h"
#include "src/game/HOGamePlayController.h"

class HOGameHiddenItem;

namespace quorvane::modules::dc {
class DailyChallengesGameController;
}

namespace engine {
class Button;
}

namespace quorvane {

// A screen button the bot presses when it is ready for it, as a player would.
struct BotButton {
    engine::Button* button = nullptr;
    std::function<bool()> ready;
    // For a button made anew each time (null while there is none); overrides `button`.
    std::function<engine::Button*()> find;
};

class AutoplayBot : public engine::Behaviour {
public:
    AutoplayBot(int levels, std::shared_ptr<engine::ScriptedInput> script, std::uint64_t seed,
                const engine::Screen& screen, std::vector<BotButton> buttons)
        : levels_(levels),
          script_(std::move(script)),
          random_(seed),
          screen_(screen),
          buttons_(std::move(buttons)) {}

    int LevelsWon() const { return won_; }
    // Whose level the bot plays.
    HOGamePlayController* play = nullptr;
    // A level (0: none) the bot first leaves untouched until its time runs out.
    int giveUpLevel = 0;
    // Set: the bot plays endless-mode levels and counts and reports those.
    engine::Ref<EndlessMode> endless;

    // Set before the bot starts: stages of this challenge day instead of levels, started
    // through `flow` (again after each return from the day) whenever `canStart` holds.
    struct ChallengeDay {
        modules::dc::DailyChallengesGameController* flow = nullptr;
        int year = 0, month = 0, day = 0;
        std::function<bool()> canStart;
    };
    ChallengeDay challenge;

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void LevelFinished(int level, FinishResults result);
    void Won(FinishResults result);
    void TapItem(const HOGameHiddenItem& item, double at);
    void TapMiss(double at);
    bool PressReadyButton(double at);

    int levels_;
    std::shared_ptr<engine::ScriptedInput> script_;
    engine::Random random_;
    const engine::Screen& screen_;
    std::vector<BotButton> buttons_;
    double nextAction_ = 0.0;
    int playingLevel_ = 0;
    int won_ = 0;
    int misses_ = 0;
    bool gaveUp_ = false;
};

}  // namespace quorvane

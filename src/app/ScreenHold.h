#pragma once
// Takes the game to one screen and keeps it there, so its CPU use can be measured in a
// window (`--screen NAME`, scripts/screen-cpu). From a returning player's start screen it
// presses Play when the level is wanted, shows the pause or finish screen over the level in
// play, or holds the countdown in its red range. Once the screen has settled it prints
// "[ScreenHold] NAME on screen" on standard output, once, and when the run ends how many frames a
// second were presented meanwhile:
// "[ScreenHold] NAME: F frames a second over S s".

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Behaviour.h"

namespace engine {
class Button;
}

namespace quorvane {

namespace ui {
class StartPauseScreen;
}

enum class HeldScreen { Start, Level, LevelRed, Pause, Finish };

class ScreenHold : public engine::Behaviour {
public:
    // How long a screen settles (its show animation) before it counts as on screen.
    static constexpr double kSettleSeconds = 1.5;
    // The red countdown is topped up to the danger limit whenever it falls to this.
    static constexpr int kRedFloorSeconds = 8;

    static std::optional<HeldScreen> Parse(std::string_view name);
    static std::string_view Name(HeldScreen screen);

    struct Def {
        HeldScreen target = HeldScreen::Start;
        ui::StartPauseScreen* start = nullptr;
        engine::Button* play = nullptr;
        // The frames the renderer has presented so far (for the rate printed at the end).
        std::function<std::uint64_t()> framesDrawn;
        // Gets what covers the game out of the way as a player would (an ad: its close
        // button once it may close); true while something is still in the way.
        std::function<bool()> clearTheWay;
    };
    explicit ScreenHold(Def def) : def_(std::move(def)) {}

    // The screen is there and has settled.
    bool Reached() const { return reached_; }

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    enum class Step { WaitStart, WaitLevel, Settle, Hold };
    void EnterTarget();

    Def def_;
    std::uint64_t framesAtReach_ = 0;
    double reachedAt_ = 0.0;
    Step step_ = Step::WaitStart;
    bool startShown_ = false;
    bool levelShown_ = false;
    bool reached_ = false;
    double at_ = 0.0;  // unscaled time the screen counts as settled
};

}  // namespace quorvane

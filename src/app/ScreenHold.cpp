/*
 * Drives the running game to one chosen screen and then measures how often frames are presented
 * there. Screen-shown events only set flags; Update polls them and moves through WaitStart,
 * WaitLevel, Settle and Hold, with a start-screen target skipping WaitLevel. EnterTarget makes the
 * change the target needs once the level is up, and OnDestroy prints the frame rate counted from
 * the moment Hold began. Times are unscaled, so they go on while game time stands still.
 */
#include "src/app/ScreenHold.h"

#include <cstdio>

#include "engine/core/Runtime.h"
#include "engine/ui/Button.h"
#include "src/data/GlobalGameData.h"
#include "src/ui/StartPauseScreen.h"
#include "src/ui/TimerText.h"
#include "src/ui/UIManager.h"

namespace quorvane {

namespace {
// Parse and Name both read this table, so a new HeldScreen needs a row here or it can be neither
// asked for nor printed.
constexpr std::pair<HeldScreen, std::string_view> kNames[] = {
    {HeldScreen::Start, "start"},        {HeldScreen::Level, "level"},
    {HeldScreen::LevelRed, "level-red"}, {HeldScreen::Pause, "pause"},
    {HeldScreen::Finish, "finish"},
};
}  // namespace

// The match is exact and case-sensitive: "level" gives HeldScreen::Level, while "Level" gives
// nullopt.
std::optional<HeldScreen> ScreenHold::Parse(std::string_view name) {
    for (const auto& [screen, text] : kNames) {
        if (text == name) {
            return screen;
        }
    }
    return std::nullopt;
}

std::string_view ScreenHold::Name(HeldScreen screen) {
    for (const auto& [s, text] : kNames) {
        if (s == screen) {
            return text;
        }
    }
    return {};
}

void ScreenHold::Start() {
    ui::UIManager::OnScreenFirstShownEvent().Add(this, [this](const std::string& name) {
        if (name == "start") {
            startShown_ = true;
        } else if (name == "level") {
            levelShown_ = true;
        }
    });
}

void ScreenHold::OnDestroy() {
    const double held = GetRuntime().GetTime().UnscaledTotalTime() - reachedAt_;
    // Until the target is reached, reachedAt_ is still 0 and held means nothing. The held > 0 test
    // also keeps the rate from dividing by zero: 600 frames over 10.0 s print as 60.0 frames a
    // second.
    if (reached_ && def_.framesDrawn && held > 0.0) {
        const auto frames = static_cast<double>(def_.framesDrawn() - framesAtReach_);
        std::printf("[ScreenHold] %.*s: %.1f frames a second over %.1f s\n",
                    static_cast<int>(Name(def_.target).size()), Name(def_.target).data(),
                    frames / held, held);
        std::fflush(stdout);
    }
    ui::UIManager::OnScreenFirstShownEvent().Remove(this);
}

void ScreenHold::EnterTarget() {
    switch (def_.target) {
        case HeldScreen::Start:
        case HeldScreen::Level:
            break;
        case HeldScreen::LevelRed:
            GlobalGameData::SetTimer(ui::TimerText::kDangerSeconds);
            break;
        case HeldScreen::Pause:
            GlobalGameData::Pause = true;  // as the game pauses under its menu
            ui::UIManager::StartPauseScreenShow(ui::StartPauseScreen::ScreenType::Pause, {});
            break;
        case HeldScreen::Finish:
            GlobalGameData::Pause = true;  // the countdown must not run out under it
            ui::UIManager::ShowFinishScreen({});
            break;
    }
}

void ScreenHold::Update() {
    const double now = GetRuntime().GetTime().UnscaledTotalTime();
    // Asked on each update until Hold, and while it answers true no step advances. Moving at_
    // matters in Settle: if the way was last blocked at 20.0 s, Hold cannot begin before 21.5 s.
    if (step_ != Step::Hold && def_.clearTheWay && def_.clearTheWay()) {
        at_ = now + kSettleSeconds;  // settles again once it is gone
        return;
    }
    switch (step_) {
        case Step::WaitStart:
            if (def_.target == HeldScreen::Start) {
                if (startShown_) {
                    step_ = Step::Settle;
                    at_ = now + kSettleSeconds;
                }
            } else if (levelShown_) {
                step_ = Step::WaitLevel;  // a fresh player goes straight to the level
            } else if (def_.start && def_.start->IsShowing() && def_.play &&
                       def_.play->IsInteractable()) {
                // Clicked once, since the step changes with it. Until the start screen shows and
                // the button accepts input, the same test is repeated on the next update.
                def_.play->Click();
                step_ = Step::WaitLevel;
            }
            return;
        case Step::WaitLevel:
            if (levelShown_) {
                EnterTarget();
                step_ = Step::Settle;
                at_ = now + kSettleSeconds;
            }
            return;
        case Step::Settle:
            if (now >= at_) {
                step_ = Step::Hold;
                reached_ = true;
                reachedAt_ = now;
                framesAtReach_ = def_.framesDrawn ? def_.framesDrawn() : 0;
                std::printf("[ScreenHold] %.*s on screen\n",
                            static_cast<int>(Name(def_.target).size()), Name(def_.target).data());
                // Flushed at once so that a program reading the output through a pipe sees the
                // line while the screen is held, not when the buffer fills.
                std::fflush(stdout);
            }
            return;
        case Step::Hold:
            // Only this target needs work during Hold: its countdown is still running and would
            // reach its end without the top-up.
            if (def_.target == HeldScreen::LevelRed &&
                GlobalGameData::Timer() <= kRedFloorSeconds) {
                GlobalGameData::SetTimer(ui::TimerText::kDangerSeconds);
            }
            return;
    }
}

}  // namespace quorvane

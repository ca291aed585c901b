/*
 * Drives the game by queuing taps in the scripted input and listening for finished levels. Start
 * subscribes to one source of results, taking endless mode first, then the challenge flow, then
 * the main controller; these members must therefore be set before it runs. Update then queues at
 * most one tap per frame, on a ready button or in the bottom view. Each finish event prints a
 * report and goes through Won, which counts successes and ends the run.
 */
#include "src/app/AutoplayBot.h"

#include <fmt/format.h>

#include <cstdio>

#include "engine/core/Node.h"
#include "engine/core/Runtime.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "src/app/EndlessMode.h"
#include "src/app/LevelReport.h"
#include "src/app/MainController.h"
#include "src/challenges/DailyChallengesGameController.h"
#include "src/data/GlobalGameData.h"
#include "src/game/HOGameSceneManager.h"

namespace quorvane {
namespace {
// The least time between two taps, shared by buttons and play through nextAction_.
constexpr double kSecondsPerTap = 0.6;
// A draw of 0 from 0..5 makes the tap a deliberate miss, so about one tap in six.
constexpr int kMissOneIn = 6;
}  // namespace

void AutoplayBot::Start() {
    if (EndlessMode* mode = endless.Get()) {
        mode->OnLevelFinishedEvent.Add(this, [this](const EndlessMode::LevelResult& r) {
            PrintEndlessReport(r.number, r.seed, r.scene, r.theme, r.result, r.validated, r.refused,
                               r.wrongTaps);
            Won(r.result);
        });
        return;
    }
    if (auto* flow = challenge.flow) {
        using Flow = modules::dc::DailyChallengesGameController;
        flow->OnStageFinishedEvent.Add(this, [this](const Flow::StageResult& r) {
            PrintStageReport(r.year, r.month, r.day, r.stage, r.scene, r.result,
                             play ? play->MissClickCount() : misses_);
            misses_ = 0;
            Won(r.result);
        });
        flow->OnPlayAbandonedEvent.Add(this, [this](int y, int m, int d) {
            std::fprintf(stderr, "corvellan: the challenge of %04d-%02d-%02d cannot be played\n", y,
                         m, d);
            GetRuntime().Quit();
        });
        return;
    }
    if (auto* main = GetRuntime().Root().GetBehaviourInChildren<MainController>(true)) {
        main->OnLevelFinishedEvent.Add(
            this, [this](int level, FinishResults result) { LevelFinished(level, result); });
    }
}

// Looks the sources up in the same order as Start, so the callbacks, which capture this, do not
// outlive the bot.
void AutoplayBot::OnDestroy() {
    if (EndlessMode* mode = endless.Get()) {
        mode->OnLevelFinishedEvent.Remove(this);
        return;
    }
    if (auto* flow = challenge.flow) {
        flow->OnStageFinishedEvent.Remove(this);
        flow->OnPlayAbandonedEvent.Remove(this);
    }
    if (auto* main = GetRuntime().Root().GetBehaviourInChildren<MainController>(true)) {
        main->OnLevelFinishedEvent.Remove(this);
    }
}

void AutoplayBot::LevelFinished(int level, FinishResults result) {
    // The wrong taps the game counted (a tutorial level ignores them), as a replay reports them.
    PrintLevelReport(level, result, play ? play->MissClickCount() : misses_);
    // Reset only after the report above has read it, so the next level counts from zero.
    misses_ = 0;
    // Only running out of time on the chosen level ends the hands-off phase; on the next try the
    // bot plays that level normally.
    if (level == giveUpLevel && result == FinishResults::RestartByTime) {
        gaveUp_ = true;
    }
    playingLevel_ = 0;
    Won(result);
}

// Failures leave the count alone because the increment runs only on Success. With levels_ at 3,
// two wins and a loss go on, and the third win quits.
void AutoplayBot::Won(FinishResults result) {
    if (result == FinishResults::Success && ++won_ >= levels_) {
        GetRuntime().Quit();
    }
}

// The list order is the priority: the first usable button gets the tap and the rest wait for a
// later call. A button without a ready function needs only to be interactable. Returns false if
// nothing was tapped, which lets Update go on to the level.
bool AutoplayBot::PressReadyButton(double at) {
    for (const auto& b : buttons_) {
        engine::Button* button = b.find ? b.find() : b.button;
        if (!button || !button->IsInteractable() || (b.ready && !b.ready())) {
            continue;
        }
        auto* rect = button->GetNode().GetBehaviour<engine::RectTransform>();
        if (!rect) {
            continue;
        }
        script_->Tap(at, engine::Canvas::CanvasToScreen(rect->CanvasRect().Center(), screen_));
        return true;
    }
    return false;
}

void AutoplayBot::Update() {
    auto* scene = play ? play->HogManager() : nullptr;
    const double now = GetRuntime().GetTime().UnscaledTotalTime();
    // Back from the day (or not yet begun): play it (again), as from the start screen.
    if (challenge.flow && !challenge.flow->Busy() && won_ < levels_ &&
        (!challenge.canStart || challenge.canStart())) {
        // Asked on each frame while the flow is idle, until enough stages are won; after the last
        // win the day is not started again.
        challenge.flow->StartPlay(modules::dc::EnterType::start_screen, challenge.year,
                                  challenge.month, challenge.day, -1);
    }
    // Buttons come before the scene checks because menus and popups have to be pressed when there
    // is no level to play or input is blocked.
    if (now >= nextAction_ && PressReadyButton(now + 0.02)) {
        nextAction_ = now + kSecondsPerTap;
        return;
    }
    if (!scene || !play->CanInput() ||
        GlobalGameData::CurrentGameState != GlobalGameData::GameStates::InGame ||
        now < nextAction_) {
        return;
    }
    playingLevel_ = GlobalGameData::Level();
    // Moved on before the give-up test, so an untouched level is looked at once per interval,
    // while buttons are still pressed above.
    nextAction_ = now + kSecondsPerTap;
    if (playingLevel_ == giveUpLevel && !gaveUp_) {
        return;  // hands off until the time is up
    }
    // The list is rebuilt for every tap, so an item found meanwhile, even by a stray tap, is not
    // aimed at again.
    const auto& bottom = scene->HiddenItems();
    std::vector<const HOGameHiddenItem*> unfound;
    for (auto* item : bottom) {
        if (!item->IsFounded()) {
            unfound.push_back(item);
        }
    }
    if (unfound.empty()) {
        return;
    }
    if (random_.Range(0, kMissOneIn) == 0) {
        ++misses_;
        TapMiss(now + 0.02);
    } else {
        // The drawn number is used as an index, so Range must leave out its upper bound: with 4
        // items left it may give 0 to 3.
        TapItem(
            *unfound[static_cast<std::size_t>(random_.Range(0, static_cast<int>(unfound.size())))],
            now + 0.02);
    }
}

void AutoplayBot::TapItem(const HOGameHiddenItem& item, double at) {
    engine::Camera* camera = item.UsedCam();
    auto* collider = item.Collider();
    if (!camera || !collider || collider->Points().empty()) {
        return;
    }
    // Aims at the average of the outline's points, in the item's own space: corners (0,0), (2,0),
    // (2,2) and (0,2) give (1,1). It is then taken to world space and through the item's camera to
    // the screen. The empty-outline check above keeps the division from being by zero.
    engine::Vec2 centre;
    for (auto p : collider->Points()) {
        centre += p;
    }
    centre = centre / static_cast<float>(collider->Points().size());
    engine::Vec2 world = item.GetNode().TransformPoint(centre);
    script_->Tap(at, camera->WorldToScreen(engine::WorldPoint{world}));
}

void AutoplayBot::TapMiss(double at) {
    auto* scene = play ? play->HogManager() : nullptr;
    if (!scene || scene->HiddenItems().empty()) {
        return;
    }
    // The camera comes from an item, so a scene without items gets no stray tap.
    engine::Camera* camera = scene->HiddenItems().front()->UsedCam();
    if (!camera) {
        return;
    }
    // A random spot of the bottom view; it may hit a difference, as a player's stray tap would.
    engine::ViewportPoint v{{random_.Range(5, 95) / 100.f, random_.Range(5, 95) / 100.f}};
    script_->Tap(at, camera->ViewportToScreen(v));
}

}  // namespace quorvane

/*
 * Runs the spinner as one task at a time: Show replaces whatever runs with the endless Spin, and
 * Hide replaces that with FadeOut, which deactivates the node at its end. The alpha group is
 * optional; without it the cells still switch and the timing stays the same.
 */
#include "src/ads/RemoveAdsPopupCirclePreloader.h"

#include <algorithm>

#include "engine/core/Node.h"
#include "engine/core/Runtime.h"

namespace quorvane::modules::rempveadspopup {

namespace {
constexpr float kFadeSecs = 0.2f;
constexpr float kStepSecs = 0.1f;
}  // namespace

int RemoveAdsPopupCirclePreloader::CellsOn() const {
    return static_cast<int>(
        std::count_if(activeCells.begin(), activeCells.end(),
                      [](engine::Image* c) { return c->GetNode().ActiveSelf(); }));
}

void RemoveAdsPopupCirclePreloader::Show() {
    // A fade out still running would otherwise deactivate the node in the middle of the new spin.
    StopAllTasks();
    GetNode().SetActive(true);
    for (auto* cell : activeCells) {
        cell->GetNode().SetActive(false);
    }
    spinning_ = true;
    StartTask(Spin());
}

void RemoveAdsPopupCirclePreloader::Hide() {
    if (!GetNode().ActiveSelf()) {
        return;
    }
    StopAllTasks();
    spinning_ = false;
    StartTask(FadeOut());
}

engine::Task RemoveAdsPopupCirclePreloader::Spin() {
    for (float t = 0.f; t < kFadeSecs; t += GetRuntime().GetTime().UnscaledDeltaTime()) {
        if (cg) {
            cg->SetAlpha(t / kFadeSecs);
        }
        co_await engine::NextFrame();
    }
    if (cg) {
        cg->SetAlpha(1.f);
    }
    // Ends only when the task is stopped. Eight cells take 0.8 s to switch on and 0.8 s to switch
    // off, so a round lasts 1.6 s.
    for (;;) {
        for (bool on : {true, false}) {
            for (auto* cell : activeCells) {
                cell->GetNode().SetActive(on);
                co_await engine::WaitRealSeconds(kStepSecs);
            }
        }
    }
}

engine::Task RemoveAdsPopupCirclePreloader::FadeOut() {
    // Fading from the current alpha avoids a jump when Hide interrupts the fade in: from 0.5,
    // halfway through gives 0.25.
    float start = cg ? cg->Alpha() : 1.f;
    for (float t = 0.f; t < kFadeSecs; t += GetRuntime().GetTime().UnscaledDeltaTime()) {
        if (cg) {
            cg->SetAlpha(start * (1.f - t / kFadeSecs));
        }
        co_await engine::NextFrame();
    }
    GetNode().SetActive(false);
}

}  // namespace quorvane::modules::rempveadspopup

/*
 * Builds the win screen, attaches a controller to the screen's own node and passes the player's
 * choice on to the caller. ShowScreen stores the completion callback before it shows the view,
 * because the view's report reaches the caller through that field. CloseImmediate empties the
 * field first, so a report after it finds nothing to call.
 */
#include "src/challenges/DailyChallenges_WinScreen_Controller.h"

#include <cassert>

#include "engine/core/Node.h"

namespace quorvane::modules::dc {

DailyChallenges_WinScreen_Controller& DailyChallenges_WinScreen_Controller::ShowScreen(
    engine::Node& parent, const Deps& deps, const ui::DCWinScreenRequest& request,
    std::function<void()> onShow, std::function<void(BtnTypes)> onComplete) {
    assert(deps.kit && "the win screen needs the interface kit");
    DailyChallenges_WinScreen_View& view = DailyChallenges_WinScreen_View::Build(*deps.kit, parent);
    view.ads = deps.ads;
    auto& controller = view.GetNode().AddBehaviour<DailyChallenges_WinScreen_Controller>();
    controller.mView = &view;
    controller.mCompletedStages = request.completedStages;
    controller.mTotalStages = request.totalStages;
    controller.mIsFake = request.isFake;
    controller.mOnCompleteCallback = std::move(onComplete);
    // The view outlives nothing: the callback is taken before the node goes.
    view.Show(request, std::move(onShow), [c = &controller](BtnTypes result) {
        // Swapping in null makes the report one-shot, and the local copy stays valid whatever the
        // callback does.
        if (auto cb = std::exchange(c->mOnCompleteCallback, nullptr)) {
            cb(result);
        }
    });
    return controller;
}

DailyChallenges_WinScreen_Controller* DailyChallenges_WinScreen_Controller::Find(
    const engine::Node& root) {
    // A screen already marked destroyed can still turn up in the search, so it is skipped.
    std::vector<DailyChallenges_WinScreen_Controller*> found;
    root.GetBehavioursInChildren(found, false);
    for (auto* c : found) {
        if (!c->GetNode().IsDestroyed()) {
            return c;
        }
    }
    return nullptr;
}

void DailyChallenges_WinScreen_Controller::CloseImmediate() {
    mOnCompleteCallback = nullptr;
    GetNode().SetActive(false);
    GetNode().Destroy();
}

}  // namespace quorvane::modules::dc

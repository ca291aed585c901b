/*
 * Turns its node in fixed steps from accumulated frame time, and uses the node's active state as
 * its shown state.
 */
#include "src/ui/AdSpinner.h"

#include "engine/core/Node.h"
#include "engine/core/Runtime.h"

namespace quorvane::ui {

void AdSpinner::Show() {
    sinceStep_ = 0.f;
    GetNode().SetActive(true);
}

void AdSpinner::Hide() {
    GetNode().SetActive(false);
}

bool AdSpinner::Shown() const {
    return GetNode().ActiveSelf();
}

void AdSpinner::Update() {
    sinceStep_ += GetRuntime().GetTime().UnscaledDeltaTime();
    // A long frame catches up: 0.25 s makes two steps and leaves about 0.05 s.
    while (sinceStep_ >= kStepSecs) {
        sinceStep_ -= kStepSecs;
        GetNode().SetLocalRotation(GetNode().LocalRotation() - 30.f);
    }
}

}  // namespace quorvane::ui

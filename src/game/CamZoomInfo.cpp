/*
 * Keeps a zoom label in step with a zoom controller: Init subscribes, and each camera change leads
 * to Refresh, which sets the text and shows or hides the node.
 */
#include "src/game/CamZoomInfo.h"

#include <cmath>

#include <fmt/format.h>

void CamZoomInfo::Init(IZoomController* zoomController) {
    if (mZoomController && mZoomController != zoomController) {
        mZoomController->RemoveOnCamPosChangedEvent(this);
    }
    mZoomController = zoomController;
    if (zoomController) {
        // The callback holds a Ref instead of the bare pointer because it can still be called
        // after the label is destroyed.
        zoomController->AddOnCamPosChangedEvent(this, [self = engine::Ref<CamZoomInfo>(this)] {
            if (auto* label = self.Get(); label && !label->IsDestroyed()) {
                label->Refresh();
            }
        });
    }
    // Shows the right state at once, without waiting for the first camera change.
    Refresh();
}

std::string CamZoomInfo::ZoomText(float zoomFactor) {
    return fmt::format("{}%", static_cast<long long>(std::trunc(zoomFactor * 100.f)));
}

void CamZoomInfo::Refresh() {
    const float zoom = mZoomController ? mZoomController->CurZoom() : 1.f;
    const bool shown = mZoomController && zoom != 1.f;
    if (shown && zoomText) {
        zoomText(ZoomText(zoom));
    }
    GetNode().SetActive(shown);
}

void CamZoomInfo::OnDestroy() {
    // Not unsubscribed here: at shutdown the controller may already be gone.
    mZoomController = nullptr;
}

#include "src/game/CamZoomInfo.h"

#include <cmath>

#include <fmt/format.h>

void CamZoomInfo::Init(HOGameCamZoomController* zoomController) {
    if (auto* previous = mZoomController.Get()) {
        previous->OnCamPosChangedEvent.Remove(this);
    }
    mZoomController = engine::Ref<HOGameCamZoomController>(zoomController);
    if (zoomController) {
        zoomController->OnCamPosChangedEvent.Add(this, [this] { Refresh(); });
    }
    Refresh();
}

std::string CamZoomInfo::ZoomText(float zoomFactor) {
    return fmt::format("{}%", static_cast<long long>(std::trunc(zoomFactor * 100.f)));
}

void CamZoomInfo::Refresh() {
    auto* controller = mZoomController.Get();
    const float zoom = controller ? controller->CurZoom() : 1.f;
    const bool shown = controller && zoom != 1.f;
    if (shown && zoomText) {
        zoomText(ZoomText(zoom));
    }
    GetNode().SetActive(shown);
}

void CamZoomInfo::OnDestroy() {
    if (auto* controller = mZoomController.Get()) {
        controller->OnCamPosChangedEvent.Remove(this);
    }
    mZoomController.Reset();
}

#pragma once
// One view's zoom label: hidden at the whole picture (zoom factor exactly 1)
// or without a controller, otherwise "<percent>%" with the factor × 100 cut to
// an integer. It sits on the label's node and shows or hides that node; the
// text itself goes through `zoomText`, wired by the game screen to its text
// element (for example an engine::ui Text's SetText).
//
// The zoom controller is a component of the game screen and outlives its
// labels; a label that goes first leaves behind a subscription that does nothing.

#include <functional>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Node.h"
#include "src/game/IZoomController.h"

class CamZoomInfo final : public engine::Behaviour {
public:
    std::function<void(const std::string&)> zoomText;

    // Follows the controller's camera changes (an earlier subscription is replaced).
    void Init(IZoomController* zoomController);
    // The label text of a zoom factor: 1.255 → "125%".
    static std::string ZoomText(float zoomFactor);

protected:
    void OnDestroy() override;

private:
    void Refresh();

    IZoomController* mZoomController = nullptr;
};

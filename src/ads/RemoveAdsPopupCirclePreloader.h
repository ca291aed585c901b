#pragma once
// The watch button's spinner: fades in over 0.2 s, then every 0.1 s switches
// its cells on one after another and off one after another until hidden
// (fade out over 0.2 s, then inactive). Unscaled time.

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"

namespace quorvane::modules::rempveadspopup {

class RemoveAdsPopupCirclePreloader final : public engine::Behaviour {
public:
    engine::CanvasGroup* cg = nullptr;
    std::vector<engine::Image*> activeCells;

    void Show();
    void Hide();
    bool Spinning() const { return spinning_; }
    int CellsOn() const;

private:
    engine::Task Spin();
    engine::Task FadeOut();
    bool spinning_ = false;
};

}  // namespace quorvane::modules::rempveadspopup

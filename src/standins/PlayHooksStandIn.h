#pragma once
// The in-play offer panel until it lands: no offer is shown.

#include "engine/core/Behaviour.h"
#include "src/game/IHintOfferPanel.h"

namespace quorvane {

class HintOfferPanelStandIn final : public engine::Behaviour, public IHintOfferPanel {
public:
    void OnNewLevelStarted() override {}
    void OnLevelEnded() override {}
    void OnSuccessMove(std::function<void(ShowRes)> onShow) override {
        if (onShow) {
            onShow(ShowRes::None);
        }
    }
};

}  // namespace quorvane

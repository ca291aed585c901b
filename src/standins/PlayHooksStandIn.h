#pragma once
// The tutorial and the in-play offer panel until they land: no lesson runs,
// no offer is shown.

#include "engine/core/Behaviour.h"
#include "src/game/IHintOfferPanel.h"
#include "src/game/tutorial/ITutorialManager.h"

namespace quorvane {

class TutorialManagerStandIn final : public engine::Behaviour, public ITutorialManager {
public:
    void StartTutor() override;
    void EndTutor() override {}
};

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

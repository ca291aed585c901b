#pragma once
// Starting a challenge day where no play flow is built yet: the request is logged.

#include "engine/core/Behaviour.h"
#include "src/challenges/IDailyChallengesPlay.h"

namespace quorvane::modules::dc {

class DailyChallengesPlayStandIn final : public engine::Behaviour, public IDailyChallengesPlay {
public:
    void StartPlay(EnterType enterType, int year, int month, int day, int needStage) override;
};

}  // namespace quorvane::modules::dc

#pragma once
// Stands where the bot stands when a recording is played back: reports each
// finished level as the bot does and ends the run at the recorded run's end.

#include "engine/core/Behaviour.h"
#include "src/game/FinishResults.h"

class HOGamePlayController;

namespace quorvane {

class ReplayReporter final : public engine::Behaviour {
public:
    // endTime: unscaled seconds at which the recorded run ended; < 0: run on.
    ReplayReporter(double endTime, const HOGamePlayController* play)
        : endTime_(endTime), play_(play) {}

    int LevelsReported() const { return reported_; }

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    double endTime_;
    const HOGamePlayController* play_;
    int reported_ = 0;
};

}  // namespace quorvane

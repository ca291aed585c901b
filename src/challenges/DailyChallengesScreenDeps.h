#pragma once
// What the challenges screens are built with. All optional: without an atlas the art
// falls back to flat colours, without events nothing is reported, without a play
// flow the play buttons only log.

namespace engine {
class IRandom;
class UiAtlas;
}  // namespace engine
namespace quorvane::analytics {
class IGameEventsAnalytics;
}

namespace quorvane::modules::dc {

class IDailyChallengesPlay;

struct DailyChallengesScreenDeps {
    const engine::UiAtlas* atlas = nullptr;
    analytics::IGameEventsAnalytics* events = nullptr;
    IDailyChallengesPlay* play = nullptr;
    engine::IRandom* random = nullptr;  // the sparkles' turn
};

}  // namespace quorvane::modules::dc

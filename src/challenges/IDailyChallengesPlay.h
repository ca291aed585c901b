#pragma once
// Starting a challenge day's play. The challenges screen's play button and the start
// screen's quick-start button call it; the play flow runs on the game's step runner and
// returns at once. `needStage` −1 lets the flow choose the stage from stored progress.

namespace quorvane::modules::dc {

enum class EnterType { start_screen = 0, dc_screen = 1 };

class IDailyChallengesPlay {
public:
    virtual ~IDailyChallengesPlay() = default;
    virtual void StartPlay(EnterType enterType, int year, int month, int day, int needStage) = 0;
};

}  // namespace quorvane::modules::dc

#pragma once
// The challenge screens the play flow drives: open the challenges screen (after a stage,
// with the medal flight when the day was just completed) and close it when a stage starts.
// Main thread.

namespace quorvane::modules::dc {

enum class ShowRequestTypes { StartScreen = 0, WinScreen = 1, ReturnFromGame = 2 };

class IDailyChallengesScreens {
public:
    virtual ~IDailyChallengesScreens() = default;
    virtual void ShowDCScreen(ShowRequestTypes requestType, bool needShowMedalAnim) = 0;
    virtual void HideDailyChallengesScreen() = 0;
};

}  // namespace quorvane::modules::dc

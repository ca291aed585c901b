#pragma once
// How a level ended, as reported once by the level play controller.

enum class FinishResults {
    FailTime = 0,
    FailBomb = 1,
    RestartByPause = 2,
    RestartByBomb = 3,
    RestartByTime = 4,
    Success = 5,
    Next = 6,
    Back = 7,
};

/*
 * Numbers the ways a level can end and gives each one a text spelled like its enumerator.
 */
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

constexpr const char* FinishResultName(FinishResults r) {
    switch (r) {
        case FinishResults::FailTime:
            return "FailTime";
        case FinishResults::FailBomb:
            return "FailBomb";
        case FinishResults::RestartByPause:
            return "RestartByPause";
        case FinishResults::RestartByBomb:
            return "RestartByBomb";
        case FinishResults::RestartByTime:
            return "RestartByTime";
        case FinishResults::Success:
            return "Success";
        case FinishResults::Next:
            return "Next";
        case FinishResults::Back:
            return "Back";
    }
    // Reached only by a value cast from a number outside the enumerators; the switch has no
    // default, so compilers can warn when a new one lacks a case.
    return "Unknown";
}

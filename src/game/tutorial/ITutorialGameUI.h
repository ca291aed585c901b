#pragma once
// The runner of the two interactive lessons.

#include <string>

namespace quorvane {

class ITutorialGameUI {
public:
    virtual ~ITutorialGameUI() = default;
    // Stops a running lesson and leaves nothing of it behind.
    virtual void EndTutor() = 0;
    virtual void StartLevel1Tutor() = 0;
    virtual void StartTutorHint(const std::string& hintItemName) = 0;
};

}  // namespace quorvane

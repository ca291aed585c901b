#pragma once
// The countdown display's lesson: a highlight flashing behind the timer.

namespace quorvane {

class ITimerTutor {
public:
    virtual ~ITimerTutor() = default;
    virtual void StartTutorAnim() = 0;
};

}  // namespace quorvane

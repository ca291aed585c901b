#pragma once
// The tutorial as play sees it: a regular level started, a level ended or restarted.

namespace quorvane {

class ITutorialManager {
public:
    virtual ~ITutorialManager() = default;
    virtual void StartTutor() = 0;
    // On every end or restart; stops a running lesson and gives input back.
    virtual void EndTutor() = 0;
};

}  // namespace quorvane

#pragma once
// The daily free hint: started once after consent; shows its grant on its own.

namespace quorvane {

class IDailyHintManager {
public:
    virtual ~IDailyHintManager() = default;
    virtual void Init() = 0;
};

}  // namespace quorvane

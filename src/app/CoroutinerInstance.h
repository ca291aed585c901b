#pragma once
// The background task runner: each started task gets a hidden node of its own
// that carries it, so the task goes on when the component that asked for it is
// destroyed. The node removes itself when the task ends.

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Runtime.h"
#include "engine/core/Task.h"

namespace quorvane {

class CoroutinerInstance : public engine::Behaviour {
public:
    // Starts `task` on a new hidden node under the runtime's root.
    static engine::TaskHandle StartGlobal(engine::Runtime& runtime, engine::Task task);
    // Instances alive now (process-wide list).
    static const std::vector<CoroutinerInstance*>& listObjs();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    engine::Task Run(engine::Task task);
};

}  // namespace quorvane

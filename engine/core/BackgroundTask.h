#pragma once
// Carries one task that must outlive whoever started it: Runtime::StartBackground puts
// it on a hidden node of its own under the root, and the node destroys itself when the
// task ends. Several run side by side, each advanced once per frame with the others.

#include "engine/core/Behaviour.h"
#include "engine/core/Task.h"

namespace engine {

class BackgroundTask final : public Behaviour {
public:
    TaskHandle Begin(Task task);

private:
    Task Run(Task task);
};

}  // namespace engine

#pragma once
// The background task runner under the game's name: tasks that must outlive the component
// that started them (saved-state set-up, loaders, the scene worker, challenge flows). The
// engine runtime carries them (Runtime::StartBackground); modules below app call it there.

#include "engine/core/Runtime.h"
#include "engine/core/Task.h"

namespace quorvane {

class CoroutinerInstance {
public:
    static engine::TaskHandle StartGlobal(engine::Runtime& runtime, engine::Task task) {
        return runtime.StartBackground(std::move(task));
    }
};

}  // namespace quorvane

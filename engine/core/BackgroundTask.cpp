/*
 * Wraps a task in one that destroys the carrying node when it finishes.
 */
#include "engine/core/BackgroundTask.h"

#include "engine/core/Node.h"

namespace engine {

TaskHandle BackgroundTask::Begin(Task task) {
    return StartTask(Run(std::move(task)));
}

Task BackgroundTask::Run(Task task) {
    co_await std::move(task);
    GetNode().Destroy();
}

}  // namespace engine

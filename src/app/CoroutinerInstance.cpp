/*
 * Gives a task a node of its own, so its lifetime does not hang on the caller's node: StartGlobal
 * creates the node and starts Run on it, and Run awaits the task, then destroys the node.
 */
#include "src/app/CoroutinerInstance.h"

#include <algorithm>

#include "engine/core/Node.h"

namespace quorvane {
namespace {
std::vector<CoroutinerInstance*>& Instances() {
    static std::vector<CoroutinerInstance*> list;
    return list;
}
}  // namespace

const std::vector<CoroutinerInstance*>& CoroutinerInstance::listObjs() {
    return Instances();
}

void CoroutinerInstance::Awake() {
    Instances().push_back(this);
}

void CoroutinerInstance::OnDestroy() {
    std::erase(Instances(), this);
}

engine::TaskHandle CoroutinerInstance::StartGlobal(engine::Runtime& runtime, engine::Task task) {
    auto& node = runtime.CreateNode("[CoroutinerInstance]");
    auto& instance = node.AddBehaviour<CoroutinerInstance>();
    return instance.StartTask(instance.Run(std::move(task)));
}

engine::Task CoroutinerInstance::Run(engine::Task task) {
    co_await std::move(task);
    // Must stay last: this node carries the coroutine that is running here.
    GetNode().Destroy();
}

}  // namespace quorvane

/*
 * Drives a behaviour's callbacks from its node's state and its own enabled flag. Refresh compares
 * the wanted state with live_ and acts only on a difference, and tasks can start only while live_
 * is set.
 */
#include "engine/core/Behaviour.h"

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Runtime.h"

namespace engine {

Runtime& Behaviour::GetRuntime() const {
    return node_->GetRuntime();
}

void Behaviour::SetEnabled(bool enabled) {
    if (enabled_ == enabled) {
        return;
    }
    enabled_ = enabled;
    if (node_) {
        Refresh();
        GetRuntime().MarkChanged();
    }
}

void Behaviour::Refresh() {
    if (destroyed_ || !node_) {
        return;
    }
    const Node& node = *node_;
    if (node.ActiveInHierarchy() && !awoken_) {
        awoken_ = true;
        Awake();
        // Awake may have destroyed this behaviour, which must then not be enabled.
        if (destroyed_) {
            return;
        }
    }
    // Worked out after Awake, which may itself have changed enabled_ or the node's activity.
    bool want = node_->ActiveInHierarchy() && enabled_ && awoken_;
    if (want && !live_) {
        // Set before OnEnable so that tasks started there are accepted and a nested Refresh does
        // not enable twice.
        live_ = true;
        GetRuntime().Register(*this);
        OnEnable();
    } else if (!want && live_) {
        live_ = false;
        GetRuntime().Unregister(*this);
        StopAllTasks();
        OnDisable();
    }
}

void Behaviour::DestroyNow() {
    if (destroyed_) {
        return;
    }
    if (live_) {
        live_ = false;
        GetRuntime().Unregister(*this);
        StopAllTasks();
        OnDisable();
    }
    destroyed_ = true;
    StopAllTasks();
    if (awoken_) {
        OnDestroy();
    }
}

TaskHandle Behaviour::StartTask(Task task) {
    if (!live_) {
        Log::Error("[Behaviour::StartTask] task not started: \"{}\" is inactive or disabled",
                   node_ ? node_->Name() : std::string());
        return TaskHandle();
    }
    // Finished handles are dropped here, so the list does not grow with every task ever started.
    std::erase_if(tasks_, [](const TaskHandle& h) { return h.IsDone(); });
    TaskHandle handle = GetRuntime().Tasks().Start(std::move(task));
    if (!live_) {
        handle.Stop();  // the task's first steps disabled its owner
    } else if (handle.IsRunning()) {
        tasks_.push_back(handle);
    }
    return handle;
}

void Behaviour::StopAllTasks() {
    // Moved out first, so the loop is unaffected if stopping a task changes tasks_.
    auto tasks = std::move(tasks_);
    tasks_.clear();
    for (auto& t : tasks) {
        t.Stop();
    }
}

}  // namespace engine

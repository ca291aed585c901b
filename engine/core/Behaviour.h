#pragma once
// A component attached to a Node. Lifecycle, driven by the runtime:
//   Awake        once, when its node is first active in the hierarchy
//   OnEnable     each time it becomes active and enabled
//   Start        once, in the update pass of the frame after it was first enabled
//   FixedUpdate  zero or more times a frame, on the fixed step
//   Update       every frame while active and enabled
//   OnDisable    each time it stops being active and enabled (tasks it owns stop)
//   OnDestroy    once, when its node is destroyed (after OnDisable)
//   OnApplicationFocus(bool) when the window gains or loses focus
//
// Copying a behaviour (for Instantiate) copies its fields but none of its
// lifecycle state; a behaviour that can be cloned derives CloneableBehaviour<T>.

#include <memory>
#include <vector>

#include "engine/core/Task.h"
#include "engine/core/TaskHandle.h"

namespace engine {

class Node;
class Runtime;

class Behaviour : public std::enable_shared_from_this<Behaviour> {
public:
    Behaviour() = default;
    Behaviour(const Behaviour& other)
        : std::enable_shared_from_this<Behaviour>(), enabled_(other.enabled_) {}
    Behaviour& operator=(const Behaviour&) = delete;
    virtual ~Behaviour() = default;

    Node& GetNode() const { return *node_; }
    Runtime& GetRuntime() const;

    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool IsActiveAndEnabled() const { return live_; }
    // True from the moment its node's destruction ran (OnDestroy called or due).
    bool IsDestroyed() const { return destroyed_; }
    // What a decorative behaviour's Update changes is drawn at the decorative rate.
    void SetDecorative(bool on) { decorative_ = on; }
    bool IsDecorative() const { return decorative_; }

    // Starts a task owned by this behaviour: it stops when the behaviour is disabled or destroyed.
    TaskHandle StartTask(Task task);
    void StopAllTasks();

    // A fresh copy for Instantiate, or null when this behaviour cannot be cloned.
    virtual std::shared_ptr<Behaviour> Clone() const { return nullptr; }

protected:
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationFocus(bool /*focused*/) {}

private:
    friend class Node;
    friend class Runtime;

    // Brings the lifecycle in line with the node's activity and the enabled flag.
    void Refresh();
    void DestroyNow();

    Node* node_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool live_ = false;  // OnEnable called, OnDisable not yet
    bool started_ = false;
    bool destroyed_ = false;
    bool decorative_ = false;
    int updateSlot_ = -1;
    std::vector<TaskHandle> tasks_;
};

template <typename Derived>
class CloneableBehaviour : public Behaviour {
public:
    std::shared_ptr<Behaviour> Clone() const override {
        return std::make_shared<Derived>(static_cast<const Derived&>(*this));
    }
};

}  // namespace engine

#pragma once
// The runtime's world pointer stage: hands the frame's pointer events that the
// UI left unconsumed to the WorldPointerDispatcher and marks those a collider
// took as consumed. Add it after the UI's dispatch system.

#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/render/WorldPointerDispatcher.h"

namespace engine {

class WorldPointerSystem : public IRuntimeSystem {
public:
    explicit WorldPointerSystem(Input& input) : input_(input) {}

    void DispatchPointers(Runtime& runtime) override;
    WorldPointerDispatcher& Dispatcher() { return dispatcher_; }

private:
    Input& input_;
    WorldPointerDispatcher dispatcher_;
};

}  // namespace engine

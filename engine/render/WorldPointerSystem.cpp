#include "engine/render/WorldPointerSystem.h"

namespace engine {

void WorldPointerSystem::DispatchPointers(Runtime& runtime) {
    auto events = input_.PointerEvents();
    for (std::size_t i = 0; i < events.size(); ++i) {
        // Copy: a handler may run code that reads input again.
        const PointerEvent e = events[i];
        if (dispatcher_.Dispatch(runtime, e) && !e.consumed) {
            input_.Consume(i);
        }
    }
}

}  // namespace engine

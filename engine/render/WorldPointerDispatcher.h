#pragma once
// Delivers pointer events to colliders in the world, seen through cameras.
// A down goes, through the highest-depth camera whose viewport holds the point
// and under which a collider is hit, to the topmost collider there: every
// IPointerHandler on its node (or, if none, on its nearest ancestor with one)
// gets OnPointerDown. The up of that pointer goes to the same handlers
// (OnPointerUp), followed by OnPointerClick when it is released over the same
// collider. A cancel sends OnPointerUp without a click.

#include <optional>
#include <unordered_map>
#include <vector>

#include "engine/core/Node.h"
#include "engine/core/Runtime.h"
#include "engine/input/PointerEvent.h"
#include "engine/render/Camera.h"
#include "engine/render/Collider2D.h"
#include "engine/render/IPointerHandler.h"
#include "engine/render/SceneQuery.h"

namespace engine {

class WorldPointerDispatcher {
public:
    struct Hit {
        Collider2D* collider = nullptr;
        Camera* camera = nullptr;
        WorldPoint world;
    };

    // The topmost collider under a screen point, or nullopt.
    std::optional<Hit> HitTest(Runtime& runtime, ScreenPoint p);
    // Returns true when a collider took the event (the caller marks it consumed).
    bool Dispatch(Runtime& runtime, const PointerEvent& event);
    // Pointers currently pressed on a collider.
    std::size_t PressedCount() const { return presses_.size(); }

private:
    struct Press {
        Ref<Collider2D> collider;
        NodeRef target;  // node whose handlers got the down
    };

    std::optional<Hit> HitTestCollected(ScreenPoint p);
    Node* HandlerNode(Node& from);
    void Send(Node& node, const PointerEventData& data,
              void (IPointerHandler::*fn)(const PointerEventData&));

    std::unordered_map<int, Press> presses_;
    std::vector<Camera*> cameras_;
    std::vector<ColliderEntry> colliders_;
    SceneQuery query_;
};

}  // namespace engine

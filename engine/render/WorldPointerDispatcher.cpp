/*
 * Turns a pointer's down, up and cancel into calls on the handlers of the node it pressed.
 * Dispatch finds the collider with HitTest, climbs to a node with an active handler through
 * HandlerNode, and calls the handlers through Send. The entry in presses_, keyed by pointer id,
 * ties a later up or cancel to that same node wherever the pointer has moved since.
 */
#include "engine/render/WorldPointerDispatcher.h"

#include <algorithm>

namespace engine {

std::optional<WorldPointerDispatcher::Hit> WorldPointerDispatcher::HitTest(Runtime& runtime,
                                                                           ScreenPoint p) {
    query_.Collect(runtime.Root(), &cameras_, nullptr, &colliders_);
    return HitTestCollected(p);
}

std::optional<WorldPointerDispatcher::Hit> WorldPointerDispatcher::HitTestCollected(ScreenPoint p) {
    // Stable, so cameras of equal depth keep the order they were collected in.
    std::stable_sort(cameras_.begin(), cameras_.end(),
                     [](const Camera* a, const Camera* b) { return a->Depth() > b->Depth(); });
    for (Camera* camera : cameras_) {
        if (!camera->ViewportContains(p)) {
            continue;
        }
        const WorldPoint w = camera->ScreenToWorld(p);
        const ColliderEntry* best = nullptr;
        for (const ColliderEntry& e : colliders_) {
            if (!camera->SeesLayer(e.layer)) {
                continue;
            }
            // Topmost is what would be drawn last.
            if (best && !DrawsBefore(best->key, e.key)) {
                // On equal keys the collider found first stays. Checking the order first also
                // spares the overlap test for colliders that could not win.
                continue;
            }
            if (e.collider->OverlapPoint(w, e.world)) {
                best = &e;
            }
        }
        if (best) {
            return Hit{best->collider, camera, w};
        }
    }
    return std::nullopt;
}

Node* WorldPointerDispatcher::HandlerNode(Node& from) {
    for (Node* n = &from; n; n = n->Parent()) {
        for (const auto& b : n->Behaviours()) {
            if ((query_.KindOf(*b) & SceneQuery::kPointerHandler) && b->IsActiveAndEnabled()) {
                return n;
            }
        }
    }
    return nullptr;
}

void WorldPointerDispatcher::Send(Node& node, const PointerEventData& data,
                                  void (IPointerHandler::*fn)(const PointerEventData&)) {
    // A handler may add or remove behaviours; hold them for the call.
    std::vector<std::shared_ptr<Behaviour>> held(node.Behaviours().begin(),
                                                 node.Behaviours().end());
    for (const auto& b : held) {
        // Asked again for each behaviour just before its call, so one that an earlier handler
        // disabled is skipped.
        if (!(query_.KindOf(*b) & SceneQuery::kPointerHandler) || !b->IsActiveAndEnabled()) {
            continue;
        }
        if (auto* h = dynamic_cast<IPointerHandler*>(b.get())) {
            (h->*fn)(data);
        }
    }
}

bool WorldPointerDispatcher::Dispatch(Runtime& runtime, const PointerEvent& event) {
    const PointerEventData data{event.pointerId, event.position};
    switch (event.phase) {
        case PointerPhase::Move:
            return false;
        case PointerPhase::Down: {
            if (event.consumed) {
                return false;
            }
            // Dropped before the hit test, so a down that misses leaves no old press for the next
            // up to act on.
            presses_.erase(event.pointerId);
            auto hit = HitTest(runtime, event.position);
            if (!hit) {
                return false;
            }
            Node* target = HandlerNode(hit->collider->GetNode());
            // Recorded even when no handler was found: the collider still takes the down, and the
            // matching up then returns true as well.
            presses_[event.pointerId] = Press{hit->collider, target};
            if (target) {
                Send(*target, data, &IPointerHandler::OnPointerDown);
            }
            return true;
        }
        case PointerPhase::Up:
        case PointerPhase::Cancel: {
            auto it = presses_.find(event.pointerId);
            if (it == presses_.end()) {
                return false;
            }
            // Taken out of the map before any handler runs, so nothing below depends on the
            // iterator.
            Press press = std::move(it->second);
            presses_.erase(it);
            Node* target = press.target.Get();
            if (!target || target->IsDestroyed()) {
                return true;
            }
            // What lies under the release is decided before any handler runs.
            bool click = false;
            // A release that was already consumed still sends OnPointerUp, but cannot become a
            // click.
            if (event.phase == PointerPhase::Up && !event.consumed) {
                auto hit = HitTest(runtime, event.position);
                click = hit && hit->collider == press.collider.Get();
            }
            Send(*target, data, &IPointerHandler::OnPointerUp);
            // OnPointerUp may have destroyed the node, so the reference is checked again.
            if (click && press.target.Get() && !press.target->IsDestroyed()) {
                Send(*press.target.Get(), data, &IPointerHandler::OnPointerClick);
            }
            return true;
        }
    }
    return false;
}

}  // namespace engine

/*
 * Keeps one list, shared by both views' backgrounds, of the pointer ids pressed on them, and
 * raises an event with the screen position on a release.
 */
#include "src/game/HOGameBackground.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace {
// Shared by the backgrounds of both views.
std::vector<int>& Ids() {
    static std::vector<int> ids;
    return ids;
}
}  // namespace

void HOGameBackground::Init() {
    Ids().clear();
}

const std::vector<int>& HOGameBackground::PointerIds() {
    return Ids();
}

void HOGameBackground::OnPointerDown(const engine::PointerEventData& data) {
    engine::Log::Info("Down PointerId:{}", data.pointerId);
    Ids().push_back(data.pointerId);
}

void HOGameBackground::OnPointerUp(const engine::PointerEventData& data) {
    engine::Log::Info("background clicked up");
    engine::Log::Info("Up PointerId:{}", data.pointerId);
    // Erases each copy of the id and does nothing when the press began elsewhere; the event
    // follows either way, once the list is up to date.
    std::erase(Ids(), data.pointerId);
    OnPointerDownEvent.Raise(data.position);
}

std::shared_ptr<engine::Behaviour> HOGameBackground::Clone() const {
    // Subscribers stay with the original.
    auto copy = std::make_shared<HOGameBackground>();
    copy->SetEnabled(Enabled());
    copy->defSpriteMat_ = defSpriteMat_;
    return copy;
}

#pragma once
// A behaviour that wants pointer events on the collider of its node.

#include "engine/core/Screen.h"

namespace engine {

struct PointerEventData {
    int pointerId = 0;
    ScreenPoint position;  // screen pixels, origin bottom-left
};

class IPointerHandler {
public:
    virtual ~IPointerHandler() = default;
    virtual void OnPointerDown(const PointerEventData&) {}
    virtual void OnPointerUp(const PointerEventData&) {}
    // Up on the same collider that received the down.
    virtual void OnPointerClick(const PointerEventData&) {}
};

}  // namespace engine

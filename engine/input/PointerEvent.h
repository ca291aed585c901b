#pragma once
// A pointer event of the current frame, in arrival order. The UI dispatch reads
// them first and marks what it takes as consumed; the world dispatch skips those.

#include "engine/core/Screen.h"

namespace engine {

enum class PointerPhase { Down, Move, Up, Cancel };

struct PointerEvent {
    int pointerId = 0;  // same as the Touch fingerId
    PointerPhase phase = PointerPhase::Down;
    ScreenPoint position;
    bool consumed = false;
};

}  // namespace engine

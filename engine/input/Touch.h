#pragma once
// One finger as the game sees it in a frame. Positions are screen pixels
// (bottom-left origin of the letterboxed area).

#include "engine/core/Math.h"
#include "engine/core/Screen.h"

namespace engine {

// Began and Ended each last exactly one frame: a finger pressed and released
// between two frames is reported Began, then Ended on the next frame.
enum class TouchPhase { Began, Moved, Stationary, Ended, Cancelled };

struct Touch {
    int fingerId = 0;  // smallest id free when the finger went down; the mouse takes 0
    TouchPhase phase = TouchPhase::Began;
    ScreenPoint position;
    Vec2 deltaPosition;  // since the previous frame
    ScreenPoint startPosition;
    bool emulated = false;  // one of the two fingers of a mouse-made pinch
};

}  // namespace engine

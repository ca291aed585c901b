#pragma once
// The play area of one view: a rect in the stage interface whose place on the
// canvas, as a fraction of the screen, is the viewport its camera draws into.

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

namespace quorvane::ui {

class GameFrame : public engine::Behaviour {
public:
    // x, y of the bottom-left corner and the size, 0..1 of the screen (origin bottom-left).
    engine::Rect GetFrameRectOnUIViewPort() const;
};

}  // namespace quorvane::ui

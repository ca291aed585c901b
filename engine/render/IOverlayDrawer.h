#pragma once
// Something drawn over the cameras' pictures (the UI canvas). The RenderSystem
// calls drawers in ascending Order() after all cameras.

#include "engine/core/Screen.h"

namespace engine {

class Renderer;

class IOverlayDrawer {
public:
    virtual ~IOverlayDrawer() = default;
    virtual void Draw(Renderer& renderer, const Screen& screen) = 0;
    virtual int Order() const { return 0; }
    // True when the overlay wants a redraw although nothing in the runtime changed.
    virtual bool NeedsRedraw() const { return false; }
};

}  // namespace engine

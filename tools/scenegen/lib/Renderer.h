#pragma once
// Paints a list of scene objects back to front. Every non-backdrop object is
// drawn into its own footprint-sized surface first, so its soft shadow can be
// blurred from its silhouette, and so a partial repaint of any rectangle gives
// exactly the pixels a full repaint gives there (the difference planner relies
// on that to repaint only around an edited object).

#include <vector>

#include "tools/scenegen/lib/Image.h"
#include "tools/scenegen/lib/SceneObject.h"

namespace scenegen {

class Renderer {
public:
    static Image Render(const std::vector<SceneObject>& objects, const SceneStyle& style);
    // Repaints only `clip` of `target` (a canvas-sized picture).
    static void RenderClip(const std::vector<SceneObject>& objects, const SceneStyle& style,
                           Image& target, const IRect& clip);
};

}  // namespace scenegen

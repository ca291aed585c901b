#pragma once
// The menus' turning light rays as untextured wedges whose vertex alpha fades them
// towards the centre and the rim. A rotated full-size picture cost a whole frame on
// software renderers; the wedges cost only the pixels they cover.

#include <vector>

#include "engine/ui/Graphic.h"

namespace quorvane {

class RaysGraphic : public engine::Graphic {
public:
    static constexpr int kRays = 18;

    // Triangles of the rays in the given space; the first ray starts at angle 0
    // (+x towards +y) and each covers 0.45 of its share of the circle.
    static void AppendWedges(engine::Vec2 centre, float radius, engine::Color colour,
                             std::vector<engine::Vertex>& out);

    void Draw(engine::UiDrawContext& ctx) override;

private:
    std::vector<engine::Vertex> vertices_;
};

}  // namespace quorvane

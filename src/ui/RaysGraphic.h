#pragma once
// The menus' turning light rays: wedges whose alpha fades them towards the centre and
// the rim. Where the frame is drawn on the CPU they are blended straight into its pixels,
// row by row and only where a ray lies and the screen shows it: SDL's software triangles
// go through a cleared temporary surface the size of each triangle's bounds, which cost
// a menu most of its frame. Elsewhere (a GPU) they are untextured triangles with vertex
// alpha.

#include <SDL2/SDL.h>

#include <cstdint>
#include <vector>

#include "engine/ui/Graphic.h"

namespace quorvane {

class RaysGraphic : public engine::Graphic {
public:
    static constexpr int kRays = 18;
    // Each ray covers this share of its part of the circle.
    static constexpr float kRayShare = 0.45f;

    // Triangles of the rays in the given space; the first ray starts at angle 0
    // (+x towards +y).
    static void AppendWedges(engine::Vec2 centre, float radius, engine::Color colour,
                             std::vector<engine::Vertex>& out);

    // Alpha by distance from the centre, kept between frames (rebuilt when the alpha changes).
    struct AlphaTable {
        float alpha = -1.f;
        std::vector<std::uint16_t> values;
    };

    // The same rays blended into a 32-bit surface (8 bits a channel) inside `clip`, in its
    // pixels: the first ray starts at window angle `firstEdge` (radians, +x towards +y)
    // and the rays follow one another towards +y, or towards -y when `mirrored`.
    static void FillWedges(SDL_Surface& target, SDL_Rect clip, engine::Vec2 centre, float radius,
                           float firstEdge, bool mirrored, engine::Color colour, AlphaTable& table);

    void Draw(engine::UiDrawContext& ctx) override;

private:
    std::vector<engine::Vertex> vertices_;
    AlphaTable alphaTable_;
};

}  // namespace quorvane

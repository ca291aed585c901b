#pragma once
// One difference between the two pictures: what changed, where, and the
// patch that turns the top picture into the bottom one there.

#include <string>
#include <vector>

#include "tools/scenegen/lib/Geometry.h"
#include "tools/scenegen/lib/Image.h"

namespace scenegen {

struct Difference {
    std::string name;    // lower case [a-z0-9_], unique in the scene ("blue_vase")
    std::string change;  // how it was made: added, removed, recoloured, resized, moved, ...
    Polygon outline;     // picture pixels (y down), convex, <= 16 vertices, padded
    IRect box;           // where the patch goes: the changed pixels' box grown by the margin
    Image patch;         // box-sized; see DifferenceMath::Patch
    Pt centre;           // centre of the changed area (picture pixels)
    int changedPixels = 0;
    double meanDeltaE = 0;  // mean Lab distance over the changed pixels
    double ease = 0;        // bigger is easier to spot; scenes list easy ones first
    // Colour vision deficiencies ("deuteranopia", ...) under which this colour-only change
    // cannot be seen (ColourCheck); empty when it can, or when more than colour changed.
    std::vector<std::string> colourVisionLoss;
};

// Changed pixels between two canvas-sized pictures inside `area`.
struct ChangeMask {
    IRect box;                     // bounding box of changed pixels (empty if none)
    std::vector<std::uint8_t> on;  // box-sized, 1 where changed
    int count = 0;
    double meanDeltaE = 0;
    bool At(int x, int y) const {
        return on[static_cast<std::size_t>(y - box.y0) * box.Width() + (x - box.x0)] != 0;
    }
};

class DifferenceMath {
public:
    // Pixels that differ at all (any byte) between a and b inside area.
    static ChangeMask Compare(const Image& a, const Image& b, const IRect& area);
    // Padded convex outline of the mask's pixels, at most maxVertices, clamped to the canvas.
    static Polygon Outline(const ChangeMask& m, double pad, int maxVertices, int width, int height);
    // The sprite that turns `top` into `bottom` without a seam: it covers every
    // changed pixel grown by `grow` px; the outer `feather` px of that margin fade
    // out and carry the top picture's own colours, so its rim composites (straight
    // alpha over the top picture) to the top picture itself. Changed pixels and the
    // inner margin are opaque copies of `bottom`. `box` is where the sprite goes.
    struct SeamlessPatch {
        IRect box;
        Image image;
    };
    static SeamlessPatch Patch(const Image& top, const Image& bottom, const ChangeMask& m,
                               int grow = kPatchGrow, int feather = kPatchFeather);
    // The renderer places each sprite to the nearest screen pixel on its own, so a
    // patch may land a pixel or two off the picture under it: the opaque margin
    // (grow - feather) keeps the changed object's edge covered even then.
    static constexpr int kPatchGrow = 6;
    static constexpr int kPatchFeather = 2;
};

}  // namespace scenegen

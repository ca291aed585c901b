#pragma once
// How a difference looks to players with a colour vision deficiency. The
// simulation is the physiologically based model of Machado, Oliveira and
// Fernandes, "A Physiologically-based Model for Simulation of Color Vision
// Deficiency", IEEE TVCG 15(6), 2009, at severity 1.0 (dichromacy): one 3x3
// matrix per deficiency applied to linear-light sRGB. A difference "vanishes"
// for a deficiency when none of its changed pixels differs between the two
// pictures by kVanishDeltaE or more once both are simulated.

#include <array>
#include <string>
#include <vector>

#include "tools/scenegen/lib/Color.h"
#include "tools/scenegen/lib/Geometry.h"
#include "tools/scenegen/lib/Image.h"

namespace scenegen {

enum class Deficiency { Protanopia = 0, Deuteranopia = 1, Tritanopia = 2 };

class ColourVision {
public:
    static constexpr std::array<Deficiency, 3> kAll{
        Deficiency::Protanopia, Deficiency::Deuteranopia, Deficiency::Tritanopia};
    // Below the validator's least visible mean change (CIE76 delta E 8), a change cannot be
    // told from the picture around it.
    static constexpr double kVanishDeltaE = 8.0;
    // A pixel whose channels all differ by this much or less is not part of the change.
    static constexpr int kNoise = 2;

    static const char* Name(Deficiency d);  // "protanopia", ...
    // The colour (sRGB, 0..1) as seen with the deficiency.
    static Color Simulate(const Color& c, Deficiency d);
    static double SimulatedDeltaE(const Color& a, const Color& b, Deficiency d);

    struct Result {
        // Largest simulated delta E over the changed pixels, by deficiency (kAll's order).
        std::array<double, 3> maxDeltaE{};
        std::vector<Deficiency> vanishes;
        int changedPixels = 0;
    };
    // Compares `top` and `bottom` (same size) over `area`.
    static Result Check(const Image& top, const Image& bottom, const IRect& area);
};

}  // namespace scenegen

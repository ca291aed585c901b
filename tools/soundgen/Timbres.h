#pragma once
// Partial sets of the instruments the sounds are built from, shared by the
// effects and the music so both sound like one game.

#include <vector>

#include "tools/soundgen/Track.h"

namespace soundgen::timbre {

// Glassy chime: inharmonic upper partials that fade first.
inline std::vector<Partial> Bell() {
    return {{1.0, 1.0, 0.0},
            {2.0, 0.42, 0.35},
            {3.0, 0.16, 0.18},
            {4.16, 0.10, 0.10},
            {5.43, 0.05, 0.06}};
}
// Mallet: a round fundamental with short, bright strike partials.
inline std::vector<Partial> Marimba() {
    return {{1.0, 1.0, 0.0}, {3.93, 0.28, 0.05}, {9.2, 0.06, 0.015}};
}
// Soft brass: a falling series of harmonics.
inline std::vector<Partial> Brass() {
    return {{1.0, 1.0, 0.0},  {2.0, 0.65, 0.0}, {3.0, 0.42, 0.0},
            {4.0, 0.26, 0.0}, {5.0, 0.15, 0.0}, {6.0, 0.08, 0.0}};
}
// Warm pad: close to a triangle.
inline std::vector<Partial> Pad() {
    return {{1.0, 1.0, 0.0}, {2.0, 0.18, 0.0}, {3.0, 0.11, 0.0}, {5.0, 0.04, 0.0}};
}
// Round bass: fundamental and a touch of octave.
inline std::vector<Partial> Bass() {
    return {{1.0, 1.0, 0.0}, {2.0, 0.30, 0.0}, {3.0, 0.08, 0.0}};
}
// Buzzy: odd harmonics, a square wave with its edges rounded off.
inline std::vector<Partial> Buzz() {
    return {{1.0, 1.0, 0.0}, {3.0, 0.33, 0.0}, {5.0, 0.18, 0.0}, {7.0, 0.10, 0.0}};
}

}  // namespace soundgen::timbre

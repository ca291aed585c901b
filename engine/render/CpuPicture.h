#pragma once
// A small picture kept on the CPU for drawing turned straight into a frame's pixels: SDL's
// software renderer turns a picture by scaling it into a new surface, rotating that into
// another and blending the result through its slow tinted blitter, every frame, for every
// piece of confetti. Here each covered pixel is sampled once (bilinear) and blended in.
//
// The pixels are premultiplied, tinted, laid out as the target's (8 bits a channel, the
// fourth byte alpha) and framed by one transparent texel, so a sample never needs a bounds
// check and the picture's edge fades out over a texel as a filtered copy's does.

#include <SDL2/SDL.h>

#include <cstdint>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class CpuPicture {
public:
    // `straight`: 32-bit pixels with straight alpha in the layout the picture will be drawn
    // into, `alphaShift` the bit position of their alpha byte. `tint`'s colour is kept in
    // the pixels (its alpha is not: that is given to each draw).
    CpuPicture(const SDL_Surface& straight, int alphaShift, Color tint);

    int Width() const { return width_; }
    int Height() const { return height_; }

    // Blends the picture scaled to `dst` (window pixels) and turned by `rotationDeg`
    // clockwise on screen about dst's centre, into `target` (the same layout) within
    // `clip`, faded by `alpha`. Each pixel depends on its own position only, so a frame
    // redrawn in parts gets the pixels it would get whole.
    void BlendTurned(SDL_Surface& target, SDL_Rect clip, Rect dst, float rotationDeg, bool flipX,
                     bool flipY, float alpha) const;

    // Blends the picture as it is, its top-left at window pixel (x, y), into `target` (the
    // same layout) within `clip`, faded by `alpha`: SDL's alpha blend, four pixels at a
    // time where SSE2 is there.
    void BlendAt(SDL_Surface& target, SDL_Rect clip, int x, int y, float alpha) const;

    // The window pixels a draw may touch (the turned rectangle's bounds).
    static SDL_Rect Bounds(Rect dst, float rotationDeg);

private:
    int width_ = 0, height_ = 0;
    int alphaShift_ = 24;
    std::vector<std::uint32_t> pixels_;  // (width + 2) × (height + 2), framed
};

}  // namespace engine

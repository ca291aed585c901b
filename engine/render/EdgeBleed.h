#pragma once
// Fully transparent pixels of an ARGB8888 picture take the colour of an opaque neighbour
// (two rings deep). Linear filtering mixes the colour of neighbouring pixels even where
// they are transparent, so transparent black would draw a dark fringe round every
// cut-out sprite when it is scaled. Any thread; costs two passes over the pixels and a
// scratch copy of them.

#include <SDL2/SDL.h>

namespace engine {

void BleedEdges(SDL_Surface& argb);

}  // namespace engine

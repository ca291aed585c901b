#pragma once
// SDL_ttf, loaded when the first text is measured or drawn instead of at process start:
// through HarfBuzz it brings FreeType, GLib, Graphite and PCRE, and a headless run that
// takes no screenshots never draws text.
//
// Ttf() loads it once and returns its entry points, or null when it cannot be loaded
// (one error line). The library stays loaded until the process ends. Any thread.

#include <SDL2/SDL_ttf.h>

namespace engine {

struct TtfApi {
    decltype(&::TTF_Init) Init;
    decltype(&::TTF_Quit) Quit;
    decltype(&::TTF_OpenFontRW) OpenFontRW;
    decltype(&::TTF_CloseFont) CloseFont;
    decltype(&::TTF_FontAscent) FontAscent;
    decltype(&::TTF_FontDescent) FontDescent;
    decltype(&::TTF_FontLineSkip) FontLineSkip;
    decltype(&::TTF_SizeUTF8) SizeUTF8;
    decltype(&::TTF_RenderUTF8_Blended) RenderUTF8_Blended;
};

const TtfApi* Ttf();

}  // namespace engine

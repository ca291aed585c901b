#include "engine/ui/TtfLibrary.h"

#include "engine/core/SharedLibrary.h"

namespace engine {

namespace {

// The soname the development package links against (libsdl2-ttf-2.0-0).
constexpr const char* kLibrary = "libSDL2_ttf-2.0.so.0";

const TtfApi* Load() {
    const auto library = SharedLibrary::Open(kLibrary, "[FontLibrary]");
    if (!library) {
        return nullptr;
    }
    static TtfApi api{};
    bool ok = true;
    ok &= library->Bind("TTF_Init", api.Init);
    ok &= library->Bind("TTF_Quit", api.Quit);
    ok &= library->Bind("TTF_OpenFontRW", api.OpenFontRW);
    ok &= library->Bind("TTF_CloseFont", api.CloseFont);
    ok &= library->Bind("TTF_FontAscent", api.FontAscent);
    ok &= library->Bind("TTF_FontDescent", api.FontDescent);
    ok &= library->Bind("TTF_FontLineSkip", api.FontLineSkip);
    ok &= library->Bind("TTF_SizeUTF8", api.SizeUTF8);
    ok &= library->Bind("TTF_RenderUTF8_Blended", api.RenderUTF8_Blended);
    // A library missing an entry is never used; it stays loaded, which is harmless.
    return ok ? &api : nullptr;
}

}  // namespace

const TtfApi* Ttf() {
    static const TtfApi* api = Load();
    return api;
}

}  // namespace engine

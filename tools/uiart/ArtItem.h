#pragma once
// One generated UI image: its file name, pixel size, nine-slice borders and the
// function that draws it.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "tools/uiart/Painter.h"

namespace uiart {

// Pixels kept unscaled at each side when the image is stretched; all 0 when the
// image is drawn at its own size (or scaled uniformly).
struct NineSlice {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    bool IsSet() const { return left + top + right + bottom > 0; }
};

struct ArtItem {
    std::string name;  // file is "<name>.png"
    int width = 0;
    int height = 0;
    NineSlice slice;
    bool tintable = false;  // drawn in white so the game can colour it
    std::function<void(Painter&)> draw;
};

using ArtList = std::vector<ArtItem>;

// The white glyph drawn for "icon_<name>", or null; awards reuse them.
using GlyphFn = void (*)(Painter&);
GlyphFn FindGlyph(std::string_view name);

// The groups of the catalogue, each in its own source file.
void AddSurfaces(ArtList& items);  // panels, buttons, bars, toggles, slots, day cells
void AddIcons(ArtList& items);     // white glyphs
void AddAwards(ArtList& items);    // stars, cups, medals, check badge, counter badge
void AddEffects(ArtList& items);   // rings, miss marker, spinner, rays, glows, confetti
void AddTutorial(ArtList& items);  // hands, arrow, bubble, spotlight

}  // namespace uiart

#pragma once
// The application icon for desktop menus: two stacked picture cards (the game's
// top and bottom views) with a found difference ringed and a magnifier over them,
// on a rounded tile. Drawn at any size from one 512 x 512 design.

#include <filesystem>
#include <vector>

#include "engine/core/Error.h"
#include "tools/uiart/Painter.h"

namespace uiart {

class AppIcon {
public:
    // The sizes the desktop's icon theme is given.
    static const std::vector<int>& Sizes();

    // Draws the icon into a 512 x 512 painter.
    static void Draw(Painter& p);

    // Writes `<dir>/<N>x<N>/apps/<name>.png` for every size of Sizes().
    static engine::Result<void> WriteTheme(const std::filesystem::path& dir, const char* name);
};

}  // namespace uiart

#pragma once
// A scene recipe (content/scenes/<name>.json): theme, palette, seed and the
// theme composer's parameters. The same recipe always gives the same pictures.

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Error.h"
#include "tools/scenegen/lib/Color.h"

namespace scenegen {

struct Recipe {
    std::string name;   // [a-z0-9_]{1,64}; names the output folder and the bundle
    std::string theme;  // composer key, e.g. "kitchen"
    std::uint64_t seed = 1;
    int width = 1024, height = 768;
    int differences = 15;     // most differences kept (easiest first)
    int minDifferences = 12;  // fewer than this is a failed scene
    std::map<std::string, Color> palette;
    std::vector<Color> accents;  // the theme's small-object colours
    std::map<std::string, double> params;
    std::map<std::string, std::string> options;

    static engine::Result<Recipe> Parse(std::string_view text);
    static engine::Result<Recipe> Load(const std::filesystem::path& path);

    Color Pal(const std::string& key, const char* fallbackHex) const;
    double Param(const std::string& key, double fallback) const;
    std::string Option(const std::string& key, const std::string& fallback) const;
};

// True for names usable as scene and difference names: [a-z0-9_], 1..64 long.
bool IsValidName(std::string_view name);

}  // namespace scenegen

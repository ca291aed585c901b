#pragma once
// Colours in linear 0..1 sRGB components (no gamma handling: the art is tuned
// by eye in sRGB), with the tint/shade helpers the flat-illustration look uses
// and CIE Lab distance for judging whether a change is visible.

#include <optional>
#include <string>
#include <string_view>

namespace scenegen {

struct Color {
    double r = 0, g = 0, b = 0, a = 1;

    // "#rrggbb" or "#rrggbbaa"; nullopt on anything else.
    static std::optional<Color> FromHex(std::string_view hex);
    static Color Rgb8(int r, int g, int b) { return {r / 255.0, g / 255.0, b / 255.0, 1}; }
    std::string Hex() const;

    Color WithAlpha(double alpha) const { return {r, g, b, alpha}; }
    // Mix towards white (tint) or a deep, slightly warm shade (shade); t in 0..1.
    Color Tint(double t) const;
    Color Shade(double t) const;
    Color Mix(const Color& other, double t) const;
    // Outline colour of a fill: a clearly darker shade of the same hue.
    Color Outline() const { return Shade(0.45); }
    // Same hue and lightness with saturation scaled (0 = grey).
    Color Saturate(double factor) const;

    struct Lab {
        double l, a, b;
    };
    Lab ToLab() const;
    // Perceptual distance (CIE76 delta E); 25 and above reads as a clear change.
    static double DeltaE(const Color& x, const Color& y);
    static double DeltaE(const Lab& x, const Lab& y);

    // Everyday colour word ("red", "teal", "brown", ...) for difference names.
    std::string Name() const;
};

// Lab of 8-bit sRGB components through a 4096-entry lookup table (pixel loops).
Color::Lab LabOf8(unsigned char r, unsigned char g, unsigned char b);

}  // namespace scenegen
